/*
 * Drives the UI with a simulated pointer and checks what is hit, pressed, clicked and dragged.
 * Raycasts can be asked for directly, but presses, moves and releases are fed to Input and take
 * effect when the driver runs a frame, so each step is a feed followed by a frame. Expected hits
 * rest on the 1080x1920 screen, whose centre (540, 960) is where unshifted boxes lie.
 */
#include "support/engine/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <stdexcept>

namespace {

using engine::EventSystem;
using engine::GameObject;

class Pointer : public brimlo::test::UiFixture {
protected:
    // Keeps the raycast's order, topmost first, so the tests can compare paint order as well as
    // membership.
    std::vector<std::string> HitNames(glm::vec2 p) {
        std::vector<std::string> names;
        for (GameObject* g : EventSystem::RaycastAll(p)) names.push_back(g->name());
        return names;
    }
};

TEST_F(Pointer, RaycastFindsTopmostFirstAndSkipsWhatCannotBeHit) {
    auto* back = Box("Back", {0, 0}, {400, 400});
    auto* front = Box("Front", {100, 0}, {400, 400});
    auto* child = Box("Child", {0, 0}, {50, 50}, &back->gameObject());
    const glm::vec2 centre{540, 960};
    // Later siblings paint over earlier ones; a child over its parent.
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"Front", "Child", "Back"}));

    child->raycastTarget = false;
    // Back was created before Front; moving it to index 1 puts it after Front, so it now paints on
    // top. Child is gone from the list because it is no raycast target.
    back->gameObject().transform().SetSiblingIndex(1);
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"Back", "Front"}));

    back->SetEnabled(false);
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"Front"}));
    front->gameObject().SetActive(false);
    EXPECT_TRUE(HitNames(centre).empty());

    // A second canvas sorted higher is on top of the first whatever its creation order.
    front->gameObject().SetActive(true);
    auto* over = GameObject::Create("Overlay");
    over->AddComponent<engine::Canvas>()->sortingOrder = 5;
    Box("Popup", {0, 0}, {100, 100}, over);
    // Overlay is ahead with 5 against 1, then behind with 0 against 1, although it was created
    // later both times. Front still covers the centre, as it spans x 440..840.
    canvas->sortingOrder = 1;
    EXPECT_EQ(HitNames(centre).front(), "Popup");
    over->GetComponent<engine::Canvas>()->sortingOrder = 0;
    EXPECT_EQ(HitNames(centre).front(), "Front");
}

TEST_F(Pointer, IsPointerOverUIObjectFollowsThePointer) {
    Box("Panel", {0, 0}, {200, 200});
    engine::Input::FeedPointerMove({540, 960});
    // The frame makes the event system take up the new position. The panel spans 440..640 by
    // 860..1060, so (10, 10) is well outside.
    driver.Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUIObject());
    engine::Input::FeedPointerMove({10, 10});
    driver.Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUIObject());
}

// Copies the click count during Update, which shows whether a click arrived before or after Update
// in the same frame. The clicks pointer must be set before the first frame runs, as Update reads
// through it unchecked.
struct ClickProbe : engine::Component {
    engine::Button* button = nullptr;
    int clicksSeenInUpdate = 0;
    int* clicks = nullptr;
    void Update() override { clicksSeenInUpdate = *clicks; }
};

TEST_F(Pointer, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    auto* image = Box("Play", {0, 0}, {300, 120});
    auto* button = image->gameObject().AddComponent<engine::Button>();
    auto* label = Element("Label", &image->gameObject(), {0, 0}, {300, 120})->gameObject().AddComponent<engine::Text>();
    label->text = "Play";
    int clicks = 0;
    auto counting = button->onClick().AddListener([&] { ++clicks; });
    auto* probe = GameObject::Create("Probe")->AddComponent<ClickProbe>();
    probe->clicks = &clicks;

    // Pressing on the label presses the button under it, and tints the button's image.
    engine::Input::FeedPointerDown({540, 960});
    driver.Frame();
    // The label lies on top and is hit first, yet it is its parent's button that becomes the
    // pressed control.
    EXPECT_EQ(EventSystem::pressed(), button);
    EXPECT_EQ(image->tint(), button->pressedColor);
    engine::Input::FeedPointerUp({545, 965});
    driver.Frame();
    // The release came 5 pixels away from the press but still within the button, so it counts.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->clicksSeenInUpdate, 1);  // delivered in the Input phase, before Update
    EXPECT_EQ(image->tint(), button->normalColor);

    // Released outside: no click.
    engine::Input::FeedPointerDown({540, 960});
    driver.Frame();
    engine::Input::FeedPointerUp({10, 10});
    driver.Frame();
    EXPECT_EQ(clicks, 1);

    // Pressed outside, released over it: no click either.
    engine::Input::FeedPointerDown({10, 10});
    driver.Frame();
    engine::Input::FeedPointerUp({540, 960});
    driver.Frame();
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    // The tint changes at once, with no frame in between.
    EXPECT_EQ(image->tint(), button->disabledColor);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Made usable again first, so that only the inactive object can account for the missing click.
    button->SetInteractable(true);
    button->gameObject().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, AThrowingListenerIsReportedAndTheOthersStillRun) {
    auto* button = Box("Btn", {0, 0}, {300, 120})->gameObject().AddComponent<engine::Button>();
    int after = 0;
    auto throwing = button->onClick().AddListener([] { throw std::runtime_error("boom"); });
    // Added after the throwing listener: it is reached only if the call goes on past the
    // exception.
    auto counting = button->onClick().AddListener([&] { ++after; });
    Tap({540, 960});
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
    // The error names the button by its path in the hierarchy, so a failing listener can be traced
    // to its control.
    EXPECT_TRUE(log.Contains("Canvas/Btn", engine::LogLevel::Error));
}

TEST_F(Pointer, ASliderFollowsTheDragAndItsFillFollowsTheValue) {
    auto* track = Box("Slider", {0, 0}, {1000, 40});
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    auto* area = Element("Fill Area", &track->gameObject(), {0, 0}, {0, 0});
    // The area stretches over the whole track. The fill has no size of its own, so its width comes
    // from its anchors alone: the slider moves anchorMax.x to the value, and 0.5 fills half the
    // area.
    area->SetAnchors({0, 0}, {1, 1});
    auto* fill = Element("Fill", &area->gameObject(), {0, 0}, {0, 0});
    fill->SetAnchors({0, 0}, {0, 1});
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(0.25f);
    slider->SetValue(0.25f);  // unchanged: not heard
    slider->SetValue(7.0f);   // clamped
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    // Silent for listeners only; the fill still has to move.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(fill->anchorMax.x, 0.5f);
    EXPECT_EQ(heard.size(), 2u);

    // The track spans x 40..1040 on screen.
    engine::Input::FeedPointerDown({290, 960});
    driver.Frame();
    // (290 - 40) / 1000 = 0.25: the press itself sets the value, before there is a move.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    engine::Input::FeedPointerMove({2000, 960});
    driver.Frame();
    // The pointer is far past the track's end at 1040; the drag keeps hold and the value stops at
    // 1.
    EXPECT_EQ(slider->value(), 1.0f);
    engine::Input::FeedPointerUp({2000, 960});
    driver.Frame();

    slider->SetInteractable(false);
    engine::Input::FeedPointerDown({40, 960});
    driver.Frame();
    // A press at x 40 would have set 0 had the slider taken it.
    EXPECT_EQ(slider->value(), 1.0f);
}

}  // namespace
