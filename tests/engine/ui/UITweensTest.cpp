/*
 * Runs UI tweens through simulated time, checking them midway, at their end and after their target
 * is destroyed.
 */
#include "support/engine/UiFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"

namespace {

using UITweensTest = brimlo::test::UiFixture;

TEST_F(UITweensTest, AnchoredPositionAndSliderValueReachTheirEndsAndDieWithTheirObject) {
    auto* rect = Element("Panel", nullptr, {0, -500}, {100, 100});
    engine::UITweens::AnchorPos(*rect, {0, 0}, 0.5f).SetEase(engine::Ease::Linear);
    auto* slider = Box("Bar", {0, 0}, {500, 40})->gameObject().AddComponent<engine::Slider>();
    int heard = 0;
    slider->onValueChanged().AddListener([&](float) { ++heard; });
    engine::UITweens::Value(*slider, 0.8f, 1.0f).SetEase(engine::Ease::Linear);

    driver.Seconds(0.25);
    // Halfway through 0.5 seconds, -500 has come to -250; the slider, a quarter through its
    // second, is at 0.8 / 4 = 0.2. The margins allow for whole frames.
    EXPECT_NEAR(rect->anchoredPosition.y, -250.0f, 20.0f);
    EXPECT_NEAR(slider->value(), 0.2f, 0.03f);
    driver.Seconds(1.0);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    // The tween notifies listeners as it moves, not just once at the end.
    EXPECT_GT(heard, 10);

    engine::UITweens::AnchorPosY(*rect, 300.0f, 1.0f);
    engine::Destroy(&rect->gameObject());
    driver.Seconds(1.0);  // ends quietly with its target
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
