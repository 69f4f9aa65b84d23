/*
 * Plans, runs and reports sweeps of the game's levels, with one program playing two roles. The
 * parent (RunCheck) turns level names into requests with PlanCheck, deals them out to worker
 * processes and reads their standard reports line by line. Each worker (RunWorker) boots the game
 * once, sweeps its share and writes progress and results as single JSON lines. ToJsonLine and
 * FromJsonLine are the two ends of that pipe and must change together. The parent then sorts the
 * results, prints a table or JSON, and folds missing results, failed workers and failed levels
 * into the exit code.
 */
#include "LevelCheck.h"

#include "LevelBoot.h"

#include "TempFolder.h"
#include "WorkerProcess.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "game/app/App.h"
#include "game/manager/GameManager.h"
#include "game/map/MapSettings.h"
#include "game/registry/GameResources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

namespace brimlo {
namespace {

using json = nlohmann::ordered_json;

game::BootOptions WorkerBoot(const TempFolder& data) { return LevelBoot(data.path()); }

// What PlanCheck needs to know of a map, copied out of the registry so that it outlives the game
// it was read from.
struct MapEntry {
    std::string name;
    std::string prefab;
    int order = 0;
    bool mustOwnTheme = false;
};

// Boots a whole game just to read its registry, and returns an empty list when there is no manager
// or no resources. The temporary folder is declared before the app, so it is destroyed after it
// and the game has its data folder until the end.
std::vector<MapEntry> RegistryMaps() {
    TempFolder data("brimlo-levels-");
    game::App app(WorkerBoot(data));
    std::vector<MapEntry> maps;
    game::GameManager* manager = app.manager();
    if (!manager || !manager->Resources()) return maps;
    for (const auto& [id, settings] : manager->Resources()->AllMapSettings) {
        const game::Map& map = settings->map;
        // An entry in MapOrders wins over the order stored in the map itself, which serves only
        // when Find returns null.
        const std::int32_t* order = manager->Resources()->MapOrders.Find(id);
        maps.push_back({map.Name(), map.MapPrefab, order ? *order : map.order, map.MustOwnTheTheme});
    }
    std::sort(maps.begin(), maps.end(), [](const MapEntry& a, const MapEntry& b) { return a.order < b.order; });
    return maps;
}

std::string Degrees(double d) { return fmt::format("{:.1f}", d); }

// Packs the outcome of each delay into a string with one character per throw, so 720 delays take
// 720 characters instead of a JSON array of 720 numbers. FromJsonLine unpacks it.
json DelaysJson(const TipDelayResult& d) {
    std::string wins(d.wins.size(), '0');
    for (std::size_t i = 0; i < d.wins.size(); ++i) wins[i] = d.wins[i] ? '1' : '0';
    return {{"error", d.error},
            {"cycleFrames", d.cycleFrames},
            {"movingParts", d.movingParts},
            {"physicsPhases", d.physicsPhases},
            {"wins", wins}};
}

// "wins after all 720 delays of the 2.00 s cycle", or which delays lose.
std::string DelaysText(const TipDelayResult& d, double frameSeconds) {
    // An error is reported before the win counts are looked at, since they say nothing about a run
    // that did not finish.
    if (!d.error.empty()) return "tip delays: " + d.error;
    const double cycle = d.cycleFrames * frameSeconds;
    if (d.AllWin())
        return fmt::format("tip wins at all {} delays over the {:.2f} s cycle ({} frames x {} physics phases)", d.Throws(),
                           cycle, d.cycleFrames, d.physicsPhases);
    std::string lost;
    for (int delay : d.LosingDelays()) {
        // The length is tested before a delay is added, so the list may run a little past 60
        // characters. With entries such as 0.017, ten take 59 characters, an eleventh brings them
        // to 65, and a twelfth is replaced by the dots.
        if (lost.size() > 60) {
            lost += " ...";
            break;
        }
        lost += fmt::format("{}{:.3f}", lost.empty() ? "" : " ", delay * frameSeconds);
    }
    return fmt::format("tip LOSES at {} of {} delays over the {:.2f} s cycle, after (s): {}", d.Losses(), d.Throws(), cycle,
                       lost);
}

void PrintTable(const std::vector<SweepResult>& results, double frameSeconds, std::ostream& out) {
    out << fmt::format("{:<8} {:>5} {:<9} {:<6} {:>7} {:>9}  {:<26} {}\n", "level", "order", "theme", "owned", "share",
                       "shortest", "tip line", "winning angles (degrees)");
    for (const SweepResult& r : results) {
        // A failed sweep gets a short row with its error in place of the measurements, and the
        // loop goes on with the next level.
        if (!r.error.empty()) {
            out << fmt::format("{:<8} {:>5} {:<9} {:<6} FAILED: {}\n", r.name.empty() ? "?" : r.name, r.request.order,
                               r.theme, r.request.ownTheme ? "yes" : "no", r.error);
            continue;
        }
        std::string windows;
        for (const auto& [from, to] : r.WinWindows()) {
            if (!windows.empty()) windows += ' ';
            windows += fmt::format("[{}, {}]", Degrees(from), Degrees(to));
        }
        if (windows.empty()) windows = "none";
        const std::string tip = fmt::format("{} at {}, {}", r.tipWins ? "wins" : r.tipOutcome, Degrees(r.tipDegrees),
                                            r.tipBounces == 1 ? std::string("1 bounce") : fmt::format("{} bounces", r.tipBounces));
        // A negative shortestFlight means there is no such time. It prints as a dash here and
        // becomes null in ResultJson.
        const std::string shortest = r.shortestFlight < 0 ? "-" : fmt::format("{:.2f} s", r.shortestFlight);
        out << fmt::format("{:<8} {:>5} {:<9} {:<6} {:>6.2f}% {:>9}  {:<26} {}{}\n", r.name, r.request.order, r.theme,
                           r.request.ownTheme ? "yes" : "no", r.WinShare() * 100.0, shortest, tip, windows,
                           r.Passed() ? "" : "   <- FAILS");
        // The second row appears only when it has something to tell: the level has moving parts,
        // or the tip does not win after all delays.
        if (r.tipDelays.movingParts > 0 || !r.tipDelays.AllWin())
            out << fmt::format("{:<8} {:>5} {:<9} {:<6} {} moving part(s): {}\n", "", "", "", "", r.tipDelays.movingParts,
                               DelaysText(r.tipDelays, frameSeconds));
    }
}

// The report for readers outside this program, unlike ToJsonLine: it holds the computed windows
// and win share instead of the raw throws. RunCurve reads owned, order, name, theme and winShare
// from it, so those keys must keep their names. The error keys exist only when there is an error.
json ResultJson(const SweepResult& r) {
    json windows = json::array();
    for (const auto& [from, to] : r.WinWindows()) windows.push_back({from, to});
    json j = {{"name", r.name},
              {"order", r.request.order},
              {"theme", r.theme},
              {"wins", windows},
              {"winShare", r.WinShare()},
              {"shortestFlight", r.shortestFlight < 0 ? json(nullptr) : json(r.shortestFlight)},
              {"tipWins", r.tipWins},
              {"owned", r.request.ownTheme},
              {"tipDegrees", r.tipDegrees},
              {"tipBounces", r.tipBounces},
              {"tipDelays",
               {{"movingParts", r.tipDelays.movingParts},
                {"cycleFrames", r.tipDelays.cycleFrames},
                {"physicsPhases", r.tipDelays.physicsPhases},
                {"throws", r.tipDelays.Throws()},
                {"losses", r.tipDelays.Losses()},
                {"losingDelays", r.tipDelays.LosingDelays()}}}};
    if (!r.error.empty()) j["error"] = r.error;
    if (!r.tipDelays.error.empty()) j["tipDelays"]["error"] = r.tipDelays.error;
    return j;
}

// Starts this same program in its worker role, with the whole job on the command line. The plain
// {} format writes a double in its shortest exact form, so the worker reads back the same step and
// frame time. A request becomes order and theme state, for example 3:own or 3:fresh.
bool Spawn(const CheckOptions& options, const std::vector<SweepRequest>& requests, WorkerProcess& worker, std::string& error) {
    std::vector<std::string> args = {options.self, "--worker", "--step", fmt::format("{}", options.stepDegrees),
                                     "--frame-time", fmt::format("{}", options.frameSeconds)};
    // The content root is a static variable of this process, so a worker knows of it only if it is
    // passed on.
    if (!LevelContentRoot().empty()) {
        args.push_back("--content");
        args.push_back(LevelContentRoot().string());
    }
    for (const SweepRequest& r : requests) args.push_back(fmt::format("{}:{}", r.order, r.ownTheme ? "own" : "fresh"));
    return SpawnWorker(std::move(args), worker, error);
}

}  // namespace

// With no names given it plans every map in play order; otherwise it follows the order of the
// names, and a level named twice is planned twice. The first unknown name sets error and drops the
// whole plan.
std::vector<SweepRequest> PlanCheck(const std::vector<std::string>& levels, double stepDegrees, std::string& error) {
    const std::vector<MapEntry> maps = RegistryMaps();
    if (maps.empty()) {
        error = "the registry names no maps";
        return {};
    }
    std::vector<const MapEntry*> chosen;
    if (levels.empty())
        for (const MapEntry& m : maps) chosen.push_back(&m);
    for (const std::string& level : levels) {
        // A level can be given by name, prefab or order. The order is compared as text, so 3
        // matches but 03 does not, and the first match in play order wins.
        auto found = std::find_if(maps.begin(), maps.end(), [&](const MapEntry& m) {
            return m.name == level || m.prefab == level || std::to_string(m.order) == level;
        });
        if (found == maps.end()) {
            error = fmt::format("no map is named, numbered or made from '{}'", level);
            return {};
        }
        // This stores a pointer into maps, which stays valid because maps is const and outlives
        // chosen.
        chosen.push_back(&*found);
    }
    std::vector<SweepRequest> requests;
    for (const MapEntry* m : chosen) {
        requests.push_back({m->order, false, stepDegrees, 8.0});
        // A map that must own its theme plays differently once the theme is bought.
        if (m->mustOwnTheme) requests.push_back({m->order, true, stepDegrees, 8.0});
    }
    return requests;
}

// Returns 0 even when levels fail to play, because such failures travel in the error of each
// result. A non-zero exit is thus left to mean that the worker itself broke down.
int RunWorker(const std::vector<SweepRequest>& requests, double frameSeconds, std::ostream& out) {
    engine::Debug::SetEcho(false);
    TempFolder data("brimlo-levels-");
    game::App app(WorkerBoot(data));
    engine::HeadlessDriver loop(frameSeconds);
    game::PlayDriver driver(loop);
    // Play is entered once for all requests. If that fails, each request still gets a result
    // carrying the reason, so the parent does not count it as missing.
    const bool playing = driver.EnterPlay();
    LevelSweep sweep(driver, loop);
    for (const SweepRequest& request : requests) {
        SweepResult result;
        if (!playing) {
            result.request = request;
            result.error = "the game did not get from the lobby into play";
        } else {
            // The callback runs during the sweep and flushes after each line; otherwise the
            // progress could sit in a buffer until the level is done.
            result = sweep.Run(request, [&](std::size_t done, std::size_t total) {
                out << json{{"progress", {{"order", request.order}, {"done", done}, {"total", total}}}}.dump() << "\n"
                    << std::flush;
            });
        }
        out << ToJsonLine(result) << "\n" << std::flush;
    }
    return 0;
}

// Writes a result as one line: dump() without an indent adds no line breaks and escapes those
// inside strings, which the line-by-line reader in RunCheck depends on.
std::string ToJsonLine(const SweepResult& r) {
    std::string wins(r.wins.size(), '0');
    for (std::size_t i = 0; i < r.wins.size(); ++i) wins[i] = r.wins[i] ? '1' : '0';
    json j = {{"result",
               {{"order", r.request.order},
                {"own", r.request.ownTheme},
                {"name", r.name},
                {"theme", r.theme},
                {"error", r.error},
                {"step", r.stepDegrees},
                {"wins", wins},
                {"shortest", r.shortestFlight},
                {"tipDegrees", r.tipDegrees},
                {"tipWins", r.tipWins},
                {"tipOutcome", r.tipOutcome},
                {"tipBounces", r.tipBounces},
                {"tipDelays", DelaysJson(r.tipDelays)}}}};
    return j.dump();
}

// Reads what ToJsonLine wrote. A missing key or a wrong type throws, and RunCheck catches that.
// The step is sent once and fills both the result's and the request's field.
SweepResult FromJsonLine(const std::string& line) {
    const json j = json::parse(line).at("result");
    SweepResult r;
    r.request.order = j.at("order").get<int>();
    r.request.ownTheme = j.at("own").get<bool>();
    r.name = j.at("name").get<std::string>();
    r.theme = j.at("theme").get<std::string>();
    r.error = j.at("error").get<std::string>();
    r.stepDegrees = r.request.stepDegrees = j.at("step").get<double>();
    for (char c : j.at("wins").get<std::string>()) r.wins.push_back(c == '1' ? 1 : 0);
    r.shortestFlight = j.at("shortest").get<double>();
    r.tipDegrees = j.at("tipDegrees").get<double>();
    r.tipWins = j.at("tipWins").get<bool>();
    r.tipOutcome = j.at("tipOutcome").get<std::string>();
    r.tipBounces = j.at("tipBounces").get<int>();
    const json& d = j.at("tipDelays");
    r.tipDelays.error = d.at("error").get<std::string>();
    r.tipDelays.cycleFrames = d.at("cycleFrames").get<int>();
    r.tipDelays.movingParts = d.at("movingParts").get<int>();
    r.tipDelays.physicsPhases = d.at("physicsPhases").get<int>();
    for (char c : d.at("wins").get<std::string>()) r.tipDelays.wins.push_back(c == '1' ? 1 : 0);
    return r;
}

// The curve a new player meets (themes not owned, in play order, consecutive orders only) never
// rises; each level that wins more often than the one before is named on err.
static bool FallsEveryStep(const std::vector<SweepResult>& sorted, std::ostream& err) {
    // The last level that counts, whether it rose or not, so each level is compared with its
    // direct neighbour and not with the lowest share so far.
    const SweepResult* before = nullptr;
    bool falls = true;
    for (const SweepResult& r : sorted) {
        if (r.request.ownTheme || !r.error.empty()) continue;  // a level that did not play fails anyway
        // Only neighbours are compared: if level 4 failed to play, level 5 is not held against
        // level 3. An equal share is no rise.
        if (before && before->request.order + 1 == r.request.order && r.WinShare() > before->WinShare()) {
            err << fmt::format("brimlo-levels check: level {} ({}) wins {:.2f}% of throws, more than level {} ({}) before it at {:.2f}%\n",
                               r.request.order, r.name, r.WinShare() * 100.0, before->request.order, before->name,
                               before->WinShare() * 100.0);
            falls = false;
        }
        before = &r;
    }
    return falls;
}

// Exit code 2 means the check could not be started, 1 that something failed, and 0 that everything
// passed.
int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    engine::Debug::SetEcho(false);
    std::string error;
    const std::vector<SweepRequest> requests = PlanCheck(options.levels, options.stepDegrees, error);
    if (!error.empty()) {
        err << "brimlo-levels check: " << error << "\n";
        return 2;
    }
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one
    // worker.
    int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More workers than requests would leave some with nothing to do. PlanCheck returned at least
    // one request if it set no error, so jobs is at least 1 and the modulo below never divides by
    // zero.
    jobs = std::min<int>(jobs, static_cast<int>(requests.size()));
    // Round robin, so that each worker gets a share of the long and the short levels.
    std::vector<std::vector<SweepRequest>> shares(static_cast<std::size_t>(jobs));
    // With 7 requests and 3 workers, the first gets requests 0, 3 and 6, the second 1 and 4, the
    // third 2 and 5.
    for (std::size_t i = 0; i < requests.size(); ++i) shares[i % shares.size()].push_back(requests[i]);
    std::vector<WorkerProcess> workers(shares.size());
    for (std::size_t w = 0; w < workers.size(); ++w)
        if (!Spawn(options, shares[w], workers[w], error)) {
            err << "brimlo-levels check: " << error << "\n";
            return 2;
        }

    // The progress line rewrites itself with a carriage return, which would only clutter a log
    // file, so it is shown on a terminal alone.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    // A step of 0.1 degrees gives 3600 throws per level. Rounding matters because the quotient of
    // two doubles can land just below the whole number.
    const std::size_t throwsPerLevel = static_cast<std::size_t>(std::llround(360.0 / options.stepDegrees));
    const std::size_t totalThrows = throwsPerLevel * requests.size();
    // Holds the latest count for a worker and level. A progress line carries a running total, so
    // it replaces the entry and is not added to it.
    std::map<std::pair<pid_t, int>, std::size_t> done;
    std::vector<SweepResult> results;
    auto showProgress = [&] {
        if (!terminal) return;
        std::size_t sum = 0;
        for (const auto& [key, n] : done) sum += n;
        err << fmt::format("\rchecking {} levels on {} workers: {} done, {:.0f}% of the throws ", requests.size(),
                           workers.size(), results.size(), 100.0 * static_cast<double>(sum) / static_cast<double>(totalThrows))
            << std::flush;
    };
    // Handles the lines of all workers as they come in. A line that cannot be read is reported and
    // skipped; if it was a result, the count taken after the loop comes out short and the check
    // fails.
    ReadWorkerLines(workers, [&](const WorkerProcess& w, const std::string& line) {
        try {
            const json j = json::parse(line);
            if (j.contains("progress")) {
                done[{w.pid, j["progress"]["order"].get<int>()}] = j["progress"]["done"].get<std::size_t>();
            } else if (j.contains("result")) {
                results.push_back(FromJsonLine(line));
            }
        } catch (const std::exception& e) {
            err << "brimlo-levels check: a worker wrote a line that is not a report: " << e.what() << "\n";
        }
        showProgress();
    });
    const int failedWorkers = ReapWorkers(workers);
    if (terminal) err << "\n";
    // Results arrive in whatever order the workers finish. Sorting makes the report repeatable,
    // puts the sweep without the theme before the one with it, and gives FallsEveryStep the play
    // order it relies on.
    std::sort(results.begin(), results.end(), [](const SweepResult& a, const SweepResult& b) {
        return a.request.order != b.request.order ? a.request.order < b.request.order : a.request.ownTheme < b.request.ownTheme;
    });
    if (options.json) {
        json all = json::array();
        for (const SweepResult& r : results) all.push_back(ResultJson(r));
        out << all.dump(2) << "\n";
    } else {
        PrintTable(results, options.frameSeconds, out);
    }
    // The counts are tested first because a worker that dies leaves no failed result behind, only
    // a missing one; looking at the results alone would let that pass.
    bool passed = results.size() == requests.size() && failedWorkers == 0;
    for (const SweepResult& r : results) passed = passed && r.Passed();
    // The curve is judged only on request, and its complaints go to err, so they do not disturb
    // JSON on out.
    const bool falls = !options.falling || FallsEveryStep(results, err);
    if (results.size() != requests.size() || failedWorkers != 0)
        err << fmt::format("brimlo-levels check: {} of {} levels reported; {} workers failed\n", results.size(),
                           requests.size(), failedWorkers);
    // In JSON mode the verdict is left to the exit code, so that out holds nothing but the
    // document.
    if (!options.json) {
        out << (passed ? fmt::format("every level passed ({} sweeps of {} throws)\n", requests.size(), throwsPerLevel)
                       : std::string("some levels FAIL: a level needs a winning throw, and its tip line must win after any delay\n"));
        if (!falls) out << "the curve FAILS: a level wins more often than the one before it (see the lines above)\n";
    }
    return passed && falls ? 0 : 1;
}

}  // namespace brimlo
