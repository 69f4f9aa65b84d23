#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The browser build reads numbers by strtod under from_chars' rules: both readings agree on every
// token here, and the expected value is stated for the ones that matter to content and commands.
TEST(NumberTextTest, TheStrtodReadingKeepsFromCharsRules) {
    struct Case {
        std::string token;
        std::optional<double> expected;  // nullopt: refused
    };
    const std::vector<Case> cases = {
        {"0", 0.0},          {"-2.5", -2.5},      {"1e3", 1000.0},      {"0.1", 0.1},     {"3.", 3.0},
        {".5", 0.5},         {"1E-2", 0.01},      {"", std::nullopt},   {"-", std::nullopt},
        {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"--1", std::nullopt},
        {"- 1", std::nullopt}, {"0x10", std::nullopt}, {"-0x1p3", std::nullopt}, {"1e", std::nullopt},
        {"1.2.3", std::nullopt}, {"12abc", std::nullopt}, {"1e999", std::nullopt}, {"-1e999", std::nullopt},
        {"\t2", std::nullopt},
        // Below the smallest normal number: read as the nearest subnormal; only a value that
        // vanishes to zero is out of range.
        {"1e-310", 1e-310}, {"-4.9e-324", -4.9e-324}, {"1e-400", std::nullopt}, {"0e-999", 0.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> byStrtod = engine::ParseDoubleByStrtod(c.token);
        const std::optional<double> used = engine::ParseDouble(c.token);
        EXPECT_EQ(byStrtod, c.expected) << "strtod, '" << c.token << "'";
        EXPECT_EQ(used, c.expected) << "'" << c.token << "'";
    }
    // Infinity and not-a-number are numbers to both; callers that want finite ones check.
    for (const std::string token : {"inf", "-inf", "infinity", "nan"}) {
        const std::optional<double> a = engine::ParseDouble(token), b = engine::ParseDoubleByStrtod(token);
        ASSERT_TRUE(a && b) << token;
        EXPECT_EQ(std::isinf(*a), std::isinf(*b)) << token;
        EXPECT_EQ(std::isnan(*a), std::isnan(*b)) << token;
    }
}

}  // namespace
