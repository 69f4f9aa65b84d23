// brimlo-levels: plays every level of the game headless to prove it winnable (`check`), or draws
// one with its tip path (`preview`).
#include "LevelBoot.h"
#include "LevelCheck.h"
#include "LevelCurve.h"
#include "LevelGenerate.h"
#include "LevelPreview.h"
#include "LevelSearch.h"
#include "engine/core/ArgReader.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Goes to standard output with exit code 0 when help is asked for, and through Usage to standard
// error with 2 when the command line is wrong. The commands and limits it lists are written out by
// hand, so a change to the parsing below has to be made here too.
constexpr const char* kUsage =
    "usage: brimlo-levels [--content DIR] COMMAND ...\n"
    "       brimlo-levels check [--json] [--falling] [--step DEGREES] [--jobs N] [--frame-time S] [LEVEL...]\n"
    "       brimlo-levels preview [--own] LEVEL|DIR/Candidate<N>.json PNG\n"
    "       brimlo-levels sheet [--columns N] [--candidates DIR] PNG\n"
    "       brimlo-levels curve [FILE]\n"
    "       brimlo-levels search [--step DEGREES] [--own] LEVEL\n"
    "       brimlo-levels generate [--seed N] [--theme THEME] [--share PERCENT | --share LOW-HIGH]\n"
    "                              [--mechanics bounce,laser,saw,pipe,plate,goal] [--bounces N] [--tries N]\n"
    "                              [--auto-aim DEGREES] [--jobs N] [--step DEGREES] [--out DIR]\n"
    "--content DIR plays the levels of another content folder (default: the build's own).\n"
    "LEVEL is a map name (Map_03), its order (3) or its level template (Levels/LevelController3).\n"
    "check plays each level at every aim angle of the sweep (0.1 degree steps by default) and along\n"
    "its tip line, and fails when a level has no winning throw or its tip line does not win; --falling\n"
    "also fails when a level, as a new player meets it, wins more often than the level before.\n"
    "search sweeps one level with and without its auto-aim, lists its winning windows and bounces, and\n"
    "proposes where its tip target goes for the intended throw (--own: with its theme owned).\n"
    "preview draws a level with its tip path; sheet draws every level so, in play order, with its number.\n"
    "curve prints the difficulty curve of a check --json report (FILE, or standard input).\n"
    "generate drafts --tries levels from the seed (candidates 0 to N-1, the same whatever --jobs) and keeps\n"
    "those that load, can be won, have a tip line that wins at every physics phase and delay over a plate's\n"
    "cycle, win within the share (percent of throws; one figure means within a tenth of it), need at least\n"
    "--bounces bounces (default 1) and do not win like a shipped level; they are written to --out (default\n"
    "candidates/) as Candidate<N>.json and .csv with candidates.json. preview and sheet show them:\n"
    "preview DIR/Candidate<N>.json PNG, sheet --candidates DIR PNG.\n";

// The number `text` stands for into `out`, when it is one within [low, high].
bool Number(const std::string& text, double low, double high, double& out) {
    // On failure out keeps what it had, so a caller must look at the result before using the
    // number.
    const auto v = engine::ParseFinite(text, low, high);
    if (v) out = *v;
    return v.has_value();
}

// Returns the exit code so that main can report and leave in one statement. 2 marks a bad command
// line, while an exception caught in main gives 1.
int Usage(const std::string& problem) {
    std::cerr << "brimlo-levels: " << problem << "\n" << kUsage;
    return 2;
}

// Reads the options of generate into g, beginning at args[first]. A non-null workerFirst means the
// worker form, where two numbers come before the options; workerStride is written only then. On
// false, problem holds the message and g may already hold the options read before the bad one.
bool ParseGenerate(const std::vector<std::string>& args, std::size_t first, brimlo::GenerateOptions& g, int* workerFirst,
                   int* workerStride, std::string& problem) {
    std::size_t i = first;
    if (workerFirst) {
        double a = 0, b = 0;
        if (args.size() < first + 2 || !Number(args[first], 0, 1e6, a) || !Number(args[first + 1], 1, 256, b)) {
            problem = "a generate worker takes FIRST STRIDE";
            return false;
        }
        *workerFirst = static_cast<int>(a);
        *workerStride = static_cast<int>(b);
        i += 2;
    }
    for (engine::ArgReader r(args, i); !r.Done(); r.Next()) {
        const std::string& a = r.Current();
        double value = 0;
        // Both helpers take the option's value through r.Value(), and a null from it counts as a
        // missing value. The second also checks the range and fills value, which is read only
        // after it has returned true.
        auto text = [&] { return r.Value(); };
        auto next = [&](double low, double high) {
            const std::string* v = r.Value();
            return v && Number(*v, low, high, value);
        };
        if (a == "--seed") {
            // A double holds every whole number up to 2^53 exactly, so the largest seed here
            // passes through unchanged, and the floor test turns away 1.5. The assignment is done
            // before the comma operator yields false, so a return of this form sets problem and
            // fails in one statement.
            if (!next(0, 4294967295.0) || value != std::floor(value)) return problem = "--seed takes a whole number from 0 to 4294967295", false;
            g.seed = static_cast<std::uint64_t>(value);
        } else if (a == "--theme") {
            const std::string* t = text();
            if (!t || (*t != "Toilet" && *t != "Football" && *t != "Captain" && *t != "Dog"))
                return problem = "--theme takes Toilet, Football, Captain or Dog", false;
            g.draft.theme = *t;
        } else if (a == "--share") {
            const std::string* t = text();
            double low = 0, high = 0;
            // A dash makes a range only after the first character, so a leading minus goes to
            // Number as part of one figure and is refused for being below 0. 1.5-2.5 gives shares
            // of 0.015 to 0.025.
            const auto dash = t ? t->find('-') : std::string::npos;
            bool ok = t != nullptr;
            if (ok && dash != std::string::npos && dash > 0) {
                ok = Number(t->substr(0, dash), 0, 100, low) && Number(t->substr(dash + 1), 0, 100, high) && low <= high;
            } else if (ok) {
                ok = Number(*t, 0, 100, low);
                // high is taken before low is scaled down, since both start from the same figure:
                // 2.5 becomes 2.25 to 2.75, stored as 0.0225 to 0.0275. With the two lines
                // swapped, high would come out as 2.475.
                high = low * 1.1;
                low *= 0.9;
            }
            if (!ok) return problem = "--share takes a percentage (2.5) or a range (1.5-2.5) from 0 to 100", false;
            g.shareLow = low / 100.0;
            g.shareHigh = high / 100.0;
        } else if (a == "--mechanics") {
            const std::string* t = text();
            if (!t) return problem = "--mechanics takes a list such as bounce,saw,laser", false;
            // The list replaces whatever was there, including one from an earlier --mechanics.
            // bounce is accepted but adds nothing, so a list of bounce alone leaves it empty.
            g.draft.mechanics.clear();
            std::size_t at = 0;
            while (at <= t->size()) {
                // find gives npos after the last comma, and min turns that into the text's end.
                // For saw,laser the variable comma is 3 and then 9, so laser is read up to the
                // end, and at becomes 10, past the size of 9, which ends the loop.
                const std::size_t comma = std::min(t->find(',', at), t->size());
                const std::string name = t->substr(at, comma - at);
                at = comma + 1;
                if (name == "bounce" || name == "bounces") continue;
                const auto m = brimlo::MechanicNamed(name);
                if (!m) return problem = "--mechanics: '" + name + "' is not one of bounce, laser, saw, pipe, plate, goal", false;
                g.draft.mechanics.push_back(*m);
            }
        } else if (a == "--bounces") {
            if (!next(0, 10) || value != std::floor(value)) return problem = "--bounces takes a whole number from 0 to 10", false;
            g.minBounces = static_cast<int>(value);
        } else if (a == "--tries") {
            if (!next(1, 1000000) || value != std::floor(value)) return problem = "--tries takes a count from 1 to 1000000", false;
            g.tries = static_cast<int>(value);
        } else if (a == "--auto-aim") {
            if (!next(-1, 45)) return problem = "--auto-aim takes degrees from -1 (none) to 45", false;
            g.autoAimDegrees = value;
        } else if (a == "--jobs") {
            if (!next(1, 256)) return problem = "--jobs takes a count from 1 to 256", false;
            g.jobs = static_cast<int>(value);
        } else if (a == "--step") {
            if (!next(0.01, 1.0)) return problem = "--step takes degrees from 0.01 to 1", false;
            g.stepDegrees = value;
        } else if (a == "--frame-time") {
            if (!next(0.001, 0.1)) return problem = "--frame-time takes seconds from 0.001 to 0.1", false;
            g.frameSeconds = value;
        } else if (a == "--out") {
            const std::string* t = text();
            if (!t || t->empty()) return problem = "--out takes a folder", false;
            g.out = *t;
        } else {
            return problem = "unknown option '" + a + "'", false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the first use of the streams, as the effect of a later change is up to
    // the implementation. From here on C stdio and the iostreams no longer keep a common order.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // --content DIR, before or after the command, as the game and the driver take it.
    for (std::size_t i = 0; i < args.size();) {
        // A found pair is erased and i stays where it is, because the next word has moved into its
        // place; the last --content given wins. The commands below then count their words without
        // it, so check 3 --content DIR reads as check 3.
        if (args[i] != "--content") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) return Usage("--content needs a folder");
        std::error_code ec;
        if (!std::filesystem::is_directory(args[i + 1], ec)) return Usage("--content: '" + args[i + 1] + "' is not a folder");
        brimlo::LevelContentRoot() = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    // Tested after --content is gone, since that pair alone leaves nothing, and before args[0] is
    // read.
    if (args.empty()) return Usage("say what to do");
    if (args[0] == "--help" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    brimlo::CheckOptions options;
    options.self = argv[0];
    const std::string mode = args[0];
    bool worker = mode == "--worker";
    if (mode == "preview") {
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // --own is seen only right after the command. Once it is removed exactly two words must
        // remain, the level and then the PNG path.
        const bool own = !rest.empty() && rest.front() == "--own";
        if (own) rest.erase(rest.begin());
        if (rest.size() != 2) return Usage("preview takes a level and a PNG path");
        return brimlo::RunPreview(rest[0], own, rest[1], std::cerr);
    }
    if (mode == "generate" || mode == "--generate-worker") {
        brimlo::GenerateOptions g;
        g.self = argv[0];
        std::string problem;
        int first = 0, stride = 1;
        const bool isWorker = mode == "--generate-worker";
        // A null pointer tells ParseGenerate that no numbers lead the options; first and stride
        // then keep 0 and 1.
        if (!ParseGenerate(args, 1, g, isWorker ? &first : nullptr, &stride, problem)) return Usage(problem);
        try {
            return isWorker ? brimlo::RunGenerateWorker(g, first, stride, std::cout) : brimlo::RunGenerate(g, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "brimlo-levels: " << e.what() << "\n";
            return 1;
        }
    }
    if (mode == "curve") {
        if (args.size() > 2) return Usage("curve takes at most one report file");
        return brimlo::RunCurve(args.size() == 2 ? args[1] : std::string(), std::cin, std::cout, std::cerr);
    }
    if (mode == "sheet") {
        double columns = 8;
        std::string candidates;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // Options must come before the path, and three words must remain for an option, its value
        // and the PNG path. With --columns 4 out.png one pair is removed and one word is left;
        // with --columns out.png the loop does not run and the size test below refuses the two
        // words.
        while (rest.size() >= 3 && (rest[0] == "--columns" || rest[0] == "--candidates")) {
            if (rest[0] == "--columns" && (!Number(rest[1], 1, 64, columns) || columns != std::floor(columns)))
                return Usage("--columns takes a whole number from 1 to 64");
            if (rest[0] == "--candidates") candidates = rest[1];
            rest.erase(rest.begin(), rest.begin() + 2);
        }
        if (rest.size() != 1) return Usage("sheet takes a PNG path");
        return brimlo::RunSheet(rest[0], static_cast<int>(columns), candidates, std::cout, std::cerr);
    }
    if (mode == "search") {
        brimlo::SearchOptions search;
        // Reading starts at 1 to pass over the command. Known options are matched first, then
        // another word with a leading dash is refused, so what is left is the level; a second one
        // is an error.
        for (engine::ArgReader r(args, 1); !r.Done(); r.Next()) {
            const std::string& a = r.Current();
            double value = 0;
            if (a == "--own") {
                search.ownTheme = true;
            } else if (a == "--step") {
                const std::string* v = r.Value();
                if (!v || !Number(*v, 0.01, 45.0, value)) return Usage("--step takes degrees from 0.01 to 45");
                search.stepDegrees = value;
            } else if (!a.empty() && a[0] == '-') {
                return Usage("unknown option '" + a + "'");
            } else if (search.level.empty()) {
                search.level = a;
            } else {
                return Usage("search takes one level");
            }
        }
        if (search.level.empty()) return Usage("search takes a level");
        try {
            return brimlo::RunSearch(search, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "brimlo-levels: " << e.what() << "\n";
            return 1;
        }
    }
    // The other commands have returned by now, so what follows parses for check and for --worker
    // alone.
    if (mode != "check" && !worker) return Usage("unknown command '" + mode + "'");
    std::vector<std::string> rest;
    for (engine::ArgReader r(args, 1); !r.Done(); r.Next()) {
        const std::string& a = r.Current();
        double value = 0;
        auto next = [&](double low, double high) {
            const std::string* v = r.Value();
            return v && Number(*v, low, high, value);
        };
        if (a == "--json") {
            options.json = true;
        } else if (a == "--falling") {
            options.falling = true;
        } else if (a == "--step") {
            if (!next(0.01, 45.0)) return Usage("--step takes degrees from 0.01 to 45");
            options.stepDegrees = value;
        } else if (a == "--jobs") {
            if (!next(1, 256)) return Usage("--jobs takes a count from 1 to 256");
            options.jobs = static_cast<int>(value);
        } else if (a == "--frame-time") {
            if (!next(0.001, 0.1)) return Usage("--frame-time takes seconds from 0.001 to 0.1");
            options.frameSeconds = value;
        } else if (a == "--help") {
            // --help acts when the loop reaches it, so a bad option before it still ends in the
            // usage error.
            std::cout << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option '" + a + "'");
        } else {
            rest.push_back(a);
        }
    }
    try {
        // Both branches run inside the try so that a standard exception becomes a message and exit
        // code 1; a malformed worker argument still returns 2.
        if (worker) {
            std::vector<brimlo::SweepRequest> requests;
            for (const std::string& r : rest) {
                // 3:own becomes order 3 with the flag true, and 3:fresh order 3 with it false. The
                // colon is tested first because substr would otherwise take the whole word as the
                // number, and then a plain 3 would pass.
                const auto colon = r.find(':');
                double order = 0;
                if (colon == std::string::npos || !Number(r.substr(0, colon), 1, 1e6, order))
                    return Usage("a worker takes ORDER:own or ORDER:fresh");
                requests.push_back({static_cast<int>(order), r.substr(colon + 1) == "own", options.stepDegrees, 8.0});
            }
            return brimlo::RunWorker(requests, options.frameSeconds, std::cout);
        }
        options.levels = rest;
        return brimlo::RunCheck(options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "brimlo-levels: " << e.what() << "\n";
        return 1;
    }
}
