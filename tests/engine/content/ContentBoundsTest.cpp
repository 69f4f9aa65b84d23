// Content that would abort or freeze the game is refused at load with one message naming the
// file, the place and the field: bytes the JSON reader must not cut or choke on, and numbers
// outside the bounds of engine/core/ContentLimits.h.
#include "support/engine/TestComponents.h"

#include "engine/content/ContentAssets.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/Errors.h"
#include "engine/setup/EngineComponents.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using ::testing::HasSubstr;

// One bad text and the pieces its error message must contain. The text is a std::string because
// some cases hold a NUL byte, which would end a C string early.
struct Case {
    const char* what;
    std::string text;
    std::vector<const char*> fragments;
};

// The message of the ContentError that loading `text` as a template throws; empty if it loads.
std::string TemplateError(const std::string& text) {
    try {
        ObjectTemplate::Parse(text, "bad.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    // No message means the text loaded. Expect() counts that as a failure, while the tests of good
    // content compare with the empty string.
    return {};
}

class ContentBounds : public brimlo::test::EngineFixture {
protected:
    // The test component types have to be registered before a template that names them is parsed,
    // or the parse would fail on the type and never reach the field being tested.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterContentAssets();
        brimlo::test::RegisterTestComponents();
    }
    void Expect(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const std::string error = TemplateError(c.text);
            EXPECT_FALSE(error.empty()) << c.what << ": loaded";
            for (const char* f : c.fragments) EXPECT_THAT(error, HasSubstr(f)) << c.what;
        }
    }
};

TEST_F(ContentBounds, TheReaderRefusesANulByteWithItsOffsetInsteadOfStoppingThere) {
    // The parser took a NUL for the end of the text: the first file loaded as if it ended there.
    const std::string cut = std::string(R"({"name": "L"})") + '\0' + R"(, "children": [})";
    // Offsets count from 0. The complete object above is 13 characters, so its NUL is at offset
    // 13; here 11 characters come before it. Appending the NUL as a char keeps it in the string,
    // where a literal would end at it.
    const std::string inName = std::string(R"({"name": "L)") + '\0' + R"("})";
    Expect({{"after the value", cut, {"bad.json", "NUL byte at offset 13"}},
            {"inside a string", inName, {"bad.json", "NUL byte at offset 11"}}});
}

TEST_F(ContentBounds, TheReaderCapsDepthObjectsAndSize) {
    // 200 nested arrays, placed below as a value inside the root object. The brackets are
    // balanced, so depth is the only thing wrong with the text.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += '[';
    for (int i = 0; i < 200; ++i) deep += ']';
    std::string many = R"({"name": "L", "children": [)";
    // The loop includes its upper bound, so there are kMaxObjects + 1 children and the root on
    // top. The first child goes without a comma to keep the JSON valid.
    for (std::size_t i = 0; i <= limits::kMaxObjects; ++i) many += i ? R"(,{"name":"o"})" : R"({"name":"o"})";
    many += "]}";
    // Brackets inside strings are text, not nesting.
    std::string quoted = R"({"name": ")" + std::string(300, '{') + R"("})";
    EXPECT_THAT(TemplateError(R"({"name": "L", "x": )" + deep + "}"), HasSubstr("bad.json: values nested too deeply"));
    EXPECT_THAT(TemplateError(many), HasSubstr(fmt::format("bad.json: more than {} objects", limits::kMaxObjects)));
    // One byte over the cap. Spaces alone are not valid JSON either, so the message also shows
    // that size is checked before the text is parsed.
    EXPECT_THAT(TemplateError(std::string(limits::kMaxFileBytes + 1, ' ')), HasSubstr("larger than a content file"));
    EXPECT_EQ(TemplateError(quoted), "");

    const auto big = brimlo::test::TempPath("big.json");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before Open reads it.
    std::ofstream(big) << std::string(limits::kMaxFileBytes + 10, ' ');
    try {
        ContentJson::Open(big);
        ADD_FAILURE() << "a file over the cap was read";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr(big.string() + ": larger than a content file may be"));
    }
    std::filesystem::remove(big);
}

// Scale is bounded by size and not by sign, so -1 mirrors and loads while 0 is refused. 3e38 still
// fits a float and fails as a coordinate; 1e39 does not fit one and is reported as out of range.
// Bounds also apply to what parents add up to: 0.05 under 0.05 makes 0.0025, and a position of
// 9000 under a scale of 50 lies 450000 from the root.
TEST_F(ContentBounds, PosesOutsideTheBoundsNameTheObjectAndField) {
    Expect({
        {"zero scale", R"({"name": "L", "children": [{"name": "T", "scale": [0, 0]}]})",
         {"bad.json: object 'L/T': field 'scale'", "0 is not a scale of 0.01 to 100"}},
        {"one zero axis", R"({"name": "L", "scale": [0, 1]})", {"object 'L': field 'scale'"}},
        {"huge scale", R"({"name": "L", "children": [{"name": "T", "scale": [1e20, 1e20]}]})",
         {"object 'L/T': field 'scale'", "1e+20"}},
        {"far position", R"({"name": "L", "children": [{"name": "T", "position": [3e38, 3e38]}]})",
         {"object 'L/T': field 'position'", "beyond the bound of a coordinate"}},
        {"beyond a float", R"({"name": "L", "position": [1e39, 0]})", {"object 'L': field 'position'", "out of range"}},
        {"wild rotation", R"({"name": "L", "rotation": 1e9})", {"object 'L': field 'rotation'"}},
        // Each in range, together too small, too large or too far.
        {"scales multiply", R"({"name": "L", "scale": [0.05, 0.05], "children": [{"name": "T", "scale": [0.05, 1]}]})",
         {"object 'L/T': field 'scale'", "times the root's size"}},
        {"positions add up", R"({"name": "L", "scale": [50, 50], "children": [{"name": "T", "position": [9000, 0]}]})",
         {"object 'L/T': field 'position'", "from the root"}},
        {"a prop's own pose counts", R"({"name": "L", "children": [{"name": "S", "template": "test/templates/Spawner", "scale": [0.02, 0.02],
             "children": [{"name": "Arm", "scale": [0.1, 0.1]}]}]})",
         {"object 'L/S/Arm': field 'scale'"}},
    });
    // Mirrors and ordinary poses load.
    EXPECT_EQ(TemplateError(R"({"name": "L", "scale": [-1, 1], "rotation": 180,
        "children": [{"name": "T", "position": [14, -8], "scale": [1, -1, 1]}]})"),
              "");
}

// Fields with no range of their own still have a general bound. It applies to magnitude, so -2e6
// is refused too, and to each number inside a vector or list. List items count from 0, so item 1
// is the second point.
TEST_F(ContentBounds, AuthoredNumbersKeepTheGeneralBound) {
    Expect({
        {"a number", R"({"name": "L", "components": [{"type": "TestMover", "fields": {"speed": 1e20}}]})",
         {"object 'L': component 'TestMover': field 'speed'", "beyond the bound of an authored number"}},
        {"a vector", R"({"name": "L", "components": [{"type": "TestMover", "fields": {"direction": [0, -2e6]}}]})",
         {"field 'direction'", "-2000000 is beyond"}},
        {"a point of a list", R"({"name": "L", "components": [{"type": "TestMover", "fields": {"path": [[0, 0], [5e7, 1]]}}]})",
         {"field 'path'", "item 1"}},
    });
    // An ordinary large speed must stay within the bound.
    EXPECT_EQ(TemplateError(R"({"name": "L", "components": [{"type": "TestMover", "fields": {"speed": 2300}}]})"), "");
}

TEST_F(ContentBounds, EngineComponentsRefuseWhatTheCameraAndEffectsCannotTake) {
    // Camera and ParticleSystem have to be known types here; otherwise the parse would stop at the
    // type name and the range messages would not appear.
    engine::RegisterEngineComponents();
    Expect({
        {"a camera of no size", R"({"name": "C", "components": [{"type": "Camera", "fields": {"orthographicSize": 0}}]})",
         {"object 'C': component 'Camera'", "field 'orthographicSize': 0 is not in 0.01..10000"}},
        {"endless particles", R"({"name": "P", "components": [{"type": "ParticleSystem", "fields": {"maxParticles": 1000000000}}]})",
         {"component 'ParticleSystem'", "field 'maxParticles'"}},
        {"a huge burst", R"({"name": "P", "components": [{"type": "ParticleSystem", "fields": {"burstCount": 2000000}}]})",
         {"field 'burstCount'"}},
    });
}

// Calls the range checks directly, with no template or fixture around them.
TEST(ContentLimits, RequireRangeNamesTheFieldAndTheBounds) {
    EXPECT_NO_THROW(limits::RequireDuration("_timeMove", 1.5f));
    EXPECT_NO_THROW(limits::RequireLength("_maxDistance", 7.0f));
    // NaN is listed because every ordered comparison with it is false: a check written as "below
    // the minimum or above the maximum" would let it through.
    const std::vector<std::pair<float, const char*>> bad = {
        {1e-9f, "field '_timeMove': 1e-09 is not in 0.01..3600"},
        {0.0f, "field '_timeMove': 0 is not in"},
        {std::numeric_limits<float>::quiet_NaN(), "field '_timeMove': nan is not in"},
    };
    for (const auto& [seconds, message] : bad) {
        try {
            limits::RequireDuration("_timeMove", seconds);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // values are still tried.
            ADD_FAILURE() << seconds << " passed";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
    EXPECT_THROW(limits::RequireLength("_maxDistance", 1e-30f), ContentError);
}

}  // namespace
