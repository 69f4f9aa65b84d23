/*
 * Turns the result of an angle sweep into a proposed tip target. Winning angles are grouped into
 * runs of one bounce count and ranked, and a ray along each run's middle angle gives the point
 * where the tip would sit. The throw toward that point is then repeated over the delays of the
 * moving parts, and the first candidate that wins them all is returned. Trials share one running
 * game, so each begins from a fresh attempt that is aiming, with the last result's panel already
 * dealt with.
 */
#include "LevelTip.h"

#include "TipDelaySweep.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/Physics2D.h"
#include "game/settings/Settings.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/ui/EndGamePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace brimlo {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Run {
    std::size_t from = 0, to = 0;  // sweep indices, inclusive
    int bounces = 0;
    double Width(double step) const { return static_cast<double>(to - from + 1) * step; }
};


// A fresh attempt, aiming. The end-of-level message of the last result comes a second after it,
// over whatever attempt is on; it is waited for and its panel left by the replay button, so that
// it cannot fall inside the delay being tried.
bool FreshAttempt(game::PlayDriver& driver, engine::HeadlessDriver& loop, game::GamePlay& play) {
    // A finger still down would carry the old aim into the new attempt. It is lifted and given a
    // frame before the state is read below.
    if (driver.fingerDown()) {
        driver.Release();
        loop.Frames(1);
    }
    // Running counts too, since a throw in flight can end, and bring up its message, during the
    // wait.
    const bool hadResult = play.CurrentState.Value() == game::GamePlayState::Won ||
                           play.CurrentState.Value() == game::GamePlayState::Lost ||
                           play.CurrentState.Value() == game::GamePlayState::Running;
    // Gives the panel only while it is active in the scene, so one that exists but is hidden
    // counts as not shown.
    auto panelShown = [] {
        auto* panel = engine::GameObject::FindObjectOfType<game::EndGamePanel>();
        return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
    };
    // At 60 frames a second, 75 frames are 1.25 seconds, enough to outlast the second the message
    // takes. The wait ends as soon as the panel shows, and is skipped when there was no result.
    if (hadResult)
        for (int f = 0; f < 75 && !panelShown(); ++f) loop.Frames(1);
    if (game::EndGamePanel* panel = panelShown())
        panel->Replay();
    else
        play.OnRetry();
    return play.CurrentState.Value() == game::GamePlayState::Aiming;
}

}  // namespace

// Distance along the ray to the first thing that is not a laser, thrower or saw, or 0 when there
// is none within 40 units. `along` must have unit length, as distances are added up along it. With
// a laser at 3.0 and a wall at 5.0, the second cast starts at 3.01, hits after 1.99 and the result
// is 5.0.
float FirstStop(glm::vec2 from, glm::vec2 along, engine::LayerMask aimMask) {
    // Layer 2 is added to the thrower's own aim mask, so the ray also stops at objects that the
    // mask may leave out.
    const engine::LayerMask mask{aimMask.value | engine::LayerMask::Of({2}).value};
    float travelled = 0.0f;
    for (int i = 0; i < 16; ++i) {
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from + along * travelled, along, 40.0f - travelled, mask);
        if (!hit) return 0.0f;
        engine::GameObject* object = hit.gameObject();
        const bool passes = object && (object->CompareTag(game::Settings::LaserTag) || object->CompareTag(game::Settings::ThrowerTag) ||
                                       object->CompareTag(game::Settings::SawTag));
        if (!passes) return travelled + hit.distance;
        // The extra 0.01 moves the next start past the surface just hit; without it the ray could
        // meet the same object until the 16 casts are used up.
        travelled += hit.distance + 0.01f;
    }
    return 0.0f;
}

DelayTrial ThrowAtEveryDelay(game::PlayDriver& driver, engine::HeadlessDriver& loop, double degrees, double /*cycleSeconds*/,
                             double maxFlightSeconds) {
    // The level check's own sweep: every delay over a whole cycle of the moving parts, at every
    // physics phase.
    TipDelayRequest request;
    request.tipDegrees = degrees;
    request.maxFlightSeconds = maxFlightSeconds;
    const TipDelayResult swept = SweepTipDelays(driver, loop, request);
    DelayTrial trial;
    // A sweep that failed returns the trial with no throws or wins filled in.
    if (!swept.error.empty()) return trial;
    trial.throws = swept.Throws();
    trial.wins = swept.Throws() - swept.Losses();
    // Leaves the game on a fresh attempt, so the end message of the last throw does not fall into
    // whatever the caller does next.
    if (game::GamePlay* play = game::PlayDriver::Play()) FreshAttempt(driver, loop, *play);
    return trial;
}

// `natural` supplies the angles and bounces, and nothing is swept again here. `notes` may be null,
// and then the runs and rejected throws go unreported. The proposal is marked found only after a
// throw has won every trial.
TipProposal ProposeTip(game::PlayDriver& driver, engine::HeadlessDriver& loop, const SweepResult& natural,
                       double minRunDegrees, double cycleSeconds, double maxFlightSeconds, std::ostream* notes) {
    TipProposal proposal;
    const double step = natural.stepDegrees;
    // The intended throw: the widest run of winning throws of the fewest bounces (a run keeps one
    // bounce count, so its middle is that throw's too).
    std::vector<Run> runs;
    for (std::size_t i = 0; i < natural.wins.size();) {
        if (!natural.wins[i]) {
            ++i;
            continue;
        }
        // The run stops at a change of bounces even if the wins go on: bounces 1 1 2 over three
        // wins make a run of two throws and a run of one.
        Run run{i, i, natural.bounces[i]};
        while (run.to + 1 < natural.wins.size() && natural.wins[run.to + 1] && natural.bounces[run.to + 1] == run.bounces) ++run.to;
        runs.push_back(run);
        i = run.to + 1;
    }
    std::vector<const Run*> candidates;
    for (const Run& r : runs)
        if (r.Width(step) >= minRunDegrees) candidates.push_back(&r);
    // Fewer bounces beat any width, so a run of 1 bounce over 0.6 degrees comes before one of 2
    // bounces over 3 degrees.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Run* a, const Run* b) {
        return a->bounces != b->bounces ? a->bounces < b->bounces : a->Width(step) > b->Width(step);
    });
    if (candidates.empty()) return proposal;
    // Filled in before any trial, so the caller learns the count even when no throw is good enough
    // to propose.
    proposal.fewestBounces = candidates.front()->bounces;
    if (notes)
        for (const Run* c : candidates)
            if (c->bounces <= candidates.front()->bounces + 1)
                *notes << fmt::format("  run [{:.1f}, {:.1f}] of {} bounces\n", static_cast<double>(c->from) * step,
                                      static_cast<double>(c->to) * step, c->bounces);
    game::GamePlay* play = game::PlayDriver::Play();
    if (!play || !FreshAttempt(driver, loop, *play)) return proposal;
    loop.Frames(2);
    game::LevelController* level = play->currentMapController.Get();
    game::ThrowerController* thrower = level ? level->throwerController.Get() : nullptr;
    engine::GameObject* firePoint = thrower ? thrower->Firepoint.Get() : nullptr;
    if (!firePoint) return proposal;
    // Read once, on an aiming attempt, and used as the start of the line for all candidates.
    const glm::vec2 from(firePoint->transform().position());
    const engine::LayerMask mask = thrower->layerMask;
    int tried = 0;
    for (const Run* candidate : candidates) {
        // At most 12 candidates are tried, as each costs a throw for every delay of the cycle.
        if (++tried > 12) break;
        const double degrees = (static_cast<double>(candidate->from + candidate->to) / 2.0) * step;
        const glm::vec2 along = game::PlayDriver::DirectionOf(static_cast<float>(degrees));
        // If the game no longer returns to aiming, later candidates could not be thrown either, so
        // the search ends with nothing found.
        if (!FreshAttempt(driver, loop, *play)) break;
        loop.Frames(2);
        const float reach = FirstStop(from, along, mask);
        // Just short of it, so that the tip line ends where the throw first bounces or is taken.
        const glm::vec2 tip = from + along * (reach > 0.0f ? std::max(0.5f, reach - 0.05f) : 6.0f);
        // The angle of the point itself, brought into 0 to 360, is what gets tested, so the trial
        // follows the line that the tip will draw.
        const double tipDegrees = std::fmod(std::atan2(tip.y - from.y, tip.x - from.x) * 180.0 / kPi + 360.0, 360.0);
        const DelayTrial trial = ThrowAtEveryDelay(driver, loop, tipDegrees, cycleSeconds, maxFlightSeconds);
        if (!trial.AllWon()) {
            if (notes)
                *notes << fmt::format("  (the throw at {:.1f} degrees wins {} of {} times; not proposed)\n", tipDegrees,
                                      trial.wins, trial.throws);
            continue;
        }
        proposal.found = true;
        proposal.position = tip;
        proposal.degrees = tipDegrees;
        proposal.bounces = trial.mostBounces;
        // The width of the run in the sweep, which tells how far the aim can stray and still give
        // the same kind of winning throw.
        proposal.runDegrees = candidate->Width(step);
        return proposal;
    }
    return proposal;
}

}  // namespace brimlo
