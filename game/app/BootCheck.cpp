/*
 * Decides whether the game can start, given the scene files that failed to load and the content
 * registry. Scene failures are judged first; the registry and its first level are tried only when
 * no needed scene failed. The result is one message for the player, or an empty string when the
 * boot may go on. Failures of scenes the boot does not need are logged and do not stop it.
 */
#include "game/app/BootCheck.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/manager/GameManager.h"
#include "game/map/MapSettings.h"
#include "game/registry/GameResources.h"
#include "game/ui/LevelSelector.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace game {
namespace {

std::string Stop(std::string_view message) {
    const std::string file = BootCheck::DamagedFile(message);
    if (file.empty()) return fmt::format("boot: the game cannot start: {}", message);
    return fmt::format("boot: the game cannot start: {} cannot be used: {}", file, message);
}

// The registry and the first level it names; the message that stops the boot, if any.
std::optional<std::string> CheckRegistry() {
    std::error_code ec;
    const std::filesystem::path registry = engine::Resources::Root() / GameResources::DEFAULT_REGISTRY;
    if (!std::filesystem::exists(registry, ec)) return std::nullopt;  // content without maps (tests, tools)
    engine::GameObject* holder = engine::GameObject::Create("BootCheck");
    // Must come before AddComponent, so that the component is added to an object that is already
    // inactive.
    holder->SetActive(false);  // never woken: only its tables are read
    auto* resources = holder->AddComponent<GameResources>();
    std::optional<std::string> stop;
    try {
        resources->LoadFrom(registry);
        const Map& first = resources->DefaultMapSettings->map;
        // The inner try adds the level and map names to the message; the outer one handles a
        // failure of the registry itself, when no map is known yet.
        try {
            // The result is dropped: what matters is whether this throws.
            engine::Resources::Require<engine::ObjectTemplate>(first.MapPrefab);
        } catch (const engine::ContentError& e) {
            stop = Stop(fmt::format("the first level '{}' of map '{}': {}", first.MapPrefab, first.Name(), e.what()));
        }
    } catch (const engine::ContentError& e) {
        stop = Stop(e.what());
    }
    // Both catches lead here, so the holder is also destroyed after a content error.
    engine::Destroy(holder);
    return stop;
}

}  // namespace

std::vector<std::string> BootCheck::RequiredScenes() {
    return {GameManager::LOBBY_SCENE, GameManager::GAME_SCENE, LevelSelector::LEVEL_SCENE};
}

std::string BootCheck::Run(const std::string& firstScene, const std::vector<SceneFile::Failure>& failures) {
    std::vector<std::string> required = RequiredScenes();
    required.push_back(firstScene);
    std::string stop;
    for (const SceneFile::Failure& failure : failures) {
        // The first needed failure becomes the message and later needed ones are passed over,
        // while the loop runs on to log the unneeded ones.
        const bool needed = std::find(required.begin(), required.end(), failure.name) != required.end();
        if (needed && stop.empty())
            stop = Stop(failure.message);
        else if (!needed)
            engine::Debug::LogError(failure.message);
    }
    if (!stop.empty()) return stop;
    if (auto registry = CheckRegistry()) return *registry;
    return {};
}

std::string BootCheck::DamagedFile(std::string_view message) {
    constexpr std::string_view kEnd = ".json: ";
    // Searching from the end picks the last file named, which in a wrapped message is the
    // innermost one.
    const std::size_t end = message.rfind(kEnd);
    if (end == std::string_view::npos) return {};
    // The file starts after the ": " or "'" before it, or at the start of the message.
    std::size_t start = 0;
    for (std::size_t i = end; i > 0; --i) {
        if (message[i - 1] == '\'') {
            start = i;
            break;
        }
        if (i >= 2 && message[i - 2] == ':' && message[i - 1] == ' ') {
            start = i;
            break;
        }
    }
    // Adds ".json" back without the ": ". In "scene: Levels/A.json: bad", start is 7 and end is
    // 15, so 15 + 7 - 2 - 7 = 13 characters give "Levels/A.json".
    return std::string(message.substr(start, end + kEnd.size() - 2 - start));
}

}  // namespace game
