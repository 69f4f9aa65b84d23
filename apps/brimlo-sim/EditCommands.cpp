// The driver's scene rows: loading a scene of the content by name, such as the level-editing
// scene "_Edit", whose buttons `tap` then presses; and what `state` says of that scene.
#include "SimCommand.h"
#include "SimDriver.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/gameplay/editing/UIEditor.h"
#include "game/gameplay/play/GameController.h"
#include "game/manager/GameManager.h"
#include "game/map/Map.h"
#include "sdk/manager/GameState.h"

#include <fmt/format.h>

#include <algorithm>

namespace brimlo {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kLoadingScene = "Loading";
constexpr double kSettleSeconds = 30.0;

void LoadScene(SimDriver& sim, const SimArgs& args, json& answer) {
    const std::string& name = args.Word(0);
    const std::vector<std::string>& scenes = sim.app().scenes();
    if (std::find(scenes.begin(), scenes.end(), name) == scenes.end())
        throw SimError(fmt::format("scene: no scene {} (scenes: {})", Quote(name), fmt::join(scenes, ", ")));
    // The app enters the lobby on its own (from the loading scene, once the consent popup is
    // answered), and that loads the lobby over whatever is there: let it get that far first. A
    // scene the app is loading in the background (the lobby, the game) would replace the one
    // asked for once it is ready, so that load ends first, and the frame that takes it in.
    bool waitedForALoad = false;
    auto settled = [&] {
        const game::GameManager* m = game::GameManager::Instance();
        if (engine::SceneManager::LoadPending()) {
            waitedForALoad = true;
            return false;
        }
        return m && m->CurrentState && m->CurrentState->Value() != sdk::GameState::Init &&
               engine::SceneManager::GetActiveScene().name() != kLoadingScene;
    };
    const std::int64_t most = std::min(sim.loop().FramesFor(kSettleSeconds), sim.options().maxFrames);
    std::int64_t frames = 0;
    for (; !settled() && frames < most; ++frames) sim.loop().Frame();
    if (waitedForALoad && frames < most && settled()) {
        sim.loop().Frame();
        ++frames;
    }
    if (!settled())
        throw SimError(fmt::format("scene: the app has not reached the lobby after {} s (is the consent popup waiting? "
                                   "`consent agree`)",
                                   kSettleSeconds));
    engine::Guarded(fmt::format("scene {}", name), [&] { engine::SceneManager::LoadScene(name); });
    answer["frames"] = frames;
    answer["scene"] = engine::SceneManager::GetActiveScene().name();
    AddEditState(answer);
}

}  // namespace

void AddEditState(json& answer) {
    const game::GameController* host = game::GameController::Existing();
    if (!host) {
        answer["edit"] = nullptr;
        return;
    }
    const game::Map* map = host->ShownMap();
    const game::UIEditor* label = engine::GameObject::FindObjectOfType<game::UIEditor>();
    const engine::Text* text = label ? label->levelText.Get() : nullptr;
    answer["edit"] = {{"level", host->LevelNumber()},
                      {"templates", host->TemplateCount()},
                      {"loaded", host->CurrentLevel() != nullptr},
                      {"map", map ? json(map->Name()) : json(nullptr)},
                      {"theme", map ? json(game::EnumName(map->Theme)) : json(nullptr)},
                      {"label", text ? json(text->text) : json(nullptr)}};
}

std::vector<SimCommand> SceneCommands() {
    return {
        {"scene", "NAME", 1, 1,
         "loads a scene of the content by name (\"_Edit\": the level-editing scene; `tap` presses its buttons, "
         "`state` shows its level as `edit`)",
         LoadScene},
    };
}

}  // namespace brimlo
