#pragma once
// The screen as the UI sees it: its size and the safe area clear of notches and rounded corners.
#include <glm/glm.hpp>

namespace engine {

// A rectangle in pixels, origin at the bottom left.
struct Rect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Screen {
public:
    static glm::vec2 size();  // the pointer input's screen size
    // The whole screen unless a backend or a test set one.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();
    // Anchors that fit a full-screen rectangle into the safe area (min, max).
    static std::pair<glm::vec2, glm::vec2> SafeAreaAnchors();
};

}  // namespace engine
