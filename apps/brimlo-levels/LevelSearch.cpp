/*
 * Finds where a level's tip target should go by playing the level. The level is swept twice, first
 * as authored and then with the auto-aim limit at -1, and the second result is narrowed to the
 * angles that also win after delays spread over the moving parts' cycle. Those winning angles are
 * listed as windows, then cut into runs of one bounce count and ranked. Each run's middle throw is
 * tried in rank order, and the first that wins at every delay is printed as the proposal. The
 * auto-aim limit is changed on the shared authored map, so it has to be put back after each sweep.
 */
#include "LevelSearch.h"

#include "LevelBoot.h"
#include "LevelCheck.h"
#include "LevelSweep.h"
#include "LevelTip.h"
#include "TipDelaySweep.h"
#include "TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/Physics2D.h"
#include "game/app/App.h"
#include "game/settings/Settings.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/manager/GameManager.h"
#include "game/map/MapInventory.h"
#include "game/map/MapSettings.h"
#include "game/registry/GameResources.h"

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
    // Both ends count, so indices 10 to 14 at a step of 0.1 are five throws and 0.5 degrees, and a
    // lone winning throw is one step wide.
    double Width(double step) const { return static_cast<double>(to - from + 1) * step; }
};

// Groups neighbouring wins whatever their bounces, keeping the lowest and highest count. Wins 0 1
// 1 0 1 with bounces 0 2 3 0 1 give one window over indices 1 to 2 with 2-3 bounces and one at
// index 4 with 1. `bounces` must be at least as long as `wins`.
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
    // Goes from order to map id to settings. The pointer leads into the game's own resources, not
    // to a copy, so a value written through it reaches later attempts. Null when the manager or
    // its resources are missing, or when no map has the order.
    game::GameManager* manager = game::GameManager::Instance();
    if (!manager || !manager->Resources()) return nullptr;
    for (const auto& [id, mapOrder] : manager->Resources()->MapOrders)
        if (mapOrder == order) return &manager->Resources()->AllMapSettings.At(id)->map;
    return nullptr;
}

}  // namespace

// Returns 0 when a tip was proposed, 2 when the request itself is wrong, and 1 when the game or
// level could not be played or no throw qualifies.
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
    // Declared before the app, so that it is destroyed after it: the app boots on this folder's
    // path.
    TempFolder data("brimlo-levels-");
    game::App app(LevelBoot(data.path()));
    engine::HeadlessDriver loop(options.frameSeconds);
    game::PlayDriver driver(loop);
    game::Map* authored = AuthoredMap(request.order);
    if (!driver.EnterPlay() || !authored) {
        err << "brimlo-levels search: the game did not get into play\n";
        return 1;
    }
    LevelSweep sweep(driver, loop);
    const SweepResult assisted = sweep.Run(request);
    // The same throws with no auto-aim: what the walls alone allow.
    const float autoAim = authored->MaxDegreeToEnableAutoAim;
    // Set before the sweep, because an attempt takes its copy of the map when it starts. It is put
    // back right after, ahead of the error check, so that no return leaves the map changed.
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
    // With moving parts, a throw counts as winning only when it wins after each of a dozen
    // delays spread over their cycle (the proposal below is then checked at every delay).
    SweepResult always = natural;
    // The natural sweep stands for delay 0, so the loop starts at 1. A cycle of 240 frames adds
    // delays of 20, 40 and so on up to 220 frames. The division drops fractions, so a cycle under
    // 12 frames repeats some delays.
    if (natural.tipDelays.cycleFrames > 1) {
        constexpr int kDelays = 12;
        for (int k = 1; k < kDelays; ++k) {
            SweepRequest later = request;
            later.delayFrames = natural.tipDelays.cycleFrames * k / kDelays;
            // The natural sweep has already thrown the tip line through the cycle; doing it again
            // for each delay would add time and change nothing here.
            later.sweepTipDelays = false;
            authored->MaxDegreeToEnableAutoAim = -1.0f;
            const SweepResult at = sweep.Run(later);
            authored->MaxDegreeToEnableAutoAim = autoAim;
            // Entries are 0 or 1, so the AND keeps an angle only while it has won at each delay so
            // far. The bounce counts are not merged: they stay those of the natural sweep.
            for (std::size_t i = 0; i < always.wins.size() && i < at.wins.size(); ++i) always.wins[i] &= at.wins[i];
        }
        out << fmt::format("{:.2f}% of throws win after each of {} delays over the {:.2f} s cycle of its moving parts\n",
                           always.WinShare() * 100.0, kDelays, natural.tipDelays.cycleFrames * options.frameSeconds);
    }
    const std::vector<Window> windows = Windows(always);
    const double step = options.stepDegrees;
    for (const Window& w : windows)
        out << fmt::format("  [{:6.1f}, {:6.1f}]  {:5.1f} degrees  {} bounces\n", static_cast<double>(w.from) * step,
                           static_cast<double>(w.to) * step, w.Width(step),
                           w.fewest == w.most ? std::to_string(w.fewest) : fmt::format("{}-{}", w.fewest, w.most));

    // The intended throw: the widest run of winning throws of the fewest bounces (a run keeps one
    // bounce count, so its middle is that throw's too).
    std::vector<Window> runs;
    // Unlike the windows above, a run also ends where the bounce count changes. Five wins in a row
    // with bounces 2 2 3 3 3 are one window but two runs, the first of two throws and the second
    // of three.
    for (std::size_t i = 0; i < always.wins.size();) {
        if (!always.wins[i]) {
            ++i;
            continue;
        }
        Window run{i, i, always.bounces[i], always.bounces[i]};
        while (run.to + 1 < always.wins.size() && always.wins[run.to + 1] && always.bounces[run.to + 1] == run.fewest) ++run.to;
        runs.push_back(run);
        i = run.to + 1;
    }
    // Candidates: the fewest bounces first, then the widest.
    std::vector<const Window*> candidates;
    // The candidates point into `runs`, which must not grow or be reordered from here on.
    for (const Window& w : runs)
        if (w.Width(step) >= options.minWindowDegrees) candidates.push_back(&w);
    // Runs of 2 bounces over 0.8 degrees, 1 over 0.5 and 1 over 1.2 come out as 1 over 1.2, 1 over
    // 0.5, 2 over 0.8. Equal runs keep their order by angle.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Window* a, const Window* b) {
        return a->fewest != b->fewest ? a->fewest < b->fewest : a->Width(step) > b->Width(step);
    });
    // Lists the runs within one bounce of the best; the trials below still go through the rest.
    // With no candidates the body is not entered, so front() is not reached.
    for (const Window* c : candidates)
        if (c->fewest <= candidates.front()->fewest + 1)
            out << fmt::format("  run [{:.1f}, {:.1f}] of {} bounces\n", static_cast<double>(c->from) * step,
                               static_cast<double>(c->to) * step, c->fewest);
    if (candidates.empty()) {
        out << fmt::format("no run of winning throws is {:.1f} degrees wide: the level has no throw to propose\n",
                           options.minWindowDegrees);
        return 1;
    }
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
    const engine::LayerMask mask = thrower->layerMask;
    int tried = 0;
    for (const Window* candidate : candidates) {
        // Each trial throws through a whole cycle of delays, so the number of candidates tried is
        // capped at 40.
        if (++tried > 40) break;
        // Halving as a double keeps the half index: 100 to 105 at a step of 0.1 gives 10.25
        // degrees, between two swept throws.
        const double degrees = (static_cast<double>(candidate->from + candidate->to) / 2.0) * step;
        const glm::vec2 along = game::PlayDriver::DirectionOf(static_cast<float>(degrees));
        if (play->CurrentState.Value() != game::GamePlayState::Aiming) play->OnRetry();
        loop.Frames(2);
        // A reach of 3.2 puts the tip 3.15 units out, and a reach of 0.3 puts it at the minimum of
        // 0.5. Zero means that nothing was met, and the tip then goes 6 units out.
        const float reach = FirstStop(from, along, mask);
        // Just short of it, so that the tip line ends where the throw first bounces or is taken.
        const glm::vec2 tip = from + along * (reach > 0.0f ? std::max(0.5f, reach - 0.05f) : 6.0f);
        // Measured back from the tip point, since that is the line the level will have. atan2
        // gives -180 to 180; adding 360 and taking the remainder turns -90 into 270.
        const double tipDegrees = std::fmod(std::atan2(tip.y - from.y, tip.x - from.x) * 180.0 / kPi + 360.0, 360.0);
        // Thrown after every delay over a cycle of the moving parts, at every physics phase.
        TipDelayRequest delays;
        delays.tipDegrees = tipDegrees;
        delays.maxFlightSeconds = request.maxFlightSeconds;
        // The authored auto-aim is back in force by now, so the proposal is tested under the
        // level's own setting although its angle was found without it.
        const TipDelayResult swept = SweepTipDelays(driver, loop, delays);
        const int bounces = candidate->fewest;
        if (!swept.AllWin()) {
            out << fmt::format("  (the throw at {:.1f} degrees loses at {} of {} delays; not proposed)\n", tipDegrees,
                               swept.Losses(), swept.Throws());
            continue;
        }
        out << fmt::format("tip: aim {:.1f} degrees ({} bounces, {:.1f} degrees of throws like it); the tip target goes at\n"
                           "  \"position\": [{:.3f}, {:.3f}]   (a throw along it wins)\n",
                           tipDegrees, bounces, candidate->Width(step), tip.x, tip.y);
        return 0;
    }
    // Also reached when the cap on trials ended the loop.
    out << "no proposed throw wins every time\n";
    return 1;
}

}  // namespace brimlo
