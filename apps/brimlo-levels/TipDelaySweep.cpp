/*
 * Measures whether throwing along a tip line wins whatever the moment of the throw. SweepTipDelays
 * works out the length of the plates' cycle, then for each delay in it and each physics phase
 * restarts the map, waits and throws, storing one flag per throw. LevelRestarter does the restarts
 * and keeps the end panel it has found from one throw to the next. LosingDelays turns flag indexes
 * back into delays, so it depends on the order in which the sweep stores them.
 */
#include "TipDelaySweep.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/obstacles/PlateController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/ui/EndGamePanel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace brimlo {

int TipDelayResult::Losses() const {
    int lost = 0;
    for (std::uint8_t w : wins) lost += w ? 0 : 1;
    return lost;
}

// Flags of one delay sit next to each other, so comparing with the last delay added is enough to
// list it once. With 6 phases, losses at entries 13 and 15 both give delay 2.
std::vector<int> TipDelayResult::LosingDelays() const {
    std::vector<int> delays;
    const int phases = std::max(1, physicsPhases);
    for (std::size_t i = 0; i < wins.size(); ++i) {
        const int delay = static_cast<int>(i) / phases;
        if (!wins[i] && (delays.empty() || delays.back() != delay)) delays.push_back(delay);
    }
    return delays;
}

int MovingCycleFrames(const game::LevelController& level, double frameSeconds, int* movingParts) {
    long long cycle = 1;
    int parts = 0;
    for (const game::PlateController* plate : level.gameObject().GetComponentsInChildren<game::PlateController>()) {
        if (!(plate->_timeMove > 0.0f) || !std::isfinite(plate->_timeMove)) continue;
        ++parts;
        // Out and back is two legs: 1.5 s at 60 frames a second gives 180 frames. With a second
        // plate of 240 frames the common cycle is 720.
        const long long period = std::max(1LL, std::llround(2.0 * static_cast<double>(plate->_timeMove) / frameSeconds));
        cycle = std::lcm(cycle, period);
        // A cycle longer than a minute of frames is swept as a minute: the check must end.
        cycle = std::min(cycle, std::llround(60.0 / frameSeconds));
    }
    if (movingParts) *movingParts = parts;
    return static_cast<int>(cycle);
}

bool LevelRestarter::LeavePanel() {
    game::EndGamePanel* panel = panel_.Get();
    if (!panel) panel_ = panel = engine::GameObject::FindObjectOfType<game::EndGamePanel>(true);
    if (!panel || !panel->gameObject().activeInHierarchy()) return false;
    panel->Replay();
    return true;
}

bool LevelRestarter::ReadyToAim(game::GamePlay& play) {
    // Replay and OnRetry are alternatives: when the panel was open its replay does the restart,
    // and only otherwise is a retry asked for.
    if (!LeavePanel() && play.CurrentState.Value() != game::GamePlayState::Aiming) play.OnRetry();
    return play.CurrentState.Value() == game::GamePlayState::Aiming;
}

bool LevelRestarter::Restart(game::GamePlay& play) {
    if (!LeavePanel()) play.OnRetry();
    return play.CurrentState.Value() == game::GamePlayState::Aiming;
}

TipDelayResult SweepTipDelays(game::PlayDriver& driver, engine::HeadlessDriver& loop, const TipDelayRequest& request) {
    LevelRestarter restarter;
    return SweepTipDelays(driver, loop, request, restarter);
}

TipDelayResult SweepTipDelays(game::PlayDriver& driver, engine::HeadlessDriver& loop, const TipDelayRequest& request,
                              LevelRestarter& restarter) {
    TipDelayResult result;
    game::GamePlay* play = game::PlayDriver::Play();
    if (!play || !restarter.Restart(*play)) {
        result.error = "the level does not come back to aiming after a retry";
        return result;
    }
    const game::LevelController* level = play->currentMapController.Get();
    if (!level) {
        result.error = "the level did not load";
        return result;
    }
    result.cycleFrames = MovingCycleFrames(*level, loop.frameSeconds(), &result.movingParts);
    result.physicsPhases = std::max(1, request.physicsPhases);
    result.wins.assign(static_cast<std::size_t>(result.cycleFrames) * static_cast<std::size_t>(result.physicsPhases), 0);
    for (int delay = 0; delay < result.cycleFrames; ++delay)
        for (int phase = 0; phase < result.physicsPhases; ++phase) {
            // Start the level on a frame of this phase, then wait the delay.
            const int phases = result.physicsPhases;
            // With 6 phases, a frame count 4 past a multiple of 6 and a wanted phase of 1 mean
            // waiting 3 frames. Adding phases keeps the remainder from going negative.
            const auto now = static_cast<int>(engine::Time::frameCount() % phases);
            loop.Frames((phase - now + phases) % phases);
            // An early return leaves untried entries at 0, which Losses counts as lost, so error
            // has to be read first.
            if (!restarter.Restart(*play)) {
                result.error = "the level does not come back to aiming after a retry";
                return result;
            }
            loop.Frames(delay);
            const game::ThrowResult thrown =
                driver.Throw(static_cast<float>(request.tipDegrees), 1.0f, request.maxFlightSeconds);
            result.wins[static_cast<std::size_t>(delay * phases + phase)] = thrown.outcome == game::GamePlayState::Won;
        }
    restarter.Restart(*play);
    return result;
}

}  // namespace brimlo
