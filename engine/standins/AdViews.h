#pragma once
// How the local ad stand-ins look: a full-screen ad (dark panel, kind, placement, countdown and a
// close button) over everything else, and a banner strip at the bottom of the screen.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <functional>
#include <string_view>

namespace engine {

class Button;
class GameObject;
class Text;

// One full-screen ad on screen. The objects live in the persistent scene until Close.
struct FullScreenAdView {
    Ref<GameObject> root;
    Ref<Text> countdown;
    Ref<Button> close;

    // Builds the view; `onClose` runs when the player presses the close button.
    static FullScreenAdView Open(std::string_view title, std::string_view placement, double seconds,
                                 std::function<void()> onClose);
    // The countdown shows whole seconds, rounded up.
    void SetSecondsLeft(double seconds);
    void Close();
};

struct BannerAdView {
    Ref<GameObject> root;

    // The strip's height in screen pixels on a screen of this size.
    static float HeightOn(glm::vec2 screen);
    static BannerAdView Open(std::string_view text);
    void Close();
};

}  // namespace engine
