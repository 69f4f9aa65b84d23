/*
 * Plays a level once per angle and records which throws win and with how many reflections, then
 * throws along the level's tip line and, if asked, repeats that throw through the delays of the
 * moving parts. Before each throw the level is brought back to aiming and the playing map is
 * compared with the one the sweep began on, because a win can lead the game to another map. A
 * failure to load or to return to aiming ends the run with an error text in the result, while a
 * missing thrower or tip target is noted as the tip outcome.
 */
#include "LevelSweep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/manager/GameManager.h"
#include "game/map/MapInventory.h"
#include "game/registry/GameResources.h"
#include "game/ui/EndGamePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace brimlo {

// Entries are 0 or 1, so their sum is the number of wins: 90 wins in 3600 throws give 0.025. An
// empty sweep gives 0 and avoids dividing by zero.
double SweepResult::WinShare() const {
    if (wins.empty()) return 0.0;
    std::size_t won = 0;
    for (std::uint8_t w : wins) won += w;
    return static_cast<double>(won) / static_cast<double>(wins.size());
}

std::vector<std::pair<double, double>> SweepResult::WinWindows() const {
    std::vector<std::pair<double, double>> windows;
    for (std::size_t i = 0; i < wins.size();) {
        if (!wins[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < wins.size() && wins[j + 1]) ++j;
        windows.emplace_back(static_cast<double>(i) * stepDegrees, static_cast<double>(j) * stepDegrees);
        i = j + 1;
    }
    return windows;
}


namespace {

// Keeps the sweep on its map. A win on the map of the highest order lets the end-of-level panel
// look past it, which starts the endless phase: the order table is reshuffled, and the next retry
// would bring whatever map follows the mark's new order. The authored orders are put back and the
// map chosen again.
class MapKeeper {
public:
    // Must be built after the sweep's map is selected and before the first throw, since it takes
    // the id of the playing map and a copy of the orders as they stand.
    MapKeeper(game::GamePlay& play, const SweepRequest& request) : play_(play), request_(request) {
        if (game::GameManager* manager = game::GameManager::Instance())
            if (manager->Resources()) orders_ = manager->Resources()->MapOrders;
        if (const game::Map* map = play.MapInventory()->PlayingMap()) id_ = map->Id();
    }
    // True when the playing map is the sweep's, choosing it again if needed.
    bool Keep(LevelRestarter& restarter) {
        // Compared by id, because a map's order may have changed by the time of the check.
        const game::Map* map = play_.MapInventory()->PlayingMap();
        if (map && map->Id() == id_) return true;
        game::GameManager* manager = game::GameManager::Instance();
        if (!manager || !manager->Resources()) return false;
        // The orders go back first: the selection below looks the map up by the order in the
        // request, which in a reshuffled table could belong to another map.
        manager->Resources()->MapOrders = orders_;
        if (!game::PlayDriver::SelectMap(request_.order, request_.ownTheme)) return false;
        map = play_.MapInventory()->PlayingMap();
        return map && map->Id() == id_ && restarter.ReadyToAim(play_);
    }

private:
    game::GamePlay& play_;
    SweepRequest request_;
    game::OrderedTable<std::int32_t, std::int32_t> orders_;
    std::int32_t id_ = 0;
};

}  // namespace

SweepResult LevelSweep::Run(const SweepRequest& request,
                            const std::function<void(std::size_t done, std::size_t total)>& progress) {
    SweepResult result;
    LevelRestarter restarter;
    result.request = request;
    result.stepDegrees = request.stepDegrees;
    game::GamePlay* play = game::PlayDriver::Play();
    if (!play) {
        result.error = "there is no level play to run";
        return result;
    }
    // What the game says while the map loads: a broken level's own line (file, place and field).
    engine::LogCapture loading;
    if (!game::PlayDriver::SelectMap(request.order, request.ownTheme)) {
        result.error = fmt::format("no map of order {} could be loaded", request.order);
        return result;
    }
    const game::Map& map = *play->MapInventory()->PlayingMap();
    result.name = map.Name();
    result.theme = std::string(game::EnumName(map.Theme));
    game::LevelController* level = play->currentMapController.Get();
    if (!level) {
        std::string why;
        // Each error overwrites the one before, so the last one logged is reported.
        for (const engine::LogLine& line : loading.Lines())
            if (line.level == engine::LogLevel::Error) why = line.text;
        result.error = why.empty() ? fmt::format("the level '{}' did not load", map.MapPrefab)
                                   : fmt::format("the level '{}' did not load: {}", map.MapPrefab, why);
        return result;
    }

    MapKeeper keeper(*play, request);
    // Rounded, so that a quotient falling just under a whole number does not lose an angle. A step
    // of 0.1 gives 3600 throws from 0 to 359.9; 360 is left out as it would repeat 0.
    const auto total = static_cast<std::size_t>(std::llround(360.0 / request.stepDegrees));
    result.wins.assign(total, 0);
    result.bounces.assign(total, 0);
    for (std::size_t i = 0; i < total; ++i) {
        // In this order, because returning to aiming can itself bring in another map, which Keep
        // then has to see.
        if (!restarter.ReadyToAim(*play) || !keeper.Keep(restarter)) {
            result.error = "the level does not come back to aiming after a retry";
            return result;
        }
        if (request.delayFrames > 0) {
            // Starts the attempt over so that the delay is counted from the level's start; the
            // first throw uses the attempt that the selection began.
            if (i > 0) restarter.Restart(*play);
            loop_.Frames(request.delayFrames);
        }
        // Worked out from the index, not by adding steps, so rounding errors do not build up over
        // the sweep.
        const auto degrees = static_cast<float>(static_cast<double>(i) * request.stepDegrees);
        const game::ThrowResult thrown = driver_.Throw(degrees, 1.0f, request.maxFlightSeconds);
        // Without the clamp a count of 256 would be stored in the byte as 0 and look like a direct
        // throw.
        result.bounces[i] = static_cast<std::uint8_t>(std::clamp(thrown.reflections, 0, 255));
        if (thrown.outcome == game::GamePlayState::Won) {
            result.wins[i] = 1;
            // A negative value means no win yet, so the first win is taken whatever its time.
            if (result.shortestFlight < 0.0 || thrown.flightSeconds < result.shortestFlight)
                result.shortestFlight = thrown.flightSeconds;
        }
        // Called after throws 64, 128 and so on, and after the last one: 3600 throws make 57
        // calls.
        if (progress && (i % 64 == 63 || i + 1 == total)) progress(i + 1, total);
    }

    // Along the tip line: from where the thrower's aim starts toward the tip target.
    restarter.ReadyToAim(*play);
    keeper.Keep(restarter);
    // Fetched again, because the restarts since the first look may have replaced the level's
    // controller.
    level = play->currentMapController.Get();
    game::ThrowerController* thrower = level ? level->throwerController.Get() : nullptr;
    engine::GameObject* tip = level ? level->tipLevel.Get() : nullptr;
    if (!thrower || !tip) {
        // Not an error: the sweep's results stand, but `tipWins` stays false, so the level does
        // not pass.
        result.tipOutcome = !thrower ? "no thrower" : "no tip target";
        return result;
    }
    engine::GameObject* firePoint = thrower->Firepoint.Get();
    // Without a fire point the line starts at the thrower's own position.
    const glm::vec2 start = firePoint ? glm::vec2(firePoint->transform().position()) : glm::vec2(thrower->transform().position());
    const glm::vec2 along = glm::vec2(tip->transform().position()) - start;
    result.tipDegrees = std::fmod(std::atan2(along.y, along.x) * 180.0 / 3.14159265358979323846 + 360.0, 360.0);
    const game::ThrowResult tipThrow = driver_.Throw(static_cast<float>(result.tipDegrees), 1.0f, request.maxFlightSeconds);
    result.tipWins = tipThrow.outcome == game::GamePlayState::Won;
    result.tipOutcome = std::string(game::EnumName(tipThrow.outcome));
    result.tipBounces = tipThrow.reflections;
    if (!request.sweepTipDelays) return result;
    TipDelayRequest delays;
    delays.tipDegrees = result.tipDegrees;
    delays.maxFlightSeconds = request.maxFlightSeconds;
    result.tipDelays = SweepTipDelays(driver_, loop_, delays, restarter);
    return result;
}

}  // namespace brimlo
