/*
 * Drafts levels by index, plays each in the headless game and writes out those that pass every
 * test. RunGenerate starts worker processes; each boots one game, judges its share of the indices
 * with Judge and prints one JSON line per candidate. A judgement plays whatever InstallCandidate
 * last put in the registry, so its installs, sweeps and tip search must keep their order. The
 * parent meanwhile sweeps the shipped levels in its own process, then reads the workers' lines,
 * drops candidates whose signature repeats a shipped level's or an earlier candidate's, and writes
 * the rest with a candidates.json.
 */
#include "LevelGenerate.h"

#include "LevelBoot.h"
#include "LevelCheck.h"
#include "LevelSweep.h"
#include "LevelTip.h"
#include "TempFolder.h"
#include "WorkerProcess.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Resources.h"
#include "game/app/App.h"
#include "game/gameplay/level/LevelLayout.h"
#include "game/manager/GameManager.h"
#include "game/map/MapSettings.h"
#include "game/registry/GameResources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <thread>


namespace brimlo {
namespace {

using json = nlohmann::ordered_json;

game::BootOptions Boot(const TempFolder& data) { return LevelBoot(data.path()); }

// Joined by commas without spaces, because the same text serves as the worker's --mechanics
// argument and as the report's "mechanics" field. An empty list gives an empty string, which
// RunGenerate replaces with "bounce" for the worker and "walls" for the printed line.
std::string MechanicList(const std::vector<Mechanic>& mechanics) {
    std::string s;
    for (Mechanic m : mechanics) {
        if (!s.empty()) s.push_back(',');
        s.append(MechanicName(m));
    }
    return s;
}

// Each window is a bare array of from, to and bounces: the position carries the meaning, so
// SignatureFrom must read the numbers in this order.
json SignatureJson(const Signature& s) {
    json a = json::array();
    for (const WindowMark& w : s) a.push_back({w.from, w.to, w.bounces});
    return a;
}

// A short array or a value that is no number throws; RunGenerate first calls this inside the try
// around each worker line, so such a line is reported and skipped.
Signature SignatureFrom(const json& a) {
    Signature s;
    for (const auto& w : a) s.push_back({w.at(0).get<int>(), w.at(1).get<int>(), w.at(2).get<int>()});
    return s;
}

// Gives -1 when no throw wins, so a caller has to rule that out before comparing with the wanted
// minimum. Winning throws of 3, 1 and 2 bounces give 1; the bounces of losing throws do not count.
int FewestWinningBounces(const SweepResult& r) {
    int fewest = -1;
    for (std::size_t i = 0; i < r.wins.size(); ++i)
        if (r.wins[i] && (fewest < 0 || r.bounces[i] < fewest)) fewest = r.bounces[i];
    return fewest;
}

// The judgement of one candidate, as a worker reports it.
json Judge(const GenerateOptions& options, std::uint64_t index, game::PlayDriver& driver, engine::HeadlessDriver& loop,
           LevelSweep& sweep) {
    // Seed and index alone settle the draft under the same options, so it does not matter which
    // worker judges this index.
    const Draft first = MakeDraft(options.seed, index, options.draft);
    json j = {{"index", index}, {"theme", first.theme}, {"mechanics", MechanicList(first.used)}};
    const std::string path = fmt::format("Levels/Candidate{}", index);
    // Fills in the verdict and hands it back, so that `return reject(...)` ends the judgement. The
    // reason is the key RunGenerate counts by and should stay a fixed word; what varies goes into
    // the detail.
    auto reject = [&](const std::string& why, const std::string& detail = {}) {
        j["kept"] = false;
        j["reason"] = why;
        if (!detail.empty()) j["detail"] = detail;
        return j;
    };
    std::string error;
    // Both installs of a candidate go through here under the same path. They differ in the draft's
    // tip and in the auto-aim, where -1.0 stands for none.
    auto install = [&](const Draft& d, double autoAim) {
        return InstallCandidate(d.TemplateJson(fmt::format("Candidate{}", index), path), path, d.LayoutCsv(), path,
                                d.theme, autoAim, error);
    };
    // (a) it loads; (b) it can be won, judged first on a coarse sweep without the auto-aim.
    int order = install(first, -1.0);
    if (order == 0) return reject("content", error);
    // Whole-degree steps need about a tenth of the throws of the default 0.1 degree sweep, so
    // hopeless drafts are turned away cheaply.
    SweepRequest coarse{order, false, 1.0, 8.0};
    const SweepResult rough = sweep.Run(coarse);
    if (!rough.error.empty()) return reject("content", rough.error);
    if (rough.WinShare() <= 0.0) return reject("unwinnable");
    // The coarse share is only an estimate, so it gets one percentage point of slack: with an
    // upper limit of 5%, a draft goes out here above 6%. The lower limit is not tested until the
    // final sweep.
    if (rough.WinShare() > options.shareHigh + 0.01) return reject("share", fmt::format("about {:.2f}%", rough.WinShare() * 100));
    const int roughFewest = FewestWinningBounces(rough);
    if (roughFewest < options.minBounces) return reject("bounces", fmt::format("{} bounces win", roughFewest));

    // (c) the tip line, from the fine sweep without the auto-aim.
    SweepRequest fine{order, false, options.stepDegrees, 8.0};
    const SweepResult natural = sweep.Run(fine);
    const int naturalFewest = FewestWinningBounces(natural);
    if (naturalFewest < 0) return reject("unwinnable");
    // Asked again because the finer steps can find a win with fewer bounces between two whole
    // degrees.
    if (naturalFewest < options.minBounces) return reject("bounces", fmt::format("{} bounces win", naturalFewest));
    // The tip is sought among the throws that win without auto-aim, while the level installed from
    // `first` is still the one in play. It must therefore come before the second install.
    const TipProposal tip = ProposeTip(driver, loop, natural, 0.5, first.plateCycleSeconds, 8.0, nullptr);
    if (!tip.found) return reject("tip", "no throw of a winning run wins at every phase and delay");

    // The level as it would ship, with its tip target and auto-aim: (d) the share, (e) bounces.
    Draft final = first;
    // The tip is part of the level, so the template is written and installed anew; nothing else in
    // the draft changes.
    final.tip = tip.position;
    order = install(final, options.autoAimDegrees);
    if (order == 0) return reject("content", error);
    // `fine` still names the right level, since InstallCandidate returns the same order each time
    // it succeeds.
    const SweepResult shipped = sweep.Run(fine);
    if (!shipped.error.empty()) return reject("content", shipped.error);
    if (!shipped.tipWins) return reject("tip", "the tip throw does not win with the auto-aim");
    const double share = shipped.WinShare();
    // Stored before the test, so a candidate rejected for its share, bounces or delays reports it
    // too.
    j["share"] = share;
    // Both limits are inclusive: a share of exactly shareLow or shareHigh passes.
    if (share < options.shareLow || share > options.shareHigh) return reject("share", fmt::format("{:.2f}%", share * 100));
    const int fewest = FewestWinningBounces(shipped);
    if (fewest < options.minBounces) return reject("bounces", fmt::format("{} bounces win", fewest));
    // The sweep showed that the tip throw wins, but not that it wins whenever it is thrown. Here
    // the same angle is thrown at the delays over the plate's cycle, and a single loss rejects the
    // level.
    const DelayTrial again = ThrowAtEveryDelay(driver, loop, shipped.tipDegrees, first.plateCycleSeconds, 8.0);
    if (!again.AllWon())
        return reject("tip", fmt::format("the tip throw wins {} of {} delays", again.wins, again.throws));

    // From here on the entry is what the parent and the preview read: RunGenerate needs the
    // signature, template and layout, and ReadCandidates later takes autoAim and share from
    // candidates.json.
    j["kept"] = true;
    j["fewestBounces"] = fewest;
    j["tipDegrees"] = shipped.tipDegrees;
    j["tipBounces"] = shipped.tipBounces;
    j["autoAim"] = options.autoAimDegrees;
    json windows = json::array();
    // These windows come from the sweep at its own step and are for the reader of the report;
    // candidates are compared by the signature alone.
    for (const auto& [from, to] : shipped.WinWindows()) windows.push_back({from, to});
    j["windows"] = windows;
    j["signature"] = SignatureJson(SignatureOf(shipped));
    // The texts travel to the parent inside the report, so the files it writes hold exactly the
    // level that was judged.
    j["template"] = final.TemplateJson(fmt::format("Candidate{}", index), path);
    j["layout"] = final.LayoutCsv();
    return j;
}

// The signatures of the shipped levels, from a whole-degree sweep of each as a new player meets it.
std::vector<std::pair<std::string, Signature>> ShippedSignatures(double frameSeconds) {
    std::vector<std::pair<std::string, Signature>> out;
    std::string error;
    // An empty list asks for all shipped levels. Whole-degree steps are enough, because
    // SignatureOf reads nothing finer.
    const std::vector<SweepRequest> plan = PlanCheck({}, 1.0, error);
    // Declared before the app so that it is destroyed after it: the game's data folder must
    // outlive the game.
    TempFolder data("brimlo-levels-");
    game::App app(Boot(data));
    engine::HeadlessDriver loop(frameSeconds);
    game::PlayDriver driver(loop);
    if (!driver.EnterPlay()) return out;
    LevelSweep sweep(driver, loop);
    for (SweepRequest r : plan) {
        // A request with the theme owned is left out, so a level is compared as it plays for
        // someone who does not own its theme.
        if (r.ownTheme) continue;
        r.sweepTipDelays = false;  // only the windows make the signature
        const SweepResult result = sweep.Run(r);
        out.emplace_back(result.name, SignatureOf(result));
    }
    return out;
}


}  // namespace

// Reads every n-th throw so that sweeps of different steps can be compared: a step of 0.1 gives n
// = 10, a step of 1.0 gives 1. Wins at throws 100, 110 and 120 with 2, 1 and 3 bounces become {10,
// 12, 1}. The numbers count whole degrees from the first throw of the sweep, not from angle zero.
Signature SignatureOf(const SweepResult& sweep) {
    Signature s;
    // The floor of 1 matters for steps above two degrees: 1/3 rounds to 0, and the loops below
    // would never advance.
    const auto every = static_cast<std::size_t>(std::max(1L, std::lround(1.0 / sweep.stepDegrees)));
    for (std::size_t i = 0; i < sweep.wins.size(); i += every) {
        if (!sweep.wins[i]) continue;
        WindowMark w{static_cast<int>(i / every), static_cast<int>(i / every), sweep.bounces[i]};
        std::size_t j = i;
        // Only whole degrees are looked at, so a losing throw between two winning ones does not
        // split the window.
        while (j + every < sweep.wins.size() && sweep.wins[j + every]) {
            j += every;
            w.to = static_cast<int>(j / every);
            w.bounces = std::min<int>(w.bounces, sweep.bounces[j]);
        }
        s.push_back(w);
        // The loop's own step then moves on to the degree that ended the window, so no degree is
        // counted twice.
        i = j;
    }
    return s;
}

// The marks {10, 12, 1} and {40, 40, 3} read "[10, 12] 1b [40, 40] 3b".
std::string ToText(const Signature& signature) {
    std::string s;
    for (const WindowMark& w : signature)
        s.append(fmt::format("{}[{}, {}] {}b", s.empty() ? "" : " ", w.from, w.to, w.bounces));
    return s.empty() ? "none" : s;
}

// Needs a booted game in this process. The theme, both texts and the map's slot are checked before
// any field of the map is written, so a failure leaves the map's settings as they were, though the
// layout may already be registered when the template fails to parse.
int InstallCandidate(const std::string& templateText, const std::string& templatePath, const std::string& layoutText,
                     const std::string& layoutPath, const std::string& theme, double autoAim, std::string& error) {
    game::GameManager* manager = game::GameManager::Instance();
    if (!manager || !manager->Resources()) {
        error = "the game has no registry";
        return 0;
    }
    // Only a starting value; `known` decides whether a theme was found.
    game::MapThemeEnum themeValue = game::MapThemeEnum::Toilet;
    bool known = false;
    for (int t = 0; t < game::MapThemeCount; ++t)
        if (game::EnumName(static_cast<game::MapThemeEnum>(t)) == theme) {
            themeValue = static_cast<game::MapThemeEnum>(t);
            known = true;
        }
    if (!known) {
        error = fmt::format("field 'Theme': '{}' is not a theme", theme);
        return 0;
    }
    try {
        // Registered without an extension, as the template refers to it; the name with .csv only
        // goes to the parser.
        engine::Resources::Add<game::LevelLayout>(layoutPath, game::LevelLayout::Parse(layoutText, layoutPath + ".csv"));
        engine::Resources::Add<engine::ObjectTemplate>(templatePath, engine::ObjectTemplate::Parse(templateText, templatePath + ".json"));
    } catch (const std::exception& e) {
        error = e.what();
        return 0;
    }
    // The first map's place: a win there looks on to the second map, while one on the last map
    // would start the endless phase and reshuffle the order.
    const int order = 1;
    // MapOrders leads from id to order, so the order is looked up backwards; 0 means that no id
    // has it.
    std::int32_t slot = 0;
    for (const auto& [id, mapOrder] : manager->Resources()->MapOrders)
        if (mapOrder == order) slot = id;
    if (slot == 0) {
        error = "the registry names no maps";
        return 0;
    }
    // A reference into the registry itself: the change lasts for the life of the process, and the
    // next candidate overwrites it. The first shipped map is not put back, so a process that
    // sweeps the shipped levels, as the parent does, must not install candidates.
    game::Map& map = manager->Resources()->AllMapSettings.At(slot)->map;
    map.MapPrefab = templatePath;
    map.Theme = themeValue;
    // Cleared whatever the replaced map demanded, so that the candidate can be played without its
    // theme being owned.
    map.MustOwnTheTheme = false;
    map.MaxDegreeToEnableAutoAim = static_cast<float>(autoAim);
    return order;
}

int RunGenerateWorker(const GenerateOptions& options, int first, int stride, std::ostream& out) {
    engine::Debug::SetEcho(false);
    TempFolder data("brimlo-levels-");
    game::App app(Boot(data));
    engine::HeadlessDriver loop(options.frameSeconds);
    game::PlayDriver driver(loop);
    if (!driver.EnterPlay()) {
        // This line carries no candidate, so the parent does not count it as judged, and its final
        // total falls short.
        out << json{{"failed", "the game did not get from the lobby into play"}}.dump() << "\n" << std::flush;
        return 1;
    }
    LevelSweep sweep(driver, loop);
    // With first 1, stride 4 and 10 tries this takes 1, 5 and 9. Workers 0 to stride - 1 together
    // cover each index exactly once.
    for (int i = first; i < options.tries; i += stride) {
        json j;
        try {
            j = Judge(options, static_cast<std::uint64_t>(i), driver, loop, sweep);
        } catch (const std::exception& e) {
            // An exception costs only this candidate: it still gets its line, so the parent's
            // count of judged candidates can reach the number of tries.
            j = {{"index", i}, {"kept", false}, {"reason", "content"}, {"detail", e.what()}};
        }
        // dump() without an indent escapes the line breaks inside the template and layout, which
        // keeps a report on one line. The flush lets the parent show progress as it happens.
        out << json{{"candidate", j}}.dump() << "\n" << std::flush;
    }
    return 0;
}

// Returns 2 when the run cannot be set up, 1 when a file cannot be written or not every candidate
// was judged, and 0 otherwise.
int RunGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
    engine::Debug::SetEcho(false);
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    // An existing folder is no error to create_directories, so the second test asks whether a
    // folder is really there.
    if (ec || !std::filesystem::is_directory(options.out)) {
        err << fmt::format("brimlo-levels generate: {} cannot be made: {}\n", options.out.string(), ec.message());
        return 2;
    }
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No more workers than candidates: 8 cores and 3 tries start 3.
    jobs = std::max(1, std::min(jobs, options.tries));
    const auto started = std::chrono::steady_clock::now();
    std::vector<WorkerProcess> workers(static_cast<std::size_t>(jobs));
    std::string error;
    for (int w = 0; w < jobs; ++w) {
        // A worker knows only what stands here, so an option that affects the judgement must be
        // passed on or the worker falls back to its default. The share goes as percentages: 0.25
        // is written as 25.
        std::vector<std::string> args = {options.self, "--generate-worker", std::to_string(w), std::to_string(jobs),
                                         "--seed", std::to_string(options.seed), "--share",
                                         fmt::format("{}-{}", options.shareLow * 100.0, options.shareHigh * 100.0),
                                         "--bounces", std::to_string(options.minBounces), "--tries", std::to_string(options.tries),
                                         "--auto-aim", fmt::format("{}", options.autoAimDegrees), "--step",
                                         fmt::format("{}", options.stepDegrees), "--frame-time", fmt::format("{}", options.frameSeconds)};
        if (!options.draft.theme.empty()) args.insert(args.end(), {"--theme", options.draft.theme});
        if (!LevelContentRoot().empty()) args.insert(args.end(), {"--content", LevelContentRoot().string()});
        // An empty list is passed by the word "bounce" instead of an empty argument.
        args.insert(args.end(), {"--mechanics", options.draft.mechanics.empty() ? "bounce" : MechanicList(options.draft.mechanics)});
        if (!SpawnWorker(args, workers[static_cast<std::size_t>(w)], error)) {
            err << "brimlo-levels generate: " << error << "\n";
            return 2;
        }
    }
    // While the workers draft, the shipped levels are swept for what they look like.
    const auto shipped = ShippedSignatures(options.frameSeconds);

    const bool terminal = isatty(STDERR_FILENO) == 1;
    std::map<std::string, int> reasons;
    std::vector<json> kept;
    int judged = 0;
    auto showProgress = [&](bool last) {
        // Off a terminal, a line now and then.
        if (!terminal && !last && judged % 100 != 0) return;
        const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60.0;
        std::string why;
        // The map sorts the reasons by name, so they keep their order from one progress line to
        // the next.
        for (const auto& [reason, n] : reasons) why += fmt::format(", {} {}", n, reason);
        err << fmt::format("{}generate: {} of {} tried, {} kept{} ({:.0f} tried a minute on {} workers) ", terminal ? "\r" : "",
                           judged, options.tries, kept.size(), why, minutes > 0 ? judged / minutes : 0.0, jobs)
            << (last || !terminal ? "\n" : "") << std::flush;
    };
    // Lines of different workers arrive in no fixed order, so nothing here may depend on which
    // comes first. A line that cannot be read is reported, and reading goes on.
    ReadWorkerLines(workers, [&](const WorkerProcess&, const std::string& line) {
        try {
            json j = json::parse(line);
            if (j.contains("failed")) {
                err << "brimlo-levels generate: a worker failed: " << j["failed"].get<std::string>() << "\n";
                return;
            }
            json c = j.at("candidate");
            ++judged;
            if (c.at("kept").get<bool>()) {
                // (f) its winning windows are not those of a shipped level.
                const Signature mine = SignatureFrom(c.at("signature"));
                auto same = std::find_if(shipped.begin(), shipped.end(), [&](const auto& s) { return s.second == mine; });
                if (same != shipped.end()) {
                    // Turned into an ordinary rejection, so the test below counts it under "same".
                    // The comparison is made here because only the parent has the shipped
                    // signatures.
                    c["kept"] = false;
                    c["reason"] = "same";
                    c["detail"] = "wins like " + same->first;
                }
            }
            if (c.at("kept").get<bool>())
                kept.push_back(c);
            else
                ++reasons[c.at("reason").get<std::string>()];
        } catch (const std::exception& e) {
            err << "brimlo-levels generate: a worker wrote a line that is not a report: " << e.what() << "\n";
        }
        showProgress(false);
    });
    const int failedWorkers = ReapWorkers(workers);
    showProgress(true);
    // Sorting by index undoes the order of arrival, so the same candidate of two alike survives
    // whatever the number of workers.
    std::sort(kept.begin(), kept.end(), [](const json& a, const json& b) { return a["index"].get<int>() < b["index"].get<int>(); });
    // Two candidates that win alike: the first is kept.
    std::vector<json> distinct;
    for (json& c : kept) {
        const Signature mine = SignatureFrom(c["signature"]);
        // Drops made here are not among the counted reasons, so the progress line may show more
        // kept than the closing line does.
        if (std::none_of(distinct.begin(), distinct.end(), [&](const json& d) { return SignatureFrom(d["signature"]) == mine; }))
            distinct.push_back(std::move(c));
    }
    json report = json::array();
    for (const json& c : distinct) {
        const int index = c["index"].get<int>();
        // The two files share their stem and folder; the preview finds the layout by swapping the
        // extension.
        const std::filesystem::path base = options.out / fmt::format("Candidate{}", index);
        if (!engine::WriteFileAtomically(base.string() + ".json", c["template"].get<std::string>(), error) ||
            !engine::WriteFileAtomically(base.string() + ".csv", c["layout"].get<std::string>(), error)) {
            err << "brimlo-levels generate: " << error << "\n";
            return 1;
        }
        json entry = c;
        // Template and layout now have files of their own, and "kept" is true of each entry left.
        entry.erase("template");
        entry.erase("layout");
        entry.erase("kept");
        report.push_back(entry);
        out << fmt::format("Candidate{:<5} {:<9} {:>6.2f}%  {} bounces  tip {:.1f} ({} bounces)  {}  {}\n", index,
                           c["theme"].get<std::string>(), c["share"].get<double>() * 100.0, c["fewestBounces"].get<int>(),
                           c["tipDegrees"].get<double>(), c["tipBounces"].get<int>(),
                           c["mechanics"].get<std::string>().empty() ? "walls" : c["mechanics"].get<std::string>(),
                           ToText(SignatureFrom(c["signature"])));
    }
    // Written last, when the files of each candidate it names are already in place.
    if (!engine::WriteFileAtomically(options.out / "candidates.json", report.dump(2) + "\n", error)) {
        err << "brimlo-levels generate: " << error << "\n";
        return 1;
    }
    out << fmt::format("{} of {} candidates kept in {}\n", distinct.size(), judged, options.out.string());
    // What was kept stays written even then; the exit code tells the caller that the run was
    // incomplete.
    if (failedWorkers != 0 || judged != options.tries) {
        err << fmt::format("brimlo-levels generate: {} of {} candidates judged; {} workers failed\n", judged, options.tries,
                           failedWorkers);
        return 1;
    }
    return 0;
}

}  // namespace brimlo
