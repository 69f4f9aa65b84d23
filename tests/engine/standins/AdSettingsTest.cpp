/*
 * Feeds JSON text and files to the ad settings reader and checks both halves of its answer: the
 * settings, and a list of problem lines. Reading never fails as a whole. Whatever can't be used is
 * reported and its default stays, so callers get usable settings either way. The tests go from
 * good input through single bad values to mixed, oversized and missing input.
 */
#include "engine/standins/AdSettings.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::AdSettings;

// Puts one problem on each line for failure messages; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(AdSettings, EveryKeyIsReadAndOmittedKeysKeepTheirDefaults) {
    // Each block leaves out some keys on purpose, so that values read from the text and defaults
    // are checked side by side in the same block.
    const auto read = AdSettings::Parse(
        R"({"seed": 42, "interstitial": {"fill": 0.25, "loadSeconds": 2, "errorCode": 700},
            "rewarded": {"fill": 0, "showSeconds": 3.5}, "banner": {"loadSeconds": 0},
            "appOpen": {"tierFill": [0, 0.5, 1], "loadSeconds": 1.5}})",
        "ads.json");
    EXPECT_TRUE(read.problems.empty()) << Joined(read.problems);
    const AdSettings& s = read.settings;
    EXPECT_EQ(s.seed, 42u);
    EXPECT_DOUBLE_EQ(s.interstitial.fill, 0.25);
    EXPECT_DOUBLE_EQ(s.interstitial.loadSeconds, 2.0);
    EXPECT_EQ(s.interstitial.errorCode, 700);
    EXPECT_DOUBLE_EQ(s.interstitial.showSeconds, 5.0);
    // Zero is a real chance, the inclusive lower end of the range, and must not be taken for a
    // missing value.
    EXPECT_DOUBLE_EQ(s.rewarded.fill, 0.0);
    EXPECT_DOUBLE_EQ(s.rewarded.loadSeconds, 0.5);
    EXPECT_EQ(s.rewarded.errorCode, 509);
    EXPECT_DOUBLE_EQ(s.rewarded.showSeconds, 3.5);
    EXPECT_DOUBLE_EQ(s.banner.fill, 1.0);
    EXPECT_DOUBLE_EQ(s.banner.loadSeconds, 0.0);
    EXPECT_EQ(s.appOpen.tierFill, (std::array<double, 3>{0.0, 0.5, 1.0}));
    EXPECT_DOUBLE_EQ(s.appOpen.loadSeconds, 1.5);

    // An empty object is valid input: it reports no problem and leaves every default checked here
    // in place.
    const auto empty = AdSettings::Parse("{}", "ads.json");
    EXPECT_TRUE(empty.problems.empty());
    EXPECT_EQ(empty.settings.seed, 1u);
    EXPECT_DOUBLE_EQ(empty.settings.interstitial.fill, 1.0);
    EXPECT_DOUBLE_EQ(empty.settings.interstitial.loadSeconds, 0.5);
    EXPECT_EQ(empty.settings.banner.errorCode, 509);
    EXPECT_EQ(empty.settings.appOpen.tierFill, (std::array<double, 3>{1.0, 1.0, 1.0}));
}

struct BadValue {
    const char* text;
    // It is matched as a substring, so a case may stop before the end of the message.
    const char* problem;  // a fragment of the one problem line
};

class AdSettingsBadValue : public ::testing::TestWithParam<BadValue> {};

// Each bad value is named with the file, and every setting keeps its default.
TEST_P(AdSettingsBadValue, IsNamedAndTheDefaultsStay) {
    const auto read = AdSettings::Parse(GetParam().text, "my-ads.json");
    // Exactly one problem is asserted first, both because one mistake should give one line and
    // because the checks below read entry 0.
    ASSERT_EQ(read.problems.size(), 1u) << Joined(read.problems);
    EXPECT_NE(read.problems[0].find("ad settings my-ads.json: "), std::string::npos) << read.problems[0];
    EXPECT_NE(read.problems[0].find(GetParam().problem), std::string::npos) << read.problems[0];
    // A default-constructed object is the yardstick, so these checks need no edit when a default
    // changes.
    const AdSettings defaults;
    const AdSettings& s = read.settings;
    EXPECT_EQ(s.seed, defaults.seed);
    // The three blocks share one type, so pointer pairs let one loop compare them without copying.
    // The appOpen block has tiers in place of a single fill and is compared on its own below.
    for (auto [got, want] : {std::pair{&s.interstitial, &defaults.interstitial}, std::pair{&s.rewarded, &defaults.rewarded},
                             std::pair{&s.banner, &defaults.banner}}) {
        EXPECT_EQ(got->fill, want->fill);
        EXPECT_EQ(got->loadSeconds, want->loadSeconds);
        EXPECT_EQ(got->errorCode, want->errorCode);
        EXPECT_EQ(got->showSeconds, want->showSeconds);
    }
    EXPECT_EQ(s.appOpen.tierFill, defaults.appOpen.tierFill);
    EXPECT_EQ(s.appOpen.loadSeconds, defaults.appOpen.loadSeconds);
}

// The cases go from values out of range, through wrong types and unknown keys, to text that isn't
// JSON or has no object at the top. Some sit on an edge: 1e400 is too large for a double, -1e-9 is
// only just below zero, 99999999999 doesn't fit in 32 bits, "Seed" differs from a known key only
// in case, and the byte \xff can't occur in UTF-8. Messages show the value as parsed and printed
// again, so -1e-9 comes back as -1e-09 and the spaces in a list are gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsBadValue,
    ::testing::Values(
        BadValue{R"({"interstitial": {"fill": -0.5}})", "interstitial.fill = -0.5 is outside 0 to 1; 1 stays"},
        BadValue{R"({"rewarded": {"fill": 1.5}})", "rewarded.fill = 1.5 is outside 0 to 1"},
        BadValue{R"({"banner": {"loadSeconds": 1e400}})", "the number '1e400' is too large to read"},
        BadValue{R"({"banner": {"loadSeconds": -1e-9}})", "banner.loadSeconds = -1e-09 is outside"},
        BadValue{R"({"interstitial": {"loadSeconds": 1e9}})", "interstitial.loadSeconds = 1000000000 is outside"},
        BadValue{R"({"rewarded": {"loadSeconds": "soon"}})", "rewarded.loadSeconds = \"soon\" is not a number; 0.5 stays"},
        BadValue{R"({"rewarded": {"fill": null}})", "rewarded.fill = null is not a number"},
        BadValue{R"({"interstitial": {"errorCode": 1.5}})", "interstitial.errorCode = 1.5 is not a whole number"},
        BadValue{R"({"interstitial": {"errorCode": 99999999999}})", "interstitial.errorCode = 99999999999 is not a whole"},
        BadValue{R"({"seed": -1})", "seed = -1 is not a whole number from 0"},
        BadValue{R"({"seed": 1e300})", "seed = 1e+300 is not a whole number"},
        BadValue{R"({"seed": "one"})", "seed = \"one\" is not a whole number"},
        BadValue{R"({"banner": 3})", "banner = 3 is not an object of settings; its defaults stay"},
        BadValue{R"({"appOpen": {"tierFill": [1, 0.5]}})", "appOpen.tierFill = [1,0.5] is not a list of 3 chances"},
        BadValue{R"({"appOpen": {"tierFill": [[1], [1], [1], [1]]}})", "appOpen.tierFill = [[1],[1],[1],[1]] is not a list"},
        BadValue{R"({"appOpen": {"tierFill": [1, 1, -3]}})", "appOpen.tierFill[2] = -3 is outside 0 to 1"},
        BadValue{R"({"appOpen": {"loadSeconds": true}})", "appOpen.loadSeconds = true is not a number"},
        BadValue{R"({"interstitial": {"fil": 0.5}})", "interstitial.fil is not an ad setting; left out"},
        BadValue{R"({"Seed": 3})", "the key \"Seed\" is not an ad setting"},
        BadValue{R"({"seed": NaN})", "not valid JSON near byte"},
        BadValue{R"({"seed": 1,)", "not valid JSON near byte"},
        BadValue{"", "not valid JSON"},
        BadValue{"{\"banner\": {\"fill\": \"\xff\"}}", "not valid JSON"},
        BadValue{R"([{"seed": 2}])", "[{\"seed\":2}] is not an object of settings; the defaults stay"},
        BadValue{R"("seed")", "\"seed\" is not an object of settings"}));

TEST(AdSettings, GoodValuesBesideABadOneStillCount) {
    const auto read = AdSettings::Parse(R"({"seed": 9, "interstitial": {"fill": -1, "loadSeconds": 2},
                                           "appOpen": {"tierFill": [0.1, 7, 0.3]}})",
                                        "ads.json");
    // One line for the fill of -1 and one for the middle tier of 7; the good keys beside them add
    // none.
    EXPECT_EQ(read.problems.size(), 2u) << Joined(read.problems);
    EXPECT_EQ(read.settings.seed, 9u);
    EXPECT_DOUBLE_EQ(read.settings.interstitial.fill, 1.0);
    EXPECT_DOUBLE_EQ(read.settings.interstitial.loadSeconds, 2.0);
    // Only the bad slot falls back: 7 becomes the default 1.0, while 0.1 and 0.3 on either side
    // are kept.
    EXPECT_EQ(read.settings.appOpen.tierFill, (std::array<double, 3>{0.1, 1.0, 0.3}));
}

TEST(AdSettings, DeepNestingLongKeysAndHugeTextAreAnsweredNotFollowed) {
    // With 100000 brackets each way, a reader that recursed once per level could run out of stack.
    // Any reported problem will do here, as long as the call returns and names the file.
    const std::string deep = "{\"banner\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto read = AdSettings::Parse(deep, "deep.json");
    ASSERT_FALSE(read.problems.empty());  // over the size limit, or a banner that is not an object
    EXPECT_NE(read.problems[0].find("deep.json"), std::string::npos);

    // The outer list does have three entries, so the length check passes and the blame must fall
    // on entry 0, which is a nest of lists and not a number.
    const std::string nested = R"({"appOpen": {"tierFill": [[[[[[[[1]]]]]]], 1, 1]}})";
    read = AdSettings::Parse(nested, "nested.json");
    ASSERT_EQ(read.problems.size(), 1u) << Joined(read.problems);
    EXPECT_NE(read.problems[0].find("appOpen.tierFill[0]"), std::string::npos) << read.problems[0];

    // An unknown key is quoted in its message, so a key of 5000 letters would flood the log unless
    // it is shortened.
    const std::string longKey = "{\"" + std::string(5000, 'k') + "\": 1}";
    read = AdSettings::Parse(longKey, "long.json");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_LT(read.problems[0].size(), 200u) << "the key is cut short in the message";
}

TEST(AdSettings, FilesAreReadAndAMissingOneIsNamed) {
    const auto dir = brimlo::test::TempPath("ads");
    std::filesystem::create_directories(dir);
    const auto file = dir / "ads.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(file) << R"({"seed": 5, "banner": {"fill": 0.5}})";
    auto read = AdSettings::Load(file);
    EXPECT_TRUE(read.problems.empty()) << Joined(read.problems);
    EXPECT_EQ(read.settings.seed, 5u);
    EXPECT_DOUBLE_EQ(read.settings.banner.fill, 0.5);

    read = AdSettings::Load(dir / "missing.json");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find((dir / "missing.json").string() + ": no such file; the defaults stay"),
              std::string::npos)
        << read.problems[0];

    // A path that exists but can't be read as a file also gives one problem and the defaults, here
    // the seed of 1.
    read = AdSettings::Load(dir);  // a folder, not a file
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.settings.seed, 1u);

    const auto big = dir / "big.json";
    // The padding alone is kMaxBytes long, so the text around it pushes the file over the limit.
    // Spaces are legal there in JSON, which leaves size as the only reason to refuse it.
    std::ofstream(big) << "{\"seed\": 1" << std::string(AdSettings::kMaxBytes, ' ') << "}";
    read = AdSettings::Load(big);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("over the limit"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
