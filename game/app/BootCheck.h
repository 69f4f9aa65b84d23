#pragma once
// What the game cannot run without, checked at boot before the first scene loads: the scenes it
// loads by name (and through them the layouts and skeletons they show), the registry and the
// first level. A damaged one stops the boot with one message that names the damaged file; scene
// files the game can do without are reported one line each and left out, as are maps whose own
// file is damaged (see GameResources).
#include "game/app/SceneFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class BootCheck {
public:
    // The scenes the game loads by name, besides the first one.
    static std::vector<std::string> RequiredScenes();

    // The message that stops the boot ("boot: the game cannot start: <file> ...: <why>"), or
    // empty when the game can run. `failures` are the scene files that could not be registered;
    // those the game can do without are written to the console here.
    static std::string Run(const std::string& firstScene, const std::vector<SceneFile::Failure>& failures);

    // The innermost content file a ContentError's message names: the damaged file behind a chain
    // of files that lead to it ("Lobby.json: field 'objects[1]': LobbyUI.json: ...: Boy.json: malformed
    // JSON" names Boy.json). Empty when it names none.
    static std::string DamagedFile(std::string_view message);
};

}  // namespace game
