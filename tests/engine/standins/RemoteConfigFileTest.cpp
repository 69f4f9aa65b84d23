/*
 * Checks how JSON text becomes a flat map of keys to numbers, booleans and text, and how a single
 * value is then read. Parse takes the text and a label for it; its result carries ok, the values,
 * notes on keys left out, and an error that quotes the label. A fault in the text refuses all of
 * it, while a nested or null value costs just its own key. Serialize is checked by feeding its
 * output back to Parse.
 */
#include "engine/standins/RemoteConfigFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::RemoteConfigFile;
using engine::RemoteValue;
using Data = RemoteValue::Data;

TEST(RemoteConfigFile, ReadsKeysToNumbersBooleansAndText) {
    auto parsed = RemoteConfigFile::Parse(
        R"({"config_brimlo_capping_time": 0, "config_brimlo_show_inter_when_lose": true, "name": "x", "big": 12345678901234})",
        "server.json");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.values.at("config_brimlo_capping_time"), Data(0.0));
    EXPECT_EQ(parsed.values.at("config_brimlo_show_inter_when_lose"), Data(true));
    EXPECT_EQ(parsed.values.at("name"), Data(std::string("x")));
    // Numbers are held as doubles even when written as integers; this one is under 2^53, so the
    // double is exact.
    EXPECT_EQ(parsed.values.at("big"), Data(12345678901234.0));
    EXPECT_TRUE(parsed.notes.empty());
}

TEST(RemoteConfigFile, NestedAndNullValuesAreLeftOutByName) {
    auto parsed = RemoteConfigFile::Parse(R"({"a": {"deep": [1, {"x": 2}]}, "b": [1], "c": null, "d": 2, "a2": 1})",
                                          "server.json");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.values.size(), 2u);
    EXPECT_EQ(parsed.values.at("d"), Data(2.0));
    ASSERT_EQ(parsed.notes.size(), 3u);
    EXPECT_NE(parsed.notes[0].find("server.json"), std::string::npos);
    // The name is searched for with its quotes, because a bare a would also match a2, a key that
    // is kept.
    EXPECT_NE(parsed.notes[0].find("\"a\""), std::string::npos);
    EXPECT_NE(parsed.notes[1].find("\"b\""), std::string::npos);
    EXPECT_NE(parsed.notes[2].find("\"c\""), std::string::npos);
}

TEST(RemoteConfigFile, TextThatIsNotOneObjectIsRefusedWhole) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // One flaw each: no value at all, a top level that is no object, an unclosed brace, text after
    // the end, a byte that is not UTF-8, then spellings JSON does not have.
    const char* cases[] = {"", "   ", "[1, 2]", "3", "\"text\"", "null", "{\"a\": 1", "{\"a\": 1} trailing",
                           "{\"a\": \"\xff\"}", "{'a': 1}", "{\"a\": NaN}", "{\"a\": 1,}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto parsed = RemoteConfigFile::Parse(text, "remote.json");
        EXPECT_FALSE(parsed.ok);
        EXPECT_TRUE(parsed.values.empty());
        EXPECT_NE(parsed.error.find("remote.json"), std::string::npos) << parsed.error;
    }
    EXPECT_FALSE(RemoteConfigFile::Parse(deep, "remote.json").ok);
    // As a value, the same 100000 brackets are left out like any nested value, so depth does not
    // refuse the text and v after it is still read.
    const std::string deepInside = "{\"k\": " + deep + ", \"v\": 1}";
    auto inside = RemoteConfigFile::Parse(deepInside, "remote.json");
    ASSERT_TRUE(inside.ok);
    EXPECT_EQ(inside.values.size(), 1u);
}

TEST(RemoteConfigFile, OversizedTextIsRefused) {
    // Nine bytes of wrapping bring this to kMaxBytes + 9. It is valid JSON, so size is the one
    // ground for refusal.
    std::string text = "{\"k\": \"" + std::string(RemoteConfigFile::kMaxBytes, 'a') + "\"}";
    auto parsed = RemoteConfigFile::Parse(text, "big.json");
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find("limit"), std::string::npos);
}

TEST(RemoteConfigFile, HugeNumbersStayNumbersForTheReaderToJudge) {
    auto parsed = RemoteConfigFile::Parse(R"({"a": 1e308, "b": -1e308, "c": 1e-999})", "x");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(std::get<double>(parsed.values.at("a")), 1e308);
    // Too small for a double, 1e-999 rounds to zero and is kept.
    EXPECT_EQ(std::get<double>(parsed.values.at("c")), 0.0);
    // Beyond a double: the whole text is refused, saying why.
    auto overflow = RemoteConfigFile::Parse(R"({"a": 1e999})", "remote.json");
    EXPECT_FALSE(overflow.ok);
    // Bytes count from one: six come before the number and 1e999 takes five, so 11 is its last
    // digit.
    EXPECT_EQ(overflow.error, "remote.json: not valid JSON at byte 11 (number overflow parsing '1e999')");
}

TEST(RemoteConfigFile, SerializedValuesReadBackTheSame) {
    RemoteConfigFile::Values values{{"n", 2.5}, {"b", false}, {"s", std::string("t\"q")}};
    auto parsed = RemoteConfigFile::Parse(RemoteConfigFile::Serialize(values), "x");
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.values, values);
    // JSON has no infinity, so this key does not survive the trip.
    values["inf"] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RemoteConfigFile::Parse(RemoteConfigFile::Serialize(values), "x").values.count("inf"), 0u);
}

TEST(RemoteConfigFile, AMissingFileIsNamed) {
    auto parsed = RemoteConfigFile::Load("/nonexistent/remote.json");
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find("/nonexistent/remote.json"), std::string::npos);
}

TEST(RemoteValue, StrictAndNeutralReaders) {
    using S = RemoteValue::Source;
    struct Case {
        Data data;
        std::optional<double> number;
        std::optional<bool> boolean;
    };
    // Text counts as a number only when the whole of it is one, so a leading space or a trailing
    // letter gives nothing.
    const Case cases[] = {
        {20.0, 20.0, std::nullopt},
        {true, std::nullopt, true},
        {std::string("15"), 15.0, std::nullopt},
        {std::string("1.5e1"), 15.0, std::nullopt},
        {std::string(" 15"), std::nullopt, std::nullopt},
        {std::string("15s"), std::nullopt, std::nullopt},
        {std::string("false"), std::nullopt, false},
        {std::string(""), std::nullopt, std::nullopt},
        {std::monostate{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        RemoteValue v(c.data, S::Remote);
        SCOPED_TRACE(v.Describe());
        EXPECT_EQ(v.TryDouble(), c.number);
        EXPECT_EQ(v.TryBool(), c.boolean);
        // Where the strict reader has no answer, the neutral one gives 0 or false.
        EXPECT_EQ(v.DoubleValue(), c.number.value_or(0.0));
        EXPECT_EQ(v.BooleanValue(), c.boolean.value_or(false));
    }
    EXPECT_TRUE(RemoteValue().IsEmpty());
    EXPECT_EQ(RemoteValue().source(), S::Static);
    EXPECT_EQ(RemoteValue(std::string(200, 'x'), S::Remote).Describe().size(), 65u);
}

}  // namespace
