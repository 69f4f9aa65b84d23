/*
 * Covers small helpers: percentages and distances, direction conversions, validation checks and
 * the test for a pointer over the user interface. The arithmetic and direction tests are plain
 * tables that need no engine. The validation tests run on the engine fixture because the checks
 * report through the log: each call returns true when it found a problem, and the captured lines
 * show what it said. The pointer test builds a small canvas and feeds pointer moves, running a
 * frame after each.
 */
#include "sdk/toolkit/Direction.h"
#include "sdk/toolkit/HelperUtilities.h"
#include "sdk/toolkit/MathExtensions.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using sdk::HelperUtilities;
using sdk::MathExtensions;

// The integer overload multiplies in single precision and then takes the floor. For 33 percent of
// 3 the product is about 0.99, so the result is 0 and not 1; for -15 percent of 7 it is -1.05, so
// the result is -2.
TEST(MathExtensions, OfValueRoundsTheSinglePrecisionProductDown) {
    struct Case {
        int percent, value, expected;
    };
    const Case cases[] = {
        {15, 7, 1},    // 1.05
        {33, 3, 0},    // 0.99000001
        {50, 3, 1},    // 1.5
        {100, 9, 9},   //
        {-15, 7, -2},  // -1.05 goes down, not toward zero
        {0, 1000, 0},  //
        {250, 2, 5},   //
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathExtensions::OfValue(c.percent, c.value), c.expected) << c.percent << "% of " << c.value;
    // The float overload keeps the fraction: 50 percent of 3 is 1.5 here but 1 with integers.
    EXPECT_FLOAT_EQ(MathExtensions::OfValue(50, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(MathExtensions::OfValue(-20, 10.0f), -2.0f);
}

TEST(MathExtensions, Distances) {
    EXPECT_FLOAT_EQ(MathExtensions::DistanceFrom({0, 0}, {3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(MathExtensions::DistanceFrom({-1, -1}, {-1, -1}), 0.0f);
    // The arguments are the coordinates of one point followed by those of the other, so this
    // measures (3,4) to (0,0).
    EXPECT_FLOAT_EQ(MathExtensions::GetDistance(3, 4, 0, 0), 5.0f);
    // Three coordinates per point: 4 + 9 + 36 = 49, whose root is 7.
    EXPECT_FLOAT_EQ(MathExtensions::GetDistance(0, 0, 0, 2, 3, 6), 7.0f);
    EXPECT_FLOAT_EQ(MathExtensions::GetDistance(1, 2, 3, 1, 2, 3), 0.0f);
}

TEST(Direction, ConvertsToVectorsAndType) {
    using T = sdk::Direction::Types;
    struct Case {
        const sdk::Direction& direction;
        glm::ivec2 flat;
        // On the ground plane the flat y becomes z and the height stays 0, so Up is (0,0,1).
        glm::ivec3 ground;
        T type;
    };
    const Case cases[] = {
        {sdk::Direction::Up, {0, 1}, {0, 0, 1}, T::Up},
        {sdk::Direction::Down, {0, -1}, {0, 0, -1}, T::Down},
        {sdk::Direction::Right, {1, 0}, {1, 0, 0}, T::Right},
        {sdk::Direction::Left, {-1, 0}, {-1, 0, 0}, T::Left},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<glm::ivec2>(c.direction), c.flat);
        EXPECT_EQ(static_cast<glm::ivec3>(c.direction), c.ground);
        EXPECT_EQ(static_cast<T>(c.direction), c.type);
    }
    // Pins the number behind the enumerator, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(T::Left), 3);
}

// Adds access to the captured log lines. The fixture is built anew for each test, so a test starts
// without lines from an earlier one.
class Validation : public EngineFixture {
protected:
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines()) {
            // The checks report at Info level even when they find a problem; a line at another
            // level fails the test that asked for the lines.
            EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
            out.push_back(line.text);
        }
        return out;
    }
};

TEST_F(Validation, PositiveValues) {
    struct Case {
        float value;
        bool zeroAllowed;
        bool problem;
        const char* line;
    };
    // Zero is a problem only when zeroAllowed is false, and the message says "or zero" only when
    // it is true. A null line means that nothing may be logged.
    const Case cases[] = {
        {1, false, false, nullptr},
        {0, true, false, nullptr},
        {0, false, true, "speed must contain a positive value in object Player"},
        {-1, true, true, "speed must contain a positive value or zero in object Player"},
        {-0.5f, false, true, "speed must contain a positive value in object Player"},
    };
    for (const auto& c : cases) {
        // Clearing per case makes the first line belong to this case and lets the empty check
        // work.
        log.Clear();
        EXPECT_EQ(HelperUtilities::ValidateCheckPositiveValue("Player", "speed", c.value, c.zeroAllowed), c.problem);
        if (c.line) EXPECT_EQ(Lines().front(), c.line);
        else EXPECT_TRUE(Lines().empty());
    }
}

TEST_F(Validation, PositiveIntegers) {
    EXPECT_TRUE(HelperUtilities::ValidateCheckPositiveValue("Player", "lives", 0, false));
    EXPECT_TRUE(HelperUtilities::ValidateCheckPositiveValue("Player", "lives", -1, true));
    EXPECT_FALSE(HelperUtilities::ValidateCheckPositiveValue("Player", "lives", 0, true));
    EXPECT_FALSE(HelperUtilities::ValidateCheckPositiveValue("Player", "lives", 1, false));
    // Four calls leave two lines: the passing calls log nothing.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"lives must contain a positive value in object Player",
                                                 "lives must contain a positive value or zero in object Player"}));
}

TEST_F(Validation, RangeRunsAllThreeChecks) {
    // Both bounds are positive, so just the order check reports: 5 is greater than 3.
    EXPECT_TRUE(HelperUtilities::ValidateCheckPositiveRange("Spawner", "min", 5, "max", 3, true));
    EXPECT_EQ(Lines(), std::vector<std::string>{"min must be less than or equal to max in object Spawner"});

    log.Clear();
    // With -1 and -2 the order check fails and so do both sign checks. A failed check must not
    // stop the later ones, and the lines come out in this order.
    EXPECT_TRUE(HelperUtilities::ValidateCheckPositiveRange("Spawner", "min", -1.0f, "max", -2.0f, false));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"min must be less than or equal to max in object Spawner",
                                                 "min must contain a positive value in object Spawner",
                                                 "max must contain a positive value in object Spawner"}));

    log.Clear();
    // Equal bounds form a valid range, and zero passes because it is allowed here.
    EXPECT_FALSE(HelperUtilities::ValidateCheckPositiveRange("Spawner", "min", 0, "max", 0, true));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Validation, StringsAndObjects) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    // The variable keeps its non-null address after this, yet the null check must treat the
    // destroyed object as null, both through the raw pointer and through a Ref.
    engine::Destroy(gone);
    const std::string* noString = nullptr;

    EXPECT_TRUE(HelperUtilities::ValidateCheckEmptyString(*holder, "title", ""));
    // A null string pointer is not reported, unlike an empty string.
    EXPECT_FALSE(HelperUtilities::ValidateCheckEmptyString(*holder, "title", noString));
    EXPECT_FALSE(HelperUtilities::ValidateCheckEmptyString(*holder, "title", std::string("x")));
    EXPECT_TRUE(HelperUtilities::ValidateCheckNullValue(*holder, "target", gone));
    EXPECT_TRUE(HelperUtilities::ValidateCheckNullValue(*holder, "target", engine::Ref<engine::GameObject>(gone)));
    EXPECT_TRUE(HelperUtilities::ValidateCheckNullValue(*holder, "target", nullptr));
    EXPECT_FALSE(HelperUtilities::ValidateCheckNullValue(*holder, "target", holder));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"title is empty and must containt a value in object Holder",
                                                 "target is null and must contain a value in object Holder",
                                                 "target is null and must contain a value in object Holder",
                                                 "target is null and must contain a value in object Holder"}));
}

TEST_F(Validation, Collections) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    using List = std::vector<engine::GameObject*>;
    struct Case {
        std::optional<List> list;
        bool problem;
        std::vector<std::string> lines;
    };
    // An absent list, an empty list and a list holding nulls are told apart. A null entry is
    // reported but does not count as a value, so {nullptr} gives both lines while {nullptr,
    // holder} gives one.
    const Case cases[] = {
        {std::nullopt, true, {"items is null in object Holder"}},
        {List{}, true, {"items has no values in object Holder"}},
        {List{holder}, false, {}},
        {List{nullptr, holder}, true, {"items has null value in object Holder"}},
        {List{nullptr}, true, {"items has null value in object Holder", "items has no values in object Holder"}},
    };
    for (const auto& c : cases) {
        log.Clear();
        // An absent list is passed as a null pointer, a present one by the address of its
        // contents.
        EXPECT_EQ(HelperUtilities::ValidateCheckEnumerableValues(*holder, "items", c.list ? &*c.list : nullptr),
                  c.problem);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(Validation, PointerOverUserInterface) {
    engine::Input::SetScreenSize({1080, 1920});
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine::GameObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform());
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {200, 200};
    auto* image = panel->AddComponent<engine::Image>();

    // Half of 1080 by 1920, the middle of the screen, where the 200 by 200 panel is hit.
    engine::Input::FeedPointerMove({540, 960});
    driver.Frame();
    EXPECT_TRUE(HelperUtilities::IsPointerOverUIObject());
    // Turning the target off takes effect at once; no frame runs before the next query.
    image->raycastTarget = false;
    EXPECT_FALSE(HelperUtilities::IsPointerOverUIObject());
    image->raycastTarget = true;
    // Far outside the panel, so the answer is false although the image is a target again.
    engine::Input::FeedPointerMove({10, 10});
    driver.Frame();
    EXPECT_FALSE(HelperUtilities::IsPointerOverUIObject());
}

}  // namespace
