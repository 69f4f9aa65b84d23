// The Input phase in its stated order: pointer state, then the UI, then the floating joysticks.
#include "support/engine/UiFixture.h"

#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Button.h"

namespace {

using engine::Input;

class InputOrder : public brimlo::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The joystick takes the whole screen; a button sits in the middle of it.
        stick = engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();
        button = Box("Button", {0, 0}, {300, 120})->gameObject().AddComponent<engine::Button>();
        counting = button->onClick().AddListener([this] { ++clicks; });
    }
    // Presses at `at`, then drags 80 pixels to the right and lets go, a frame each.
    void PressDragRelease(glm::vec2 at) {
        Input::FeedPointerDown(at);
        driver.Frame();
        pressedVisible = stick->visible();
        Input::FeedPointerMove(at + glm::vec2(80, 0));
        driver.Frame();
        draggedDirection = stick->Direction();
        Input::FeedPointerUp(at + glm::vec2(80, 0));
        driver.Frame();
    }

    engine::FloatingJoystick* stick = nullptr;
    engine::Button* button = nullptr;
    engine::Subscription counting;
    int clicks = 0;
    bool pressedVisible = false;
    glm::vec2 draggedDirection{0.0f};
};

TEST_F(InputOrder, APressOnAButtonIsTheButtonsAloneAndNeverGrabsTheJoystick) {
    PressDragRelease({540, 960});
    EXPECT_FALSE(pressedVisible);
    EXPECT_EQ(draggedDirection, glm::vec2(0.0f));
    EXPECT_EQ(clicks, 1);  // released over the button
    EXPECT_FALSE(Input::pointerPressClaimed());  // a claim lasts for its own frame only

    // Beside the button the same gesture is a joystick drag, and no click.
    PressDragRelease({100, 300});
    EXPECT_TRUE(pressedVisible);
    EXPECT_GT(draggedDirection.x, 0.5f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputOrder, AControlClaimsThePressEvenWhenItCannotBeUsedButAPlainImageDoesNot) {
    button->SetInteractable(false);
    PressDragRelease({540, 960});
    EXPECT_FALSE(pressedVisible);
    EXPECT_EQ(clicks, 0);

    // An image that is no control (a panel's background, say) leaves the press to the joystick.
    button->SetEnabled(false);
    PressDragRelease({540, 960});
    EXPECT_TRUE(pressedVisible);
    EXPECT_GT(draggedDirection.x, 0.5f);
}

}  // namespace
