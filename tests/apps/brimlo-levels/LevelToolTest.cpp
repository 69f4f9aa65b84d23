// The level tool as a program: the report `check --json` prints, what `curve` makes of it, and
// refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using json = nlohmann::json;

struct ToolRun {
    std::string out;
    int exitCode = -1;
};

// Runs the tool with the arguments (already quoted as a shell needs), its errors set aside or,
// with `errors`, mixed into its output.
ToolRun Tool(const std::string& arguments, const std::string& input = {}, bool errors = false) {
    std::string command =
        std::string(BRIMLO_TEST_BINARY_DIR) + "/bin/brimlo-levels " + arguments + (errors ? " 2>&1" : " 2>/dev/null");
    if (!input.empty()) command = "printf '%s' '" + input + "' | " + command;
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(LevelTool, TheCheckReportHasOneEntryPerSweepWithItsWindowsShareAndTipThrow) {
    // A first level, and a map that must own its theme (checked both ways), in coarse steps.
    const ToolRun run = Tool("check --json --step 30 --jobs 2 Map_01 15");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json report = json::parse(run.out);
    ASSERT_TRUE(report.is_array());
    ASSERT_EQ(report.size(), 3u) << report.dump(2);
    const std::vector<std::pair<int, bool>> expected = {{1, false}, {15, false}, {15, true}};
    for (std::size_t i = 0; i < report.size(); ++i) {
        const json& level = report[i];
        SCOPED_TRACE(level.dump());
        EXPECT_EQ(level["order"], expected[i].first) << "in play order, unowned first";
        EXPECT_EQ(level["owned"], expected[i].second);
        ASSERT_TRUE(level["name"].is_string());
        ASSERT_TRUE(level["theme"].is_string());
        ASSERT_TRUE(level["wins"].is_array());
        for (const json& window : level["wins"]) {
            ASSERT_EQ(window.size(), 2u);
            EXPECT_LE(window[0].get<double>(), window[1].get<double>());
            EXPECT_GE(window[0].get<double>(), 0.0);
            EXPECT_LT(window[1].get<double>(), 360.0);
        }
        const double share = level["winShare"].get<double>();
        EXPECT_GT(share, 0.0);
        EXPECT_LE(share, 1.0);
        EXPECT_TRUE(level["shortestFlight"].is_number()) << "a level that wins has a quickest win";
        EXPECT_EQ(level["tipWins"], true);
        const double tip = level["tipDegrees"].get<double>();
        EXPECT_GE(tip, 0.0);
        EXPECT_LT(tip, 360.0);
        EXPECT_GE(level["tipBounces"].get<int>(), 0);
        EXPECT_FALSE(level.contains("error"));
    }
    EXPECT_EQ(report[0]["name"], "Map_01");
    EXPECT_EQ(report[1]["theme"], "Toilet") << "unowned, a map that must own its theme shows the default one";
    EXPECT_EQ(report[2]["theme"], "Captain");
    EXPECT_EQ(report[1]["winShare"], report[2]["winShare"]) << "the theme changes no wall";

    // The curve of that report: one line per level as a new player meets it, then a summary.
    const ToolRun curve = Tool("curve", run.out);
    ASSERT_EQ(curve.exitCode, 0) << curve.out;
    EXPECT_NE(curve.out.find("  1 Map_01"), std::string::npos) << curve.out;
    EXPECT_NE(curve.out.find(" 15 Map_15   Toilet"), std::string::npos) << curve.out;
    EXPECT_EQ(curve.out.find("Captain"), std::string::npos) << "the owned sweep is not a point of the curve";
    EXPECT_NE(curve.out.find("2 levels, from"), std::string::npos) << curve.out;
}

TEST(LevelTool, TheTipLineIsThrownAfterEveryDelayOverTheCycleOfTheMovingPlates) {
    // Map_22 has two plates of 1.2 s legs (a 2.4 s cycle), Map_28 one of 1 s legs; Map_01 none.
    const ToolRun run = Tool("check --json --step 30 --jobs 2 Map_01 22 28");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json report = json::parse(run.out);
    ASSERT_EQ(report.size(), 3u) << report.dump(2);
    const struct {
        int movingParts, cycleFrames;
    } expected[] = {{0, 1}, {2, 144}, {1, 120}};
    for (std::size_t i = 0; i < report.size(); ++i) {
        const json& delays = report[i]["tipDelays"];
        SCOPED_TRACE(report[i].dump());
        EXPECT_EQ(delays["movingParts"], expected[i].movingParts);
        EXPECT_EQ(delays["cycleFrames"], expected[i].cycleFrames);
        EXPECT_EQ(delays["physicsPhases"], 6) << "each delay at every frame the level may have started on";
        EXPECT_EQ(delays["throws"], expected[i].cycleFrames * 6);
        EXPECT_EQ(delays["losses"], 0) << "the tip must win whenever the player takes it";
        EXPECT_TRUE(delays["losingDelays"].empty());
    }
}

TEST(LevelTool, RefusesWhatItCannotDo) {
    const struct {
        const char* arguments;
        const char* input;
        int exitCode;
    } cases[] = {
        {"check --json Nowhere", "", 2},
        {"check --step 0", "", 2},
        {"curve", "{\"not\": \"a report\"}", 2},
        {"curve", "[{\"order\": 1}]", 2},
        {"curve /no/such/report.json", "", 2},
        {"search", "", 2},
        {"sheet --columns 0 out.png", "", 2},
        {"frobnicate", "", 2},
        {"generate --share 3-1", "", 2},
        {"generate --share lots", "", 2},
        {"generate --mechanics saw,lava", "", 2},
        {"generate --theme Moon", "", 2},
        {"generate --tries 0", "", 2},
        {"generate --bounces 1.5", "", 2},
        {"generate --out", "", 2},
        {"sheet --candidates /no/such/folder out.png", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(Tool(c.arguments, c.input).exitCode, c.exitCode);
    }
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped content that lists only its first `count` levels in the registry, so that
// a command that sweeps every shipped level sweeps a few.
std::filesystem::path ContentWithTheFirstLevels(const std::filesystem::path& root, int count) {
    namespace fs = std::filesystem;
    fs::create_directories(root.parent_path());
    fs::copy(fs::path(BRIMLO_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    const fs::path registry = root / "registry" / "GameResources.json";
    json resources = json::parse(Slurp(registry));
    std::set<long long> kept;
    json orders = json::array();
    for (const auto& o : resources["MapOrders"])
        if (o["order"].get<int>() <= count) {
            kept.insert(o["key"].get<long long>());
            orders.push_back(o);
        }
    json maps = json::array();
    for (const auto& m : resources["AllMapSettings"])
        if (kept.count(m["key"].get<long long>())) maps.push_back(m);
    resources["MapOrders"] = orders;
    resources["AllMapSettings"] = maps;
    std::ofstream(registry, std::ios::trunc) << resources.dump(2);
    return root;
}

// A few candidates judged in whole-degree sweeps: the same seed and tries keep the same levels
// whatever the number of workers, and each kept one needs the bounces asked for and can be shown.
// The candidates are held against the first eight shipped levels (the whole hundred is the
// release's own generate run, and sweeping it twice here only adds minutes).
TEST(LevelTool, GenerateKeepsTheSameCandidatesFromASeedAndEachNeedsTheBouncesAskedFor) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("brimlo-generate-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::filesystem::path content = ContentWithTheFirstLevels(root / "content", 8);
    const std::string common = "--content '" + content.string() +
                               "' generate --seed 1 --tries 12 --step 1 --share 0-60 --bounces 2 --mechanics bounce,saw,goal --out ";
    const ToolRun two = Tool(common + (root / "two").string() + " --jobs 2");
    const ToolRun one = Tool(common + (root / "one").string() + " --jobs 1");
    ASSERT_EQ(two.exitCode, 0) << two.out;
    ASSERT_EQ(one.exitCode, 0) << one.out;
    const std::string report = Slurp(root / "two" / "candidates.json");
    EXPECT_EQ(report, Slurp(root / "one" / "candidates.json"));
    const json kept = json::parse(report);
    ASSERT_FALSE(kept.empty()) << "twelve drafts of walls, saws and goals keep none";
    for (const auto& c : kept) {
        const std::string name = "Candidate" + std::to_string(c["index"].get<int>());
        SCOPED_TRACE(name);
        EXPECT_GE(c["fewestBounces"].get<int>(), 2);
        EXPECT_GE(c["tipBounces"].get<int>(), 2);
        EXPECT_GT(c["share"].get<double>(), 0.0);
        EXPECT_LE(c["share"].get<double>(), 0.6);
        EXPECT_EQ(Slurp(root / "two" / (name + ".json")), Slurp(root / "one" / (name + ".json")));
        const std::string layout = Slurp(root / "two" / (name + ".csv"));
        EXPECT_EQ(std::count(layout.begin(), layout.end(), '\n'), 16) << "a layout of the shipped size";
    }
    const std::filesystem::path png = root / "candidate.png";
    const std::string first = "Candidate" + std::to_string(kept[0]["index"].get<int>()) + ".json";
    EXPECT_EQ(Tool("preview " + (root / "two" / first).string() + " " + png.string()).exitCode, 0);
    EXPECT_GT(std::filesystem::exists(png) ? std::filesystem::file_size(png) : 0u, 1000u);
    std::filesystem::remove_all(root);
}

namespace fs = std::filesystem;

// A copy of the shipped content whose third level has a field of the wrong type.
fs::path ContentWithABrokenLevel() {
    const fs::path root = fs::temp_directory_path() / ("brimlo-levels-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(BRIMLO_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    const fs::path level = root / "Levels" / "LevelController3.json";
    std::ifstream in(level);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string walls = "\"tag\": \"Block\",";
    const auto at = text.find(walls);
    if (at != std::string::npos) text.insert(at + walls.size(), " \"rotation\": \"sideways\",");
    std::ofstream(level, std::ios::trunc) << text;
    return root;
}

// Every command that plays a level names the file, the object and the field of a broken one,
// on the content folder --content names, wherever the option stands.
TEST(LevelTool, ABrokenLevelIsReportedWithItsFileObjectAndField) {
    const fs::path content = ContentWithABrokenLevel();
    const std::string where = "LevelController3.json: object 'Level3/Walls': field 'rotation'";
    const ToolRun table = Tool("--content '" + content.string() + "' check --step 45 3", {}, true);
    EXPECT_EQ(table.exitCode, 1);
    EXPECT_NE(table.out.find(where), std::string::npos) << table.out;

    const ToolRun report = Tool("check --json --step 45 --content '" + content.string() + "' 3");
    EXPECT_EQ(report.exitCode, 1);
    const json parsed = json::parse(report.out, nullptr, false);
    ASSERT_TRUE(parsed.is_array() && parsed.size() == 1) << report.out;
    EXPECT_NE(parsed[0].value("error", "").find(where), std::string::npos) << report.out;

    const ToolRun search = Tool("search --step 45 3 --content '" + content.string() + "'", {}, true);
    EXPECT_NE(search.exitCode, 0);
    EXPECT_NE(search.out.find(where), std::string::npos) << search.out;

    // The shipped level itself plays.
    EXPECT_EQ(Tool("check --step 45 3").exitCode, 0);
    fs::remove_all(content);
    EXPECT_EQ(Tool("--content /no/such/folder check 3").exitCode, 2);
    EXPECT_EQ(Tool("check 3 --content").exitCode, 2);
}

// With --falling the check also fails a level that wins more often than the level before it, naming
// both; levels 2 and 3 swapped in the order make the easier one come second.
TEST(LevelTool, TheFallingCheckNamesALevelEasierThanTheOneBefore) {
    const fs::path root = fs::temp_directory_path() / ("brimlo-levels-swapped-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(BRIMLO_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    auto rewrite = [](const fs::path& file, const std::vector<std::pair<std::string, std::string>>& swaps) {
        std::ifstream in(file);
        std::string text(std::istreambuf_iterator<char>(in), {});
        in.close();
        for (const auto& [from, to] : swaps) {
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos) << file << ": " << from;
            text.replace(at, from.size(), to);
        }
        std::ofstream(file, std::ios::trunc) << text;
    };
    rewrite(root / "registry" / "GameResources.json", {{R"("key": -285593599, "order": 2})", R"("key": -285593599, "order": @})"},
                                                       {R"("key": -285593598, "order": 3})", R"("key": -285593598, "order": 2})"},
                                                       {R"("key": -285593599, "order": @})", R"("key": -285593599, "order": 3})"}});
    rewrite(root / "registry" / "Map" / "Map_02.json", {{R"("order": 2,)", R"("order": 3,)"}});
    rewrite(root / "registry" / "Map" / "Map_03.json", {{R"("order": 3,)", R"("order": 2,)"}});

    const ToolRun swapped = Tool("--content '" + root.string() + "' check --falling --step 5 2 3", {}, true);
    EXPECT_EQ(swapped.exitCode, 1) << swapped.out;
    EXPECT_NE(swapped.out.find("level 3 (Map_02) wins"), std::string::npos) << swapped.out;
    EXPECT_NE(swapped.out.find("more than level 2 (Map_03) before it"), std::string::npos) << swapped.out;
    // Without --falling the same levels pass: each can be won and its tip wins.
    EXPECT_EQ(Tool("--content '" + root.string() + "' check --step 5 2 3").exitCode, 0);
    fs::remove_all(root);
    // The shipped order falls there.
    EXPECT_EQ(Tool("check --falling --step 5 2 3").exitCode, 0);
}

// A picture that cannot be written is an error exit, and no part of it is left anywhere.
TEST(LevelTool, APictureThatCannotBeWrittenFailsAndLeavesNothingBehind) {
    const fs::path folder = fs::temp_directory_path() / ("brimlo-levels-out-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "taken.png");  // a folder where the picture should go
    const auto listing = [](const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto devBefore = listing("/dev");
    for (const std::string& arguments : {std::string("preview 1 /dev/full"), "preview 1 '" + (folder / "taken.png").string() + "'",
                                         std::string("sheet --columns 8 /dev/full")}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = Tool(arguments, {}, true);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.out.find("not a regular file"), std::string::npos) << run.out;
    }
    EXPECT_EQ(listing("/dev"), devBefore);
    EXPECT_EQ(listing(folder), std::vector<std::string>{"taken.png"});
    EXPECT_TRUE(fs::is_empty(folder / "taken.png"));
    // And one that can be is a whole PNG.
    ASSERT_EQ(Tool("preview 1 '" + (folder / "one.png").string() + "'").exitCode, 0);
    std::ifstream png(folder / "one.png", std::ios::binary);
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"one.png", "taken.png"}));
    fs::remove_all(folder);
}

}  // namespace
