// The play button's flicker and the safe-area fit.
#include "engine/setup/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ui/PlayButtonBehaviour.h"
#include "game/ui/SafeArea.h"
#include "game/ui/UIComponents.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;

class LobbyBehaviours : public brimlo::test::EngineFixture {
protected:
    // Registration has to come before the test body, because the safe-area template names its
    // components by type string. The 1080 x 1920 size set here is what that test divides by to get
    // its expected anchors.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineComponents();
        RegisterUIComponents();
        engine::Input::SetScreenSize({1080, 1920});
    }
};

TEST_F(LobbyBehaviours, ThePlayButtonTakesAWarmColourAtOnceAndAnotherEveryThreeQuartersOfASecond) {
    GameObject* button = GameObject::Create("Play");
    auto* image = button->AddComponent<engine::Image>();
    auto* flicker = button->AddComponent<PlayButtonBehaviour>();
    driver.Frame();  // the first frame starts it; the first change comes with the next
    int changes = 0;
    engine::Color last = image->color;
    // Three seconds and a frame: changes at 0, 0.75, 1.5, 2.25 and 3.
    for (int frame = 0; frame < 181; ++frame) {
        // The counts assume 60 frames a second, so 0.75 s is 45 frames. The changes fall on passes
        // 1, 46, 91, 136 and 181, and a loop of 180 would miss the fifth.
        driver.Frame();
        const engine::Color c = image->color;
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.b, 0.5f);
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_GE(c.g, PlayButtonBehaviour::MIN_GREEN);
        EXPECT_LE(c.g, PlayButtonBehaviour::MAX_GREEN);
        // Green is the one channel that varies, so it alone marks a change. Two equal greens in a
        // row would count as none.
        if (c.g != last.g) ++changes;
        last = c;
    }
    EXPECT_EQ(changes, 5);

    flicker->SetEnabled(false);
    // 120 frames are two seconds, long enough for two more changes if the flicker were still
    // running.
    for (int frame = 0; frame < 120; ++frame) driver.Frame();
    EXPECT_EQ(image->color.g, last.g) << "a disabled flicker leaves the colour alone";
}

TEST_F(LobbyBehaviours, TheSafeAreaBecomesTheAnchorsOfItsTargetOnceWhenCreated) {
    engine::Screen::SetSafeArea({{0, 96}, {1080, 1800}});
    auto tpl = engine::ObjectTemplate::Parse(R"({ "name": "Panel",
        "components": [ { "type": "RectTransform" }, { "type": "SafeArea", "fields": { "targetRect": "Frame" } } ],
        "children": [ { "name": "Frame", "components": [ { "type": "RectTransform" } ] } ] })",
                                             "test/SafeArea.json");
    // No frame is driven before the anchors are checked, so the fit has to happen during
    // instantiation.
    GameObject* panel = engine::Instantiate(tpl);
    auto* frame = panel->transform().Find("Frame")->gameObject().GetComponent<engine::RectTransform>();
    // The anchors are the rectangle's numbers over the screen size: 96/1920 = 0.05 and 1800/1920 =
    // 0.9375. The 1800 is used as it stands, without adding the 96.
    EXPECT_EQ(frame->anchorMin, glm::vec2(0.0f, 96.0f / 1920.0f));
    EXPECT_EQ(frame->anchorMax, glm::vec2(1.0f, 1800.0f / 1920.0f));
    const SafeArea* safe = panel->GetComponent<SafeArea>();
    EXPECT_EQ(safe->safeArea(), (engine::Rect{{0, 96}, {1080, 1800}}));

    // Later changes are not followed.
    engine::Screen::SetSafeArea({{0, 0}, {1080, 1920}});
    driver.Frame();
    EXPECT_EQ(frame->anchorMax, glm::vec2(1.0f, 1800.0f / 1920.0f));
}

}  // namespace
}  // namespace game
