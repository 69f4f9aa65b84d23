// Recorded sessions: what the driver records plays back to the same states, a replay that went
// another way is caught at its frame, and a file that cannot be played as recorded is refused.
#include "SessionReplay.h"
#include "support/apps/SimFixture.h"

#include "engine/core/PlayerLoop.h"
#include "engine/core/WallClock.h"
#include "engine/standins/EventStore.h"
#include "engine/standins/EventStoreReader.h"
#include "game/replay/ReplayFile.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace brimlo::test {
namespace {

using json = nlohmann::ordered_json;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines joined, with the end line's check made to fit them again (as a re-recording would).
std::string Sealed(std::vector<std::string> lines) {
    std::string body;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) body += lines[i] + "\n";
    json end = json::parse(lines.back());
    end["check"] = game::ReplayFile::LineCheck(body);
    return body + end.dump() + "\n";
}

class SimReplayTest : public SimFixture {
protected:
    std::filesystem::path Record(const std::string& input, const std::string& name = "session.jsonl") {
        const std::filesystem::path file = folder / name;
        options.recordFile = file;
        options.seed = 11;
        options.digestEvery = 60;
        Run(input);
        EXPECT_TRUE(Ask("record stop").value("ok", false));
        sim.reset();
        options.recordFile.reset();
        return file;
    }
    // Plays the file; the exit code, and what it printed.
    int Play(const std::filesystem::path& file, std::string& out, std::string& err, bool verify = true) {
        SimOptions o;
        o.replayFile = file;
        o.verify = verify;
        std::ostringstream o1, o2;
        const int code = PlayReplayFile(o, o1, o2);
        out = o1.str();
        err = o2.str();
        return code;
    }
};

const char* const kWinThenLose =
    "frames 1\nfire app Play\nuntil play=Aiming 5\nframes 30\nthrow 22\nuntil play=Won 10\nwait 1.3\n"
    "tap EndGamePanel.NextButton\nthrow 80\nuntil play=Lost 10\nwait 1.3\npause\nframes 5\nresume\nretry\nframes 20\n";

TEST_F(SimReplayTest, ARecordedSessionReplaysToTheSameStatesAtEveryDigest) {
    const std::filesystem::path file = Record(kWinThenLose);
    const std::optional<game::Replay> replay = [&] {
        std::string error;
        auto r = game::ReplayFile::Load(file, error);
        EXPECT_TRUE(r) << error;
        return r;
    }();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->header.seed, 11u);
    EXPECT_GE(replay->digests.size(), 5u);
    // The pointer's own events and the commands that act on the game directly.
    std::vector<std::string> kinds;
    for (const auto& f : replay->frames)
        for (const auto& e : f.events) kinds.push_back(e.kind == game::ReplayEvent::Kind::Command ? e.command : "pointer");
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "tap EndGamePanel.NextButton"), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "pause"), kinds.end());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "pointer"), 6);  // two throws: down, move, up
    EXPECT_EQ(replay->endState["play"], "Aiming");
    EXPECT_EQ(replay->endState["store"]["UNLOCKED_LEVELS"], 3);

    std::string out, err;
    EXPECT_EQ(Play(file, out, err), 0) << out << err;
    EXPECT_NE(out.find("\"same\":true,\"digests\":" + std::to_string(replay->digests.size())), std::string::npos) << out;
    // Without --verify it prints the digests it took and the end.
    EXPECT_EQ(Play(file, out, err, false), 0) << err;
    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), replay->digests.size() + 1);
    EXPECT_EQ(json::parse(lines.back())["digest"], replay->endState);
}

TEST_F(SimReplayTest, AReplayThatGoesAnotherWayStopsAtTheFirstFrameThatDiffers) {
    const std::filesystem::path file = Record(kWinThenLose);
    // The first throw aimed elsewhere: the roll flies another way from there on.
    std::vector<std::string> lines = Lines(ReadFile(file));
    std::int64_t moved = -1;
    for (std::string& line : lines) {
        json j = json::parse(line);
        if (!j.contains("e") || j["e"][0][0] != "move") continue;
        j["e"][0][1] = j["e"][0][1].get<double>() - 200.0;
        moved = j["f"];
        line = j.dump();
        break;
    }
    ASSERT_GE(moved, 0);
    WriteFile(file, Sealed(lines));
    std::string out, err;
    EXPECT_EQ(Play(file, out, err), 1) << out << err;
    // It stops at the first digest after the change, naming the frame, with both states side by side.
    const std::int64_t first = (moved / 60 + 1) * 60;
    EXPECT_NE(out.find("\"error\":\"frame " + std::to_string(first) + ": the state differs"), std::string::npos) << out;
    EXPECT_NE(out.find("recorded"), std::string::npos);
    EXPECT_NE(out.find("roll.position: recorded"), std::string::npos) << out;
    EXPECT_EQ(out.find("frame " + std::to_string(first + 60)), std::string::npos) << "goes on past the difference";
}

// The window records its pause and focus as events of their own (the driver's are commands): a file
// with them reads back as written, and the headless replay plays them where the driver's were. Away
// and back mid-flight brings an app-open ad over the roll, so a return that is not played shows.
TEST_F(SimReplayTest, TheWindowsPauseAndFocusEventsReadBackAndPlayHeadless) {
    options.firstScene = "Loading";  // the ads come with the loading scene
    const std::filesystem::path file = Record(
        "frames 1\nconsent agree\nwait 5.6\nad close\nwait 1\nfire app Play\nuntil play=Aiming 5\nframes 2\n"
        "throw 8\nframes 12\npause\nresume\nframes 1\nwait 2\nad close\nframes 100\n");
    const std::vector<std::string> lines = Lines(ReadFile(file));
    // The driver's pause is focus lost then paused; its resume, resumed then focus back.
    auto asWindow = [&](bool keepResume) {
        std::vector<std::string> out = lines;
        int replaced = 0;
        for (std::string& line : out) {
            json j = json::parse(line);
            if (!j.contains("e")) continue;
            json events = json::array();
            for (const json& e : j["e"]) {
                if (e == json::array({"do", "pause"})) {
                    events.push_back(json::array({"focus", 0}));
                    events.push_back(json::array({"pause", 1}));
                    ++replaced;
                } else if (e == json::array({"do", "resume"})) {
                    if (keepResume) events.push_back(json::array({"pause", 0}));
                    events.push_back(json::array({"focus", 1}));
                    ++replaced;
                } else {
                    events.push_back(e);
                }
            }
            j["e"] = events;
            line = j.dump();
        }
        EXPECT_EQ(replaced, 2);
        return Sealed(out);
    };
    const std::string text = asWindow(true);
    std::string error;
    const std::optional<game::Replay> replay = game::ReplayFile::Parse(text, error);
    ASSERT_TRUE(replay) << error;
    std::vector<std::pair<game::ReplayEvent::Kind, bool>> window;
    for (const auto& fr : replay->frames)
        for (const auto& e : fr.events)
            if (e.kind == game::ReplayEvent::Kind::Pause || e.kind == game::ReplayEvent::Kind::Focus) window.emplace_back(e.kind, e.on);
    using K = game::ReplayEvent::Kind;
    EXPECT_EQ(window, (std::vector<std::pair<K, bool>>{{K::Focus, false}, {K::Pause, true}, {K::Pause, false}, {K::Focus, true}}));
    EXPECT_EQ(game::ReplayFile::Serialize(*replay), text);

    std::string out, err;
    WriteFile(file, text);
    EXPECT_EQ(Play(file, out, err), 0) << out << err;
    // Without the return from the background there is no app-open ad: the replay goes another way.
    WriteFile(file, asWindow(false));
    EXPECT_EQ(Play(file, out, err), 1) << out << err;
}

// The driver's window command feeds what the window feeds, so the recording carries the window's
// own events (not driver commands), and the window could play it; a word it does not know is refused.
TEST_F(SimReplayTest, TheDriversWindowEventsAreRecordedAsTheWindowsOwn) {
    options.firstScene = "Loading";
    const std::vector<nlohmann::json> answers = Run("frames 1\nconsent agree\nwait 5.6\nad close\nwait 1\nwindow blur\n"
                                          "window minimise\nwindow sideways\nwindow restore\nwindow focus\nframes 2\n");
    ASSERT_EQ(answers.size(), 11u);
    EXPECT_EQ(answers[6].value("paused", false), true);
    EXPECT_EQ(Error(answers[7]), "window: 'sideways' is not minimise, restore, blur or focus");
    EXPECT_EQ(answers[9].value("focused", false), true);
    // Coming back with the ad loaded brings it up.
    EXPECT_EQ(Ask("state")["ad"], (nlohmann::json{{"kind", "app_open"}, {"placement", ""}}));
    sim.reset();
    options.recordFile = folder / "window.jsonl";
    options.seed = 11;
    Run("frames 1\nconsent agree\nwait 5.6\nad close\nwait 1\nwindow blur\nwindow minimise\nwindow restore\n"
        "window focus\nframes 30\nad close\nframes 10\n");
    EXPECT_TRUE(Ask("record stop").value("ok", false));
    sim.reset();
    std::string error;
    const std::optional<game::Replay> replay = game::ReplayFile::Load(folder / "window.jsonl", error);
    ASSERT_TRUE(replay) << error;
    std::vector<std::string> window;
    for (const auto& fr : replay->frames)
        for (const auto& e : fr.events) {
            if (e.kind == game::ReplayEvent::Kind::Pause || e.kind == game::ReplayEvent::Kind::Focus)
                window.push_back(std::string(e.kind == game::ReplayEvent::Kind::Pause ? "pause" : "focus") + (e.on ? "=1" : "=0"));
            else if (e.kind == game::ReplayEvent::Kind::Command) {
                EXPECT_EQ(e.command.rfind("window", 0), std::string::npos) << "recorded as a command: " << e.command;
            }
        }
    EXPECT_EQ(window, (std::vector<std::string>{"focus=0", "pause=1", "pause=0", "focus=1"}));
    std::string out, err;
    EXPECT_EQ(Play(folder / "window.jsonl", out, err), 0) << out << err;
}

TEST_F(SimReplayTest, ASessionResumedOnTheStoreOfAnEarlierOneReplaysFromThatStore) {
    // The first session ends in the middle of a level; the second starts from what it stored.
    Record("frames 1\nfire app Play\nuntil play=Aiming 5\nthrow 22\nuntil play=Won 10\nframes 3\n", "first.jsonl");
    const std::filesystem::path second = Record("frames 1\nfire app Play\nuntil play=Aiming 5\nframes 10\n", "second.jsonl");
    std::string error;
    const auto replay = game::ReplayFile::Load(second, error);
    ASSERT_TRUE(replay) << error;
    bool unlocked = false;
    for (const auto& e : replay->header.store)
        if (e.key == "UNLOCKED_LEVELS") unlocked = std::get<std::int32_t>(e.value) == 2;
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(replay->endState["store"]["UNLOCKED_LEVELS"], 2);
    std::string out, err;
    EXPECT_EQ(Play(second, out, err), 0) << out << err;
}

// The analytics rows' times, in the order they were written to the log in `data`.
std::vector<std::int64_t> RowTimes(const std::filesystem::path& data) {
    std::string error;
    const auto log = engine::EventStoreReader::Read(data / engine::EventStore::kFileName, error);
    EXPECT_TRUE(log) << error;
    std::vector<std::int64_t> times;
    if (!log) return times;
    for (const auto& e : log->events) times.push_back(e.timeMs);
    for (const auto& p : log->userProperties) times.push_back(p.timeMs);
    return times;
}

TEST_F(SimReplayTest, AReplayStampsTheRecordingsTimesHoweverLateOrSlowItPlays) {
    // From the loading screen, so that the analytics log delivers (consent, the remote service).
    options.firstScene = "Loading";
    options.seed = 11;
    options.recordFile = folder / "stamped.jsonl";
    const std::int64_t before = engine::WallClock::SystemNowMs();
    for (const char* line : {"frames 1", "consent agree", "wait 6"}) ASSERT_TRUE(Ask(line).value("ok", false)) << line;
    if (!Ask("state")["ad"].is_null()) Ask("ad close");
    Run("wait 1\nfire app Play\nuntil play=Aiming 5\nthrow 22\nuntil play=Won 10\nwait 2\n");
    ASSERT_TRUE(Ask("record stop").value("ok", false));
    sim.reset();
    const std::int64_t after = engine::WallClock::SystemNowMs();

    std::string error;
    const auto replay = game::ReplayFile::Load(folder / "stamped.jsonl", error);
    ASSERT_TRUE(replay) << error;
    const std::int64_t start = replay->header.startMs;
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);
    const std::vector<std::int64_t> recorded = RowTimes(options.dataDir);
    ASSERT_FALSE(recorded.empty());

    // Two replays at other real times, the second with the machine stalling between frames.
    auto replayInto = [&](const std::string& name, bool stall) {
        SimOptions o = ReplayOptionsOf(SimOptions{}, replay->header);
        o.replayFile = folder / "stamped.jsonl";
        o.dataDir = folder / name;
        std::ostringstream out;
        {
            SimDriver driver(o);
            std::int64_t frames = 0;
            engine::SystemHandle system;
            if (stall)
                system = engine::PlayerLoop::AddSystem(engine::LoopPhase::EndOfFrame, 0, [&] {
                    if (++frames % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
                });
            EXPECT_EQ(driver.Replay(*replay, true, out), 0) << out.str();
            system.Remove();
        }
        return RowTimes(o.dataDir);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<std::int64_t> first = replayInto("first", false);
    const std::vector<std::int64_t> second = replayInto("second", true);
    EXPECT_EQ(first, recorded);
    EXPECT_EQ(second, recorded);
    // The times are the game's: the recording's start plus at most the session's length.
    const double length = static_cast<double>(replay->endFrame) * replay->header.frameTime;
    for (const std::int64_t t : recorded) {
        EXPECT_GE(t, start);
        EXPECT_LE(t, start + static_cast<std::int64_t>(length * 1000.0) + 1);
    }
    // Outside a recording or a replay the clock is the system's again.
    EXPECT_FALSE(engine::WallClock::GameTimeStart());
}

TEST_F(SimReplayTest, RecordingStartsOnlyAtTheBootAndStopsOnce) {
    Ask("frames 1");
    EXPECT_NE(Error(Ask("record start " + (folder / "late.jsonl").string())).find("before the first frame"),
              std::string::npos);
    EXPECT_NE(Error(Ask("record stop")).find("no recording"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "late.jsonl"));
}

TEST_F(SimReplayTest, APointerScreensAwayFromTheWindowAsADesktopDragLeavesItIsKept) {
    // A window's mouse held down and dragged across a desktop is reported screens away from the
    // game's screen; a recording holding such a drag must read back and play.
    const std::filesystem::path file = Record("frames 1\nfire app Play\nuntil play=Aiming 5\nthrow 22\nframes 5\n");
    std::vector<std::string> lines = Lines(ReadFile(file));
    std::size_t pointerLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("\"move\"") != std::string::npos) pointerLine = i;
    ASSERT_GT(pointerLine, 0u);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-4 * 1080.0, 5}, {6 * 1080.0, -3 * 1920.0}, {-1e6, 1e6}}) {
        json line = json::parse(lines[pointerLine]);
        for (json& e : line["e"])
            if (e[0] == "move") e = json::array({"move", x, y});
        std::vector<std::string> edited = lines;
        edited[pointerLine] = line.dump();
        WriteFile(file, Sealed(edited));
        std::string out, err;
        EXPECT_EQ(Play(file, out, err, false), 0) << x << ", " << y << ": " << err;
        EXPECT_TRUE(err.empty()) << err;
    }
}

TEST_F(SimReplayTest, AFileThatCannotBePlayedAsRecordedIsRefusedWithWhichAndWhere) {
    const std::filesystem::path file = Record("frames 1\nfire app Play\nuntil play=Aiming 5\nthrow 22\nframes 5\n");
    const std::vector<std::string> lines = Lines(ReadFile(file));
    ASSERT_GE(lines.size(), 4u);
    std::size_t pointerLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("\"down\"") != std::string::npos) pointerLine = i;
    ASSERT_GT(pointerLine, 0u);
    auto withLine = [&](std::size_t at, const std::string& text) {
        std::vector<std::string> l = lines;
        l[at] = text;
        return Sealed(l);
    };
    auto withHeader = [&](const char* key, const json& value) {
        json h = json::parse(lines[0]);
        h[key] = value;
        return withLine(0, h.dump());
    };
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    std::string edited = all;
    edited[edited.find("\"down\",") + 8] ^= 1;  // a digit of the press's position
    const std::string at = "line " + std::to_string(pointerLine + 1);
    const std::string f = "{\"f\":" + std::to_string(json::parse(lines[pointerLine])["f"].get<int>());
    const std::vector<std::pair<std::string, std::string>> cases{
        {withHeader("replay", 2), "line 1: field 'replay': format 2 is unknown"},
        {withHeader("content", "0000000000000000"), "field 'content': recorded against content 0000000000000000"},
        {withHeader("seed", -1), "line 1: field 'seed'"},
        {withHeader("startMs", -5), "line 1: field 'startMs': a whole number from 0"},
        {withHeader("startMs", "today"), "line 1: field 'startMs'"},
        {all.substr(0, all.rfind("{\"end\"")), "no end line"},
        {all.substr(0, all.size() - 1), "no line end"},
        {edited, "field 'check': the lines before it do not match"},
        {all + "{\"f\":1,\"e\":[]}\n", "lines after the end line"},
        {withLine(pointerLine, f + ",\"e\":[[\"down\",1e9,5]]}"), at + ": field 'e[0]': field 'x'"},
        {withLine(pointerLine, f + ",\"e\":[[\"do\",\"quit\"]]}"), "\"quit\" is not a command a replay carries"},
        {withLine(pointerLine, f + ",\"e\":[[\"pause\",2]]}"), at + ": field 'e[0]': a pause event is [\"pause\", 0 or 1]"},
        {withLine(pointerLine, f + ",\"e\":[[\"focus\",true]]}"), at + ": field 'e[0]': a focus event is"},
        {withLine(pointerLine, f + ",\"e\":[[\"pause\"]]}"), at + ": field 'e[0]': a pause event is"},
        {withLine(pointerLine, f + ",\"e\":[[\"focus\",1,0]]}"), at + ": field 'e[0]': a focus event is"},
        {withLine(pointerLine, f + ",\"e\":[[\"do\",\"retry\"],[\"jump\"]]}"), at + ": field 'e[1]': unknown event kind"},
        {withLine(pointerLine, "{\"f\":0,\"e\":[]}"), at + ": field 'f': frame 0 after frame"},
        {withLine(pointerLine, "not json"), at + ": not a JSON object"},
        {"", "empty file"},
    };
    for (const auto& [text, expected] : cases) {
        WriteFile(file, text);
        std::string out, err;
        EXPECT_EQ(Play(file, out, err), 2) << expected;
        EXPECT_NE(err.find(expected), std::string::npos) << "expected: " << expected << "\ngot: " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(out.empty()) << out;
    }
}

}  // namespace
}  // namespace brimlo::test
