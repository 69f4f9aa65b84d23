/*
 * Turns the program's arguments into a SimOptions, or into an error text and no options. Each
 * argument is offered first to game::ReadBootArgument, which gathers its values in a separate
 * BootOptions; what that reader does not know goes through the chain of comparisons here. Checks
 * that need two arguments or the file system wait until the loop is over, and only then are the
 * shared values moved into the result. Parsing stops at the first error and prints nothing, which
 * leaves the message and the usage text to the caller.
 */
#include "SimOptions.h"

#include "SimArgs.h"

#include "engine/core/ArgReader.h"
#include "game/app/BootArguments.h"

#include <fmt/format.h>

#include <limits>
#include <system_error>

namespace brimlo {

// The bounds and defaults in this text are written out by hand, so a change to kMinFrameTime,
// kMaxScreen, digestEvery or the like has to be repeated here.
const char* SimOptions::Usage() {
    return "usage: brimlo-sim [--data DIR] [--content DIR] [--seed N] [--frame-time S] [--remote FILE]\n"
           "                  [--offline] [--ads FILE] [--first-scene NAME] [--screen WxH] [--tour]\n"
           "                  [--record FILE | --replay FILE [--verify]] [--digest-every N]\n"
           "  Runs Brimlo without a window and answers one command per line on standard input with\n"
           "  one JSON line; `help` lists the commands.\n"
           "  --data DIR        the preference store and every other file (default: a temporary\n"
           "                    folder removed at exit)\n"
           "  --content DIR     the content folder\n"
           "  --seed N          seeds every random source (0 to 4294967295)\n"
           "  --frame-time S    seconds per frame, 0.001 to 1 (default 1/60)\n"
           "  --remote FILE     the file standing for the remote-configuration server (key -> value);\n"
           "                    a missing or malformed one is reported when fetched\n"
           "  --offline         the device reports no internet access\n"
           "  --ads FILE        how the simulated ad network behaves (JSON: seed, fill, loadSeconds,\n"
           "                    errorCode per ad kind); a missing or malformed one is reported\n"
           "  --first-scene NAME  the scene to start in (default Loading; Lobby skips the loading\n"
           "                    screen and its consent popup)\n"
           "  --screen WxH      the screen size in pixels, 64 to 4096 each (default 1080x1920)\n"
           "  --record FILE     records the session into FILE (a replay, JSON lines)\n"
           "  --replay FILE     plays a recorded session as fast as it can, printing a state digest\n"
           "                    every --digest-every frames (default 600) and at the end\n"
           "  --verify          with --replay: compares each digest with the recorded one and stops\n"
           "                    at the first frame that differs\n"
           "  --tour            walks the app states once and prints each step\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    game::BootOptions shared;
    for (engine::ArgReader r(args); !r.Done(); r.Next()) {
        const std::string a = r.Current();
        // A null result ends the parse with the text Value put in `error`, hence the bare returns
        // after each call.
        auto value = [&] { return r.Value(error); };
        // `continue` goes on to r.Next() in the for header, while `break` leaves only the switch
        // and falls into the comparisons below.
        switch (game::ReadBootArgument(r.Args(), r.Position(), shared, error)) {
        case game::BootArgument::Taken: continue;
        case game::BootArgument::Invalid: return std::nullopt;
        case game::BootArgument::Other: break;
        }
        if (a == "--tour") {
            o.tour = true;
        } else if (a == "--record" || a == "--replay") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // An empty path would still count as set in the optional, and the checks after the
            // loop test only whether a file was given.
            if (v->empty()) {
                error = a + " needs a file";
                return std::nullopt;
            }
            (a == "--record" ? o.recordFile : o.replayFile) = *v;
        } else if (a == "--verify") {
            o.verify = true;
        } else if (a == "--digest-every") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Zero is refused, so there is at least one frame between digests.
            const auto n = ParseWhole(*v, 1, 1'000'000);
            if (!n) {
                error = "--digest-every needs a whole number of frames from 1 to 1000000, not " + Quote(*v);
                return std::nullopt;
            }
            o.digestEvery = *n;
        } else if (a == "--first-scene") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--first-scene needs a scene name";
                return std::nullopt;
            }
            o.firstScene = *v;
        } else if (a == "--screen") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Splits at the first 'x': "1080x1920" gives 1080 and 1920. The npos tests matter
            // because x + 1 would wrap to 0, and a lone "1080" would then be read as both the
            // width and the height.
            const auto x = v->find('x');
            const auto w = x == std::string::npos ? std::nullopt : ParseWhole(v->substr(0, x), kMinScreen, kMaxScreen);
            const auto h = x == std::string::npos ? std::nullopt : ParseWhole(v->substr(x + 1), kMinScreen, kMaxScreen);
            if (!w || !h) {
                error = fmt::format("--screen needs WIDTHxHEIGHT in pixels, each from {} to {}, not {}", kMinScreen,
                                    kMaxScreen, Quote(*v));
                return std::nullopt;
            }
            o.screenWidth = static_cast<int>(*w);
            o.screenHeight = static_cast<int>(*h);
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (a == "--seed") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The upper bound is the largest 32-bit value, so the cast below loses nothing.
            const auto seed = ParseWhole(*v, 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed) {
                error = "--seed needs a whole number from 0 to 4294967295, not " + Quote(*v);
                return std::nullopt;
            }
            o.seed = static_cast<std::uint32_t>(*seed);
        } else if (a == "--frame-time") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto seconds = ParseFinite(*v, kMinFrameTime, kMaxFrameTime);
            if (!seconds) {
                error = fmt::format("--frame-time needs a number of seconds from {} to {}, not {}", kMinFrameTime,
                                    kMaxFrameTime, Quote(*v));
                return std::nullopt;
            }
            o.frameTime = *seconds;
        } else {
            // Reached only when neither the shared reader nor a comparison above knew the
            // argument.
            error = "unknown argument " + Quote(a);
            return std::nullopt;
        }
    }
    // An empty root means no folder was given and is left for the default. The error_code overload
    // does not throw: a path that cannot be examined counts as no folder.
    if (!shared.contentRoot.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(shared.contentRoot, ec)) {
            error = "--content " + Quote(shared.contentRoot.string()) + ": no such folder";
            return std::nullopt;
        }
    }
    // Tested after the loop because the two arguments may come in either order; the same goes for
    // --verify, which may stand before its --replay.
    if (o.recordFile && o.replayFile) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    if (o.verify && !o.replayFile) {
        error = "--verify needs --replay FILE";
        return std::nullopt;
    }
    o.dataDir = std::move(shared.dataDir);
    o.contentDir = std::move(shared.contentRoot);
    o.remoteFile = std::move(shared.remoteFile);
    o.adsFile = std::move(shared.adsFile);
    o.offline = shared.offline;
    return o;
}

}  // namespace brimlo
