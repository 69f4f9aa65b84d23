// What a tester found feeding the driver as a hostile user would: every input gets one valid
// JSON answer, nothing aborts or hangs, and a bad argument is refused with its bound.
#include "LineReader.h"
#include "support/apps/SimFixture.h"

#include "engine/prefs/PreferenceStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace brimlo::test {
namespace {

using nlohmann::json;

// Feeds bad input in at several depths: single commands through Ask, a whole byte stream through
// Run, LineReader on its own, option parsing with no simulator, and the built program behind a
// shell pipe. Within a test the commands share one simulator, so state carries over, and several
// tests end by checking the frame count or sending a good command to show that the refusals before
// it changed nothing. Whatever a test sets in `options` has to be set before its first command.
class SimHostileInput : public SimFixture {};

TEST_F(SimHostileInput, InvalidUtf8InACommandGetsAValidJsonRefusal) {
    // Four ways to break UTF-8: a byte that can't occur in it, a two-byte lead followed by '(', an
    // encoded surrogate (U+D800), and an old five-byte form. The plain `state` at the end shows
    // that the stream is still read.
    const auto answers = Run("foo\xff\nfire app \xc3\x28\nfire \xed\xa0\x80 Play\n\xf8\x88\x80\x80\x80\nstate\n");
    ASSERT_EQ(answers.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(answers[i]["ok"], false) << i;
    // The refusal quotes the command back, so the bad byte has to be replaced before it can go
    // into JSON: \xff comes out as U+FFFD, the bytes ef bf bd.
    EXPECT_NE(Error(answers[0]).find("unknown command 'foo\xef\xbf\xbd'"), std::string::npos) << Error(answers[0]);
    EXPECT_EQ(answers[4]["ok"], true) << "the driver is still there";
}

TEST_F(SimHostileInput, StoredTextThatIsNotUtf8IsAnsweredAsValidJson) {
    Sim();
    // Written straight to the store, so the bad bytes reach the answer from stored data and not
    // from a command line. Both a value and a key are damaged, as both end up in the JSON.
    engine::PreferenceStore::Default().SetString("UsingSkinName", "Skin\xff\xfe");
    engine::PreferenceStore::Default().SetInt("key\xc0", 1);
    const json prefs = Ask("prefs")["prefs"];
    // Each bad byte gets its own replacement character: \xff\xfe becomes two of them, not one.
    EXPECT_EQ(prefs["UsingSkinName"], "Skin\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(prefs["key\xef\xbf\xbd"], 1);
}

TEST_F(SimHostileInput, ArgumentsAreParsedStrictlyAndRefusedWithTheirBound) {
    // `says` is a part of the expected error, so a row can check the bound alone or the quoted
    // argument too. The long runs of nines go past 32 and 64 bits and must not wrap round into the
    // range; 1e400 is more than a double can hold.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"frames 1e12", "from 1 to 1000000, not '1e12'"},
        {"frames 99999999999", "from 1 to 1000000"},
        {"frames 99999999999999999999999", "from 1 to 1000000"},
        {"frames 1000001", "from 1 to 1000000"},
        {"frames -5", "from 1 to 1000000, not '-5'"},
        {"frames 0", "from 1 to 1000000"},
        {"frames 2.5", "whole number"},
        {"frames +3", "whole number"},
        {"frames 10x", "whole number"},
        {"frames 0x10", "whole number"},
        {"frames 1 2", "takes 1 argument (frames N), got 2"},
        {"frames", "takes 1 argument"},
        {"wait nan", "finite number from 0 to 3600, not 'nan'"},
        {"wait inf", "finite number from 0 to 3600"},
        {"wait -1", "from 0 to 3600"},
        {"wait 1e12", "from 0 to 3600"},
        {"wait 3600.5", "from 0 to 3600"},
        {"wait 1e400", "finite number"},
        {"wait 1,5", "finite number"},
        {"state now", "takes no arguments"},
    };
    for (const auto& c : cases) {
        const json answer = Ask(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_NE(Error(answer).find(c.says), std::string::npos) << c.line << " -> " << Error(answer);
    }
    // Has to come before the next command: the exact total of 1000000 below holds only if the
    // count still stands at 0 here.
    EXPECT_EQ(Ask("state")["frame"], 0) << "no refused command ran a frame";
    EXPECT_EQ(Ask("frames 1000000")["frame"], 1000000) << "the bound itself is allowed";
}

TEST_F(SimHostileInput, AWaitIsBoundedByTheFramesItWouldRunToo) {
    // At 0.001 s a frame, 3600 s is within the range of `wait` itself but needs 3600000 frames.
    // 1000 s needs exactly 1000000 and is allowed.
    options.frameTime = 0.001;
    const json answer = Ask("wait 3600");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(Error(answer).find("3600000 frames; one command runs at most 1000000"), std::string::npos) << Error(answer);
    EXPECT_EQ(Ask("wait 1000")["frames"], 1000000);
}

TEST_F(SimHostileInput, LinesLongerThanTheLimitAreRefusedAndTheNextLineStillRuns) {
    const std::string atLimit(4096, 'a');
    const std::string over(4097, 'a');
    // The limit from both sides, then a long line ending in CRLF, then a megabyte. Five answers to
    // five lines show that the rest of a long line is not taken for further commands.
    const auto answers = Run(atLimit + "\n" + over + "\n" + over + "\r\n" + std::string(1 << 20, 'b') + "\nstate\r\n");
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_NE(Error(answers[0]).find("unknown command"), std::string::npos) << "4096 bytes is still a command";
    // Compares the whole object, so a field added to this refusal fails here.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(answers[i], (json{{"ok", false}, {"error", "line refused: longer than 4096 bytes"}})) << i;
    EXPECT_EQ(answers[4]["scene"], "Lobby") << "a CRLF line end is a line end";
}

TEST_F(SimHostileInput, TheLineReaderHoldsNoMoreThanItsLimit) {
    // Eight megabytes in one line. The capacity check below leaves room for the string to grow
    // past 4096 bytes, but not for it to hold the line.
    std::istringstream in(std::string(8 << 20, 'x') + "\nend");
    LineReader reader(in, 4096);
    std::string line;
    EXPECT_EQ(reader.Next(line), LineReader::Result::TooLong);
    EXPECT_LT(line.capacity(), 16384u) << "the long line was skipped, not kept";
    EXPECT_EQ(reader.Next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "end") << "a last line without a line end counts";
    EXPECT_EQ(reader.Next(line), LineReader::Result::End);
}

TEST_F(SimHostileInput, OddBytesAndSpacingAllGetOneValidAnswer) {
    // The strings with a NUL are built with an explicit length, since a plain literal would end at
    // the NUL: "frames\0 1" is 9 bytes.
    const std::string lines[] = {std::string("\0", 1), std::string("frames\0 1", 9), "frames\t\t2", "\tstate",
                                 "\x7f", "fire app Play extra", std::string(4000, '9'), "\x1b[2J"};
    for (const std::string& line : lines) {
        // Calls Answer directly, because its optional result tells no answer apart from a bad one;
        // ParseAnswer then takes the text.
        auto answer = Sim().Answer(line);
        ASSERT_TRUE(answer.has_value());
        ParseAnswer(*answer);
    }
    // A NUL taken for a space would have run one more frame and made this 3.
    EXPECT_EQ(Ask("state")["frame"], 2) << "only the tab-separated frames ran";
}

// A screenshot that cannot be written is refused with why, and leaves no part of itself behind.
// The screen's size has one bound, at start and by command.
TEST_F(SimHostileInput, TheScreenSizeHasOneBoundAtStartAndByCommand) {
    std::string error;
    EXPECT_TRUE(SimOptions::Parse({"--screen", "4096x4096"}, error)) << error;
    EXPECT_TRUE(SimOptions::Parse({"--screen", "64x64"}, error)) << error;
    // Each one breaks a single side by one, apart from 8192x8192, which breaks both. 63 is one
    // below the lower bound.
    for (const char* bad : {"4097x1920", "1080x4097", "8192x8192", "63x1920"}) {
        SCOPED_TRACE(bad);
        // Cleared so that the message from the previous size can't satisfy the check below.
        error.clear();
        EXPECT_FALSE(SimOptions::Parse({"--screen", bad}, error));
        EXPECT_NE(error.find("4096"), std::string::npos) << error;
    }
    EXPECT_EQ(Ask("screen 4096 4096")["ok"], true);
    for (const char* bad : {"screen 4097 1920", "screen 1080 8192"}) {
        const json answer = Ask(bad);
        EXPECT_EQ(answer["ok"], false) << bad;
        EXPECT_NE(Error(answer).find("4096"), std::string::npos) << Error(answer);
    }
}

TEST_F(SimHostileInput, AScreenshotThatCannotBeWrittenIsRefusedAndLeavesNothing) {
    const auto shots = folder / "shots";
    std::filesystem::create_directories(shots);
    // A link to a device whose writes fail as if the disk were full. The pipe next to it has no
    // reader, so simply opening it for writing would block the test; the refusal has to come
    // before that.
    std::filesystem::create_symlink("/dev/full", shots / "full.png");
    ::mkfifo((shots / "pipe.png").c_str(), 0644);
    Ask("frames 1");
    for (const char* name : {"full.png", "pipe.png"}) {
        const json answer = Ask("screenshot " + (shots / name).string());
        EXPECT_EQ(answer["ok"], false) << name;
        EXPECT_NE(Error(answer).find("not a regular file"), std::string::npos) << Error(answer);
    }
    // A good screenshot into the same folder shows that the two refusals were due to their targets
    // and not to the folder.
    const json good = Ask("screenshot " + (shots / "lobby.png").string());
    EXPECT_EQ(good["ok"], true) << Error(good);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(shots)) names.push_back(e.path().filename());
    // Directory iteration has no fixed order. The exact list then shows that no temporary file was
    // left and that the link and the pipe are still there.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"full.png", "lobby.png", "pipe.png"}));
    EXPECT_GT(std::filesystem::file_size(shots / "lobby.png"), 1000u);
}

TEST_F(SimHostileInput, AStoreThatCannotBeMadeLeavesTheDriverRunningWithProgressInMemory) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "not a folder";
    // The path runs through an ordinary file, so the folder can't be created whatever rights the
    // test runs with.
    options.dataDir = folder / "file" / "data";
    Ask("frames 1");
    const json state = Ask("state");
    EXPECT_EQ(state["app"], "LobbyHome") << "the game started";
    EXPECT_EQ(state["store"], "memory");
    const json prefs = Ask("prefs");
    EXPECT_EQ(prefs["ok"], true);
    EXPECT_EQ(prefs["store"], "memory");
    EXPECT_FALSE(prefs["prefs"].empty()) << "the skin shop's marks are kept for the run";
    int storeLines = 0;
    // Kept in a variable because the loop refers into it; looping over `Ask("log")["lines"]`
    // directly could leave a dangling reference.
    const json log = Ask("log");
    for (const auto& line : log["lines"])
        storeLines += line.get<std::string>().find("kept in memory") != std::string::npos;
    EXPECT_EQ(storeLines, 1) << "said once, in one line";
}

// The program itself, as a tester ran it: every line answered, a clean exit, no abort.
TEST_F(SimHostileInput, TheProgramAnswersEveryLineAndExitsCleanly) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "not a folder";
    // The doubled backslashes leave the escapes to the shell's printf, which turns \377 into the
    // byte 0xff. The program stands last in the pipeline, so the exit status is its own, and
    // stderr is dropped so that only answers are read.
    const std::string command = "printf 'foo\\377\\nframes -5\\nwait nan\\nprefs\\nstate\\n' | " +
                                std::string(BRIMLO_TEST_BINARY_DIR) + "/bin/brimlo-sim --data '" +
                                (folder / "file" / "data").string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads to the end before pclose, so the program can't be stuck on a full pipe or cut off
    // while still writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    std::istringstream lines(out);
    std::vector<json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(ParseAnswer(line));
    // Exactly five, so anything else printed to stdout fails the test as well.
    ASSERT_EQ(answers.size(), 5u) << out;
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["store"], "memory");
    EXPECT_EQ(answers[4]["ok"], true);
}

TEST(SimOptionsParse, RefusesBadOptionsWithTheReason) {
    // The arguments come without the program's name. 4294967296 is 2^32, one more than a 32-bit
    // seed can hold; the largest that fits is accepted below.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--seed", "-1"}, "0 to 4294967295"},
        {{"--seed", "4294967296"}, "0 to 4294967295"},
        {{"--seed", "1.5"}, "0 to 4294967295"},
        {{"--seed"}, "needs a value"},
        {{"--frame-time", "0"}, "0.001 to 1"},
        {{"--frame-time", "nan"}, "0.001 to 1"},
        {{"--frame-time", "2"}, "0.001 to 1"},
        {{"--content", "/no/such/folder"}, "no such folder"},
        {{"--data", ""}, "needs a folder"},
        {{"--fast"}, "unknown argument '--fast'"},
        {{"--record", "a.jsonl", "--replay", "b.jsonl"}, "cannot be used together"},
        {{"--verify"}, "--verify needs --replay FILE"},
        {{"--replay"}, "needs a value"},
        {{"--digest-every", "0"}, "1 to 1000000"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so each case is judged by its own message.
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(c.args, error).has_value()) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << " -> " << error;
    }
    std::string error;
    const auto good = SimOptions::Parse({"--seed", "4294967295", "--frame-time", "0.02", "--data", "d", "--tour"}, error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->seed, 4294967295u);
    EXPECT_DOUBLE_EQ(good->frameTime, 0.02);
    EXPECT_EQ(good->dataDir, "d");
    EXPECT_TRUE(good->tour);
}

}  // namespace
}  // namespace brimlo::test
