#include "LevelPreview.h"

#include "LevelCheck.h"
#include "TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/app/App.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/gameplay/visuals/JoystickView.h"

#if BRIMLO_LEVELS_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#endif

#include <fmt/format.h>

#include <cmath>
#include <ostream>

namespace brimlo {

int RunPreview(const std::string& level, const std::filesystem::path& png, std::ostream& err) {
#if BRIMLO_LEVELS_HAS_SDL
    engine::Debug::SetEcho(false);
    std::string error;
    const std::vector<SweepRequest> plan = PlanCheck({level}, 1.0, error);
    if (!error.empty()) {
        err << "brimlo-levels preview: " << error << "\n";
        return 2;
    }
    engine::InstallSdlOffscreen();
    TempFolder data("brimlo-levels-");
    game::BootOptions boot;
    boot.dataDir = data.path();
    boot.profile = game::ServiceProfile::Test;
    boot.seed = 1;
    boot.firstScene = "Lobby";  // the levels, without the loading screen and its consent popup
    game::App app(boot);
    const glm::ivec2 size{540, 1170};
    engine::Input::SetScreenSize(glm::vec2(size));
    engine::HeadlessDriver loop;
    game::PlayDriver driver(loop);
    if (!driver.EnterPlay() || !game::PlayDriver::SelectMap(plan.front().order, plan.front().ownTheme)) {
        err << "brimlo-levels preview: the level could not be played\n";
        return 1;
    }
    loop.Frames(2);
    game::GamePlay* play = game::PlayDriver::Play();
    game::LevelController* controller = play->currentMapController.Get();
    game::ThrowerController* thrower = controller ? controller->throwerController.Get() : nullptr;
    engine::GameObject* tip = controller ? controller->tipLevel.Get() : nullptr;
    if (!thrower || !tip) {
        err << "brimlo-levels preview: the level has no thrower or no tip target\n";
        return 1;
    }
    controller->ShowLineTip();
    const glm::vec2 along = glm::vec2(tip->transform().position()) - thrower->firePointPosition;
    driver.Aim(static_cast<float>(std::atan2(along.y, along.x) * 180.0 / 3.14159265358979323846));
    loop.Frames(2);
    // The picture is of the level: the finger's joystick is not drawn.
    for (game::JoystickView* view : engine::GameObject::FindObjectsOfType<game::JoystickView>()) view->SetEnabled(false);
    if (!engine::Graphics::CaptureToPng(png, size)) {
        err << fmt::format("brimlo-levels preview: {} could not be written\n", png.string());
        return 1;
    }
    return 0;
#else
    (void)level;
    (void)png;
    err << "brimlo-levels preview: this build has no offscreen renderer (built without SDL)\n";
    return 1;
#endif
}

}  // namespace brimlo
