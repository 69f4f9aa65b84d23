#include "LevelSearch.h"

#include "LevelCheck.h"
#include "LevelSweep.h"
#include "TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/Physics2D.h"
#include "game/app/App.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/manager/GameManager.h"
#include "game/map/MapInventory.h"
#include "game/map/MapSettings.h"
#include "game/resources/GameResources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace brimlo {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Window {
    std::size_t from = 0, to = 0;  // sweep indices, inclusive
    int fewest = 0, most = 0;      // bounces of its throws
    double Width(double step) const { return static_cast<double>(to - from + 1) * step; }
};

std::vector<Window> Windows(const SweepResult& r) {
    std::vector<Window> out;
    for (std::size_t i = 0; i < r.wins.size();) {
        if (!r.wins[i]) {
            ++i;
            continue;
        }
        Window w{i, i, r.bounces[i], r.bounces[i]};
        while (w.to + 1 < r.wins.size() && r.wins[w.to + 1]) {
            ++w.to;
            w.fewest = std::min<int>(w.fewest, r.bounces[w.to]);
            w.most = std::max<int>(w.most, r.bounces[w.to]);
        }
        out.push_back(w);
        i = w.to + 1;
    }
    return out;
}

// The authored map the level play copies for each attempt.
game::Map* AuthoredMap(int order) {
    game::GameManager* manager = game::GameManager::Instance();
    if (!manager || !manager->Resources()) return nullptr;
    for (const auto& [id, mapOrder] : manager->Resources()->MapOrders)
        if (mapOrder == order) return &manager->Resources()->AllMapSettings.At(id)->map;
    return nullptr;
}

}  // namespace

int RunSearch(const SearchOptions& options, std::ostream& out, std::ostream& err) {
    engine::Debug::SetEcho(false);
    std::string error;
    const std::vector<SweepRequest> plan = PlanCheck({options.level}, options.stepDegrees, error);
    if (!error.empty()) {
        err << "brimlo-levels search: " << error << "\n";
        return 2;
    }
    SweepRequest request = plan.front();
    request.ownTheme = options.ownTheme;
    TempFolder data("brimlo-levels-");
    game::BootOptions boot;
    boot.dataDir = data.path();
    boot.profile = game::ServiceProfile::Test;
    boot.seed = 1;
    game::App app(boot);
    engine::HeadlessDriver loop(options.frameSeconds);
    game::PlayDriver driver(loop);
    game::Map* authored = AuthoredMap(request.order);
    if (!driver.EnterPlay() || !authored) {
        err << "brimlo-levels search: the game did not get into play\n";
        return 1;
    }
    LevelSweep sweep(driver);
    const SweepResult assisted = sweep.Run(request);
    // The same throws with no auto-aim: what the walls alone allow.
    const float autoAim = authored->MaxDegreeToEnableAutoAim;
    authored->MaxDegreeToEnableAutoAim = -1.0f;
    const SweepResult natural = sweep.Run(request);
    authored->MaxDegreeToEnableAutoAim = autoAim;
    if (!natural.error.empty()) {
        err << "brimlo-levels search: " << natural.error << "\n";
        return 1;
    }

    out << fmt::format("{} (order {}, {}): {:.2f}% of throws win, {:.2f}% without the {:.1f} degree auto-aim\n",
                       natural.name, request.order, natural.theme, assisted.WinShare() * 100.0,
                       natural.WinShare() * 100.0, autoAim);
    const std::vector<Window> windows = Windows(natural);
    const double step = options.stepDegrees;
    for (const Window& w : windows)
        out << fmt::format("  [{:6.1f}, {:6.1f}]  {:5.1f} degrees  {} bounces\n", static_cast<double>(w.from) * step,
                           static_cast<double>(w.to) * step, w.Width(step),
                           w.fewest == w.most ? std::to_string(w.fewest) : fmt::format("{}-{}", w.fewest, w.most));

    // The intended throw: the widest run of winning throws of the fewest bounces (a run keeps one
    // bounce count, so its middle is that throw's too).
    std::vector<Window> runs;
    for (std::size_t i = 0; i < natural.wins.size();) {
        if (!natural.wins[i]) {
            ++i;
            continue;
        }
        Window run{i, i, natural.bounces[i], natural.bounces[i]};
        while (run.to + 1 < natural.wins.size() && natural.wins[run.to + 1] && natural.bounces[run.to + 1] == run.fewest) ++run.to;
        runs.push_back(run);
        i = run.to + 1;
    }
    const Window* best = nullptr;
    for (const Window& w : runs) {
        if (w.Width(step) < options.minWindowDegrees) continue;
        if (!best || w.fewest < best->fewest || (w.fewest == best->fewest && w.Width(step) > best->Width(step))) best = &w;
    }
    if (!best) {
        out << fmt::format("no run of winning throws is {:.1f} degrees wide: the level has no throw to propose\n",
                           options.minWindowDegrees);
        return 1;
    }
    const double degrees = (static_cast<double>(best->from + best->to) / 2.0) * step;
    game::GamePlay* play = game::PlayDriver::Play();
    if (play->CurrentState.Value() != game::GamePlayState::Aiming) play->OnRetry();
    loop.Frames(2);
    game::LevelController* level = play->currentMapController.Get();
    game::ThrowerController* thrower = level ? level->throwerController.Get() : nullptr;
    engine::GameObject* firePoint = thrower ? thrower->Firepoint.Get() : nullptr;
    if (!firePoint) {
        out << "the level has no thrower with a fire point\n";
        return 1;
    }
    const glm::vec2 from(firePoint->transform().position());
    const glm::vec2 along = game::PlayDriver::DirectionOf(static_cast<float>(degrees));
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, along, 40.0f, thrower->layerMask);
    // Just short of the first wall, so that the tip line ends where the first bounce is.
    const glm::vec2 tip = from + along * (hit ? std::max(0.5f, hit.distance - 0.05f) : 6.0f);
    const double tipDegrees = std::fmod(std::atan2(tip.y - from.y, tip.x - from.x) * 180.0 / kPi + 360.0, 360.0);
    const game::ThrowResult check = driver.Throw(static_cast<float>(tipDegrees), 1.0f, request.maxFlightSeconds);
    const bool wins = check.outcome == game::GamePlayState::Won;
    out << fmt::format("tip: aim {:.1f} degrees ({} bounces, {:.1f} degrees of throws like it); the tip target goes at\n"
                       "  \"position\": [{:.3f}, {:.3f}]   (a throw along it {})\n",
                       tipDegrees, check.reflections, best->Width(step), tip.x, tip.y,
                       wins ? "wins" : std::string("does NOT win: ") + std::string(game::EnumName(check.outcome)));
    return wins ? 0 : 1;
}

}  // namespace brimlo
