// Recorded sessions: what the driver records plays back to the same states, a replay that went
// another way is caught at its frame, and a file that cannot be played as recorded is refused.
#include "SessionReplay.h"
#include "support/apps/SimFixture.h"

#include "game/replay/ReplayFile.h"

#include <fstream>
#include <iterator>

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

TEST_F(SimReplayTest, RecordingStartsOnlyAtTheBootAndStopsOnce) {
    Ask("frames 1");
    EXPECT_NE(Error(Ask("record start " + (folder / "late.jsonl").string())).find("before the first frame"),
              std::string::npos);
    EXPECT_NE(Error(Ask("record stop")).find("no recording"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "late.jsonl"));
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
        {all.substr(0, all.rfind("{\"end\"")), "no end line"},
        {all.substr(0, all.size() - 1), "no line end"},
        {edited, "field 'check': the lines before it do not match"},
        {all + "{\"f\":1,\"e\":[]}\n", "lines after the end line"},
        {withLine(pointerLine, f + ",\"e\":[[\"down\",1e9,5]]}"), at + ": field 'e[0]': field 'x'"},
        {withLine(pointerLine, f + ",\"e\":[[\"do\",\"quit\"]]}"), "\"quit\" is not a command a replay carries"},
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
