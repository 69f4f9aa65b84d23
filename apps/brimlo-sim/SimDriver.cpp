/*
 * Runs the game without a window as a session driven by text: each command line gets one line of
 * JSON back. The constructor boots the app on a data folder and builds the frame loop and the play
 * driver for it; the destructor takes them down in reverse. Answer splits a line, finds its row in
 * the command table, checks the argument count, records the command if needed and turns exceptions
 * into refusals, so a failed command does not end the session. Console lines collect in a bounded
 * buffer until TakeLog empties it.
 */
#include "SimArgs.h"
#include "SimDriver.h"

#include "LineReader.h"
#include "SessionReplay.h"
#include "SimCommand.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "game/core/Services.h"

#include <random>

#include <fmt/format.h>

#include <algorithm>
#include <istream>
#include <ostream>

namespace brimlo {
namespace {

using json = nlohmann::ordered_json;

// A fixed set of characters, so splitting does not depend on the locale or on whether char is
// signed.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Blanks always separate words; there is no quoting. The line "  frames  3 " gives "frames" and
// "3".
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        // Blanks at the end of the line leave start at the end with nothing after it; the test
        // keeps that from becoming an empty token.
        if (i > start) tokens.emplace_back(line.substr(start, i - start));
    }
    return tokens;
}

const SimCommand* FindCommand(std::string_view name) {
    for (const SimCommand& c : SimCommandTable())
        if (c.name == name) return &c;
    return nullptr;
}

// Words the count for a refusal: 0 and 0 give "no arguments", 1 and 1 give "1 argument", 1 and 2
// give "1 to 2 arguments".
std::string Arity(const SimCommand& c) {
    if (c.minArgs == c.maxArgs)
        return c.maxArgs == 0 ? "no arguments" : fmt::format("{} argument{}", c.maxArgs, c.maxArgs == 1 ? "" : "s");
    return fmt::format("{} to {} arguments", c.minArgs, c.maxArgs);
}

std::filesystem::path WriteSide(const std::filesystem::path& folder, const char* name, const std::string& text) {
    const std::filesystem::path file = folder / name;
    std::string error;
    if (!engine::WriteFileAtomically(file, text, error)) throw SimError("replay: " + error);
    return file;
}

}  // namespace

SimDriver::SimDriver(SimOptions options) : options_(std::move(options)) {
    // Added before the boot so that its console lines are kept too. The lambda holds `this`, so
    // the sink has to be removed before the driver is gone, also when construction fails.
    sink_ = engine::Debug::AddSink([this](const engine::LogLine& line) {
        if (options_.maxLogLines == 0) return;
        std::string text = (line.level == engine::LogLevel::Error ? "error: " : "") + line.text;
        // Counts the string object as well as its text, so a flood of empty lines still reaches
        // the byte bound. If std::string takes 32 bytes, a line of 10 costs 42.
        const auto cost = [](const std::string& s) { return s.size() + sizeof(std::string); };
        logBytes_ += cost(text);
        log_.push_back(std::move(text));
        // The oldest lines go first, by count and by size; the newest line always stays.
        while (log_.size() > 1 && (log_.size() > options_.maxLogLines || logBytes_ > options_.maxLogBytes)) {
            logBytes_ -= cost(log_.front());
            log_.pop_front();
            ++dropped_;
        }
    });
    try {
        game::BootOptions boot;
        boot.contentRoot = options_.contentDir;
        boot.seed = options_.seed;
        boot.profile = game::ServiceProfile::Test;
        boot.remoteFile = options_.remoteFile;
        boot.offline = options_.offline;
        boot.adsFile = options_.adsFile;
        boot.firstScene = options_.firstScene;
        // A fetch's answer reaches the game at the first hand-off after it was asked for, however
        // fast the worker is: the frame it lands on is part of the session.
        boot.steadyHandOffs = true;
        boot.wallClockStartMs = options_.wallClockStartMs;
        // A recording has to state the time its session counts from, so the start is fixed here
        // when none was given.
        if (options_.recordFile && !boot.wallClockStartMs) boot.wallClockStartMs = engine::WallClock::SystemNowMs();
        if (options_.dataDir.empty()) {
            temp_ = std::make_unique<TempFolder>("brimlo-sim-");
            if (temp_->path().empty()) engine::Debug::LogError("brimlo-sim: no data folder: " + temp_->error());
            boot.dataDir = temp_->path();
        } else {
            boot.dataDir = options_.dataDir;
        }
        // Every session knows its seed, so that a recording of it can say which.
        if (!boot.seed) boot.seed = options_.seed = std::random_device{}();
        // These files must be in place before the App is built from the boot options. A replay
        // writes its starting store; any other session reads the existing one, because the boot
        // may change it.
        if (options_.replayFile && !boot.dataDir.empty()) {
            if (!options_.startStore.empty()) WriteStoreFile(boot.dataDir / game::App::STORE_FILE, options_.startStore);
            if (options_.remoteText) boot.remoteFile = WriteSide(boot.dataDir, "replay-remote.json", *options_.remoteText);
            if (options_.adsText) boot.adsFile = WriteSide(boot.dataDir, "replay-ads.json", *options_.adsText);
        } else if (!boot.dataDir.empty()) {
            bootStore_ = ReadStoreFile(boot.dataDir / game::App::STORE_FILE);
        }
        // Before the first scene: the UI fits itself to the screen when it wakes.
        engine::Input::SetScreenSize({static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)});
        app_ = std::make_unique<game::App>(std::move(boot));
        loop_ = std::make_unique<engine::HeadlessDriver>(options_.frameTime);
        finger_ = std::make_unique<game::PlayDriver>(*loop_);
        // The insets become edges: with a height of 1920, a top inset of 100 and a bottom inset of
        // 50, the vertical values are 50 and 1820.
        if (options_.safeTop > 0 || options_.safeBottom > 0)
            engine::Screen::SetSafeArea({{0.0f, static_cast<float>(options_.safeBottom)},
                                         {static_cast<float>(options_.screenWidth),
                                          static_cast<float>(options_.screenHeight - options_.safeTop)}});
        frameEndSystem_ = engine::PlayerLoop::AddSystem(engine::LoopPhase::EndOfFrame, 1000, [this] { OnFrameEnd(); });
        if (options_.recordFile) StartRecording(*options_.recordFile);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the callbacks that hold `this` are
        // removed here before the exception goes on.
        frameEndSystem_.Remove();
        app_.reset();
        engine::Debug::RemoveSink(sink_);
        throw;
    }
}

SimDriver::~SimDriver() {
    // A recording still running is written now. A failure is logged, since an exception leaving a
    // destructor would end the program.
    if (recorder_) {
        try {
            const auto [file, events] = StopRecording();
            (void)events;
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what());
        }
    }
    engine::Input::SetFedListener(nullptr, nullptr);
    // The frame callback goes first because it calls into this object, and finger_ goes before the
    // loop it was built on. The sink is removed last, so lines logged during the app's shutdown
    // still have a buffer.
    frameEndSystem_.Remove();
    finger_.reset();
    loop_.reset();
    app_.reset();
    engine::Debug::RemoveSink(sink_);
}

std::string SimDriver::Dump(const json& answer) {
    // The indent of -1 keeps the answer on one line. Invalid UTF-8, such as a character Quote cut
    // in half, is replaced instead of making dump throw.
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string SimDriver::Refusal(std::string_view error) {
    return Dump(json{{"ok", false}, {"error", std::string(error)}});
}

// Gives nothing for a blank line or a comment, and otherwise one JSON line, for success and
// refusal alike.
std::optional<std::string> SimDriver::Answer(std::string_view line) {
    std::string name;
    try {
        std::vector<std::string> tokens = Split(line);
        if (tokens.empty() || tokens.front().front() == '#') return std::nullopt;
        name = std::move(tokens.front());
        tokens.erase(tokens.begin());
        const SimCommand* command = FindCommand(name);
        if (!command) throw SimError(fmt::format("unknown command {}; `help` lists the commands", Quote(name)));
        // A boot that stopped answers every command that would need the game with its reason.
        if (app_ && !app_->bootError().empty() && name != "log" && name != "help" && name != "quit")
            throw SimError(app_->bootError());
        if (tokens.size() < command->minArgs || tokens.size() > command->maxArgs)
            throw SimError(fmt::format("{}: takes {} ({}), got {}", name, Arity(*command), command->Usage(),
                                       tokens.size()));
        // Recorded as the game takes it, whatever the answer: a refused command may still have acted.
        if (recorder_ && game::IsReplayCommand(name)) {
            // Put together before the run, because the tokens are moved into SimArgs and the
            // command may advance the frame count it is recorded under.
            std::string text = name;
            for (const std::string& t : tokens) text += " " + t;
            recorder_->Add(engine::Time::frameCount(), {game::ReplayEvent::Kind::Command, 0, 0, 0, std::move(text)});
        }
        // Starting with ok puts that field first. If the handler throws, its half-filled answer is
        // dropped and the refusal is built afresh.
        json answer{{"ok", true}};
        command->run(*this, SimArgs(name, std::move(tokens)), answer);
        // SimError is caught ahead of std::exception, its base, so its message goes out as
        // written, without the "failed" prefix.
        return Dump(answer);
    } catch (const SimError& e) {
        return Refusal(e.what());
    } catch (const std::exception& e) {
        return Refusal(fmt::format("{}: failed: {}", Quote(name), e.what()));
    } catch (...) {
        return Refusal(fmt::format("{}: failed", Quote(name)));
    }
}

std::string SimDriver::RefuseLongLine() const {
    return Refusal(fmt::format("line refused: longer than {} bytes", options_.maxLineBytes));
}

void SimDriver::RunFrames(std::int64_t frames) {
    // Guards every caller, including those that have not checked the count, and comes before the
    // narrowing to int.
    if (frames < 0 || frames > options_.maxFrames)
        throw SimError(fmt::format("{} frames is more than the {} one command may run", frames, options_.maxFrames));
    loop_->Frames(static_cast<int>(frames));
}

std::vector<std::string> SimDriver::TakeLog(std::size_t& dropped) {
    // Moves the lines out; the byte total and the dropped count are reset with them, since both
    // describe the buffer being emptied.
    std::vector<std::string> lines(std::make_move_iterator(log_.begin()), std::make_move_iterator(log_.end()));
    log_.clear();
    logBytes_ = 0;
    dropped = dropped_;
    dropped_ = 0;
    return lines;
}

void SimDriver::Run(std::istream& in, std::ostream& out) {
    LineReader reader(in, options_.maxLineBytes);
    std::string line;
    while (!quit_) {
        const LineReader::Result read = reader.Next(line);
        if (read == LineReader::Result::End) break;
        if (read == LineReader::Result::TooLong) {
            out << RefuseLongLine() << '\n';
        } else if (auto answer = Answer(line)) {
            out << *answer << '\n';
        } else {
            // Skips the flush, as nothing was written. Answers are flushed one by one so that a
            // program on the other end of a pipe can wait for each before sending more.
            continue;
        }
        out.flush();
    }
}

void SimDriver::Tour(std::ostream& out) {
    struct Step {
        const char* line;
        bool refusedOnPurpose;  // shows that the app machine turns away a trigger it does not permit
    };
    // The order matters: a frame runs before the popup is looked for, and the lobby is awaited
    // before the first trigger is fired.
    static const Step kScript[] = {
        {"frames 1", false},           {"state", false},
        {"consent agree", false},      {"until app=LobbyHome 20", false},
        {"state", false},              {"fire app GoShopping", false},
        {"fire app BackToLobbyHome", false}, {"fire app SelectMap", false},
        {"fire app BackToLobbyHome", false}, {"fire app Play", false},
        {"fire app Pause", false},     {"fire app UnPause", false},
        {"fire app BackToLobbyHome", false}, {"fire app Play", false},
        {"fire app Play", true},       {"state", false},
    };
    out << "brimlo-sim --tour: the game without a window, walking the app states once: each command, its answer"
           " and the console lines it caused\n";
    static constexpr std::string_view kError = "error: ";
    for (const Step& step : kScript) {
        const std::string_view line = step.line;
        out << "> " << line << (step.refusedOnPurpose ? "   (not permitted in Playing: the machine refuses it)" : "")
            << "\n"
            << Answer(line).value_or("") << "\n";
        std::size_t dropped = 0;
        for (const std::string& l : TakeLog(dropped)) {
            // The refusal asked for is what the step shows, not a fault of the run.
            if (step.refusedOnPurpose && std::string_view(l).starts_with(kError))
                out << "  refused, as expected: " << std::string_view(l).substr(kError.size()) << "\n";
            else
                out << "  " << l << "\n";
        }
        if (line.starts_with("fire ")) {
            // Parsing without exceptions gives a value that is not an object on failure, and the
            // names then read "none".
            const auto state = nlohmann::json::parse(Answer("state").value_or("{}"), nullptr, false);
            const auto name = [&](const char* key) {
                return state.is_object() && state.contains(key) && state[key].is_string() ? state[key].get<std::string>()
                                                                                          : std::string("none");
            };
            out << "  app: " << name("app") << " (from " << name("appPrevious") << ")\n";
        }
        // One more frame follows each step, on top of those the script asks for.
        loop_->Frame();
    }
}

}  // namespace brimlo
