/*
 * Checks how command-line text becomes numbers and options. The two parse functions give a value
 * only when the whole text is a number within the bounds, and nothing otherwise. The reader walks
 * a list of arguments, and asking it for an option's value moves it onto that value, so the
 * caller's loop does not meet the value as an option.
 */
#include "engine/core/ArgReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// An empty value marks text that must be refused.
struct WholeCase {
    const char* text;
    std::optional<std::int64_t> value;
};

TEST(ArgReader, AWholeNumberIsTheWholeArgumentInDecimal) {
    // The last text is one more than the largest signed 64-bit number, so overflow must give
    // nothing and not a clamped value.
    const WholeCase cases[] = {{"12", 12},          {"-3", -3},          {"0", 0},
                               {"", std::nullopt},  {"1.5", std::nullopt}, {"+5", std::nullopt},
                               {" 5", std::nullopt}, {"5 ", std::nullopt}, {"0x10", std::nullopt},
                               {"12abc", std::nullopt}, {"9223372036854775808", std::nullopt}};
    for (const WholeCase& c : cases) EXPECT_EQ(engine::ParseWhole(c.text), c.value) << "'" << c.text << "'";
}

TEST(ArgReader, AFiniteNumberRefusesNanInfinityAndTrailingText) {
    EXPECT_EQ(engine::ParseFinite("0.25"), 0.25);
    EXPECT_EQ(engine::ParseFinite("1e-3"), 1e-3);
    EXPECT_EQ(engine::ParseFinite("-2"), -2.0);
    // 1e999 is well formed but beyond the range of a double, so it must be refused and not turned
    // into infinity.
    for (const char* text : {"", "nan", "inf", "-inf", "1x", "1e999", " 1", "+1", "0x1p3"})
        EXPECT_EQ(engine::ParseFinite(text), std::nullopt) << "'" << text << "'";
}

TEST(ArgReader, BoundsAreInclusiveAndAValueOutsideThemIsNone) {
    EXPECT_EQ(engine::ParseWhole("1", 1, 64), 1);
    EXPECT_EQ(engine::ParseWhole("64", 1, 64), 64);
    EXPECT_EQ(engine::ParseWhole("0", 1, 64), std::nullopt);
    EXPECT_EQ(engine::ParseWhole("65", 1, 64), std::nullopt);
    EXPECT_EQ(engine::ParseFinite("0.001", 0.001, 1.0), 0.001);
    EXPECT_EQ(engine::ParseFinite("1.0000001", 0.001, 1.0), std::nullopt);
    EXPECT_EQ(engine::ParseFinite("x", 0.0, 1.0), std::nullopt);
}

TEST(ArgReader, OptionsAreTakenWithTheValueAfterThemAndTheLastOneWithoutIsNamed) {
    // The 1 is the index to start from, so "run" is skipped and never shows up in seen.
    engine::ArgReader r({"run", "--seed", "7", "--verbose", "--out"}, 1);
    std::vector<std::string> seen;
    std::string error;
    for (; !r.Done(); r.Next()) {
        const std::string& option = r.Current();
        seen.push_back(option);
        if (option == "--seed") {
            const std::string* value = r.Value(error);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, "7");
            // Value has moved the reader from "--seed" to "7"; the loop's Next then steps to
            // "--verbose", which is why "7" is missing from seen.
            EXPECT_EQ(r.Current(), "7");
        } else if (option == "--out") {
            // "--out" is the last argument, so there is nothing to step onto: the result is null,
            // the error names the option, and the loop still ends.
            EXPECT_EQ(r.Value(error), nullptr);
            EXPECT_EQ(error, "--out needs a value");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"--seed", "--verbose", "--out"}));
}

}  // namespace
