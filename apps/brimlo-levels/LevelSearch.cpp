#include "LevelSearch.h"

#include "LevelBoot.h"
#include "LevelCheck.h"
#include "LevelSweep.h"
#include "LevelTip.h"
#include "TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/Physics2D.h"
#include "game/app/App.h"
#include "game/core/Settings.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/obstacles/PlateController.h"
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
    game::App app(LevelBoot(data.path()));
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

    // A plate's way there and back: the tip throw must win whenever in it the player throws.
    double cycle = 0.0;
    for (game::PlateController* plate : engine::GameObject::FindObjectsOfType<game::PlateController>())
        cycle = std::max(cycle, 2.0 * static_cast<double>(plate->_timeMove));
    const TipProposal tip = ProposeTip(driver, loop, natural, options.minWindowDegrees, cycle, request.maxFlightSeconds, &out);
    if (tip.found) {
        out << fmt::format("tip: aim {:.1f} degrees ({} bounces, {:.1f} degrees of throws like it); the tip target goes at\n"
                           "  \"position\": [{:.3f}, {:.3f}]   (a throw along it wins)\n",
                           tip.degrees, tip.bounces, tip.runDegrees, tip.position.x, tip.position.y);
        return 0;
    }
    out << fmt::format("no throw of a run at least {:.1f} degrees wide wins every time\n", options.minWindowDegrees);
    return 1;
}

}  // namespace brimlo
