#pragma once
// Dresses a sprite for the playing map's theme: the thrown roll is a football on Football maps
// and a bee on Dog maps, and the level backdrop shows each theme's background.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class ThemeSprite : public engine::Component {
public:
    // By theme number (Toilet 0, Football 1, Captain 2, Dog 3); an empty or missing entry keeps
    // the authored sprite.
    std::vector<std::string> sprites;

    // Shows the sprite of the playing map's theme (Toilet when no map is playing).
    void Apply();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // A prop made mid-level shows its theme from its first frame.
    void Awake() override { Apply(); }
};

// A ThemeSprite behind the level that also covers the camera's view and follows the theme from
// map to map (the game scene outlives its levels).
class ThemeBackdrop : public engine::Component {
public:
    std::vector<std::string> sprites;  // as ThemeSprite

    // Follows the theme and lays the sprite over the whole view (what every late update does).
    void Fit();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override { Fit(); }

private:
    int shown_ = -1;
};

}  // namespace game
