#pragma once
// How every brimlo-levels command boots the game: on a data folder of its own, in the lobby past
// the loading screen, with the content folder `--content DIR` names (the build's own without it).
#include "game/app/BootOptions.h"

#include <filesystem>

namespace brimlo {

inline std::filesystem::path& LevelContentRoot() {
    static std::filesystem::path root;
    return root;
}

inline game::BootOptions LevelBoot(const std::filesystem::path& dataDir) {
    game::BootOptions boot;
    boot.dataDir = dataDir;
    boot.contentRoot = LevelContentRoot();
    boot.profile = game::ServiceProfile::Test;
    boot.seed = 1;
    boot.firstScene = "Lobby";  // the levels, without the loading screen and its consent popup
    return boot;
}

}  // namespace brimlo
