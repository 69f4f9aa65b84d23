// brimlo-levels: plays every level of the game headless to prove it winnable (`check`), or draws
// one with its tip path (`preview`).
#include "LevelBoot.h"
#include "LevelCheck.h"
#include "LevelCurve.h"
#include "LevelPreview.h"
#include "LevelSearch.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: brimlo-levels [--content DIR] COMMAND ...\n"
    "       brimlo-levels check [--json] [--step DEGREES] [--jobs N] [--frame-time S] [LEVEL...]\n"
    "       brimlo-levels preview [--own] LEVEL PNG\n"
    "       brimlo-levels sheet [--columns N] PNG\n"
    "       brimlo-levels curve [FILE]\n"
    "       brimlo-levels search [--step DEGREES] [--own] LEVEL\n"
    "--content DIR plays the levels of another content folder (default: the build's own).\n"
    "LEVEL is a map name (Map_03), its order (3) or its level template (Levels/LevelController3).\n"
    "check plays each level at every aim angle of the sweep (0.1 degree steps by default) and along\n"
    "its tip line, and fails when a level has no winning throw or its tip line does not win.\n"
    "search sweeps one level with and without its auto-aim, lists its winning windows and bounces, and\n"
    "proposes where its tip target goes for the intended throw (--own: with its theme owned).\n"
    "preview draws a level with its tip path; sheet draws every level so, in play order, with its number.\n"
    "curve prints the difficulty curve of a check --json report (FILE, or standard input).\n";

bool Number(const std::string& text, double low, double high, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
}

int Usage(const std::string& problem) {
    std::cerr << "brimlo-levels: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // --content DIR, before or after the command, as the game and the driver take it.
    for (std::size_t i = 0; i < args.size();) {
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
    if (args.empty()) return Usage("say what to do");
    brimlo::CheckOptions options;
    options.self = argv[0];
    const std::string mode = args[0];
    bool worker = mode == "--worker";
    if (mode == "preview") {
        std::vector<std::string> rest(args.begin() + 1, args.end());
        const bool own = !rest.empty() && rest.front() == "--own";
        if (own) rest.erase(rest.begin());
        if (rest.size() != 2) return Usage("preview takes a level and a PNG path");
        return brimlo::RunPreview(rest[0], own, rest[1], std::cerr);
    }
    if (mode == "curve") {
        if (args.size() > 2) return Usage("curve takes at most one report file");
        return brimlo::RunCurve(args.size() == 2 ? args[1] : std::string(), std::cin, std::cout, std::cerr);
    }
    if (mode == "sheet") {
        double columns = 8;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        if (rest.size() == 3 && rest[0] == "--columns") {
            if (!Number(rest[1], 1, 64, columns) || columns != std::floor(columns))
                return Usage("--columns takes a whole number from 1 to 64");
            rest.erase(rest.begin(), rest.begin() + 2);
        }
        if (rest.size() != 1) return Usage("sheet takes a PNG path");
        return brimlo::RunSheet(rest[0], static_cast<int>(columns), std::cout, std::cerr);
    }
    if (mode == "search") {
        brimlo::SearchOptions search;
        for (std::size_t i = 1; i < args.size(); ++i) {
            double value = 0;
            if (args[i] == "--own") {
                search.ownTheme = true;
            } else if (args[i] == "--step") {
                if (i + 1 >= args.size() || !Number(args[++i], 0.01, 45.0, value))
                    return Usage("--step takes degrees from 0.01 to 45");
                search.stepDegrees = value;
            } else if (!args[i].empty() && args[i][0] == '-') {
                return Usage("unknown option '" + args[i] + "'");
            } else if (search.level.empty()) {
                search.level = args[i];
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
    if (mode != "check" && !worker) return Usage("unknown command '" + mode + "'");
    std::vector<std::string> rest;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        double value = 0;
        auto next = [&](double low, double high) {
            return i + 1 < args.size() && Number(args[++i], low, high, value);
        };
        if (a == "--json") {
            options.json = true;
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
            std::cout << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option '" + a + "'");
        } else {
            rest.push_back(a);
        }
    }
    try {
        if (worker) {
            std::vector<brimlo::SweepRequest> requests;
            for (const std::string& r : rest) {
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
