/*
 * Picks a sprite name by theme number and hands it to the SpriteRenderer on the same object.
 * ThemeSprite does this once on waking, while ThemeBackdrop checks the theme on each late update
 * and then resizes and centres itself on the main camera.
 */
#include "game/gameplay/visuals/ThemeSprite.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/play/GamePlay.h"

#include <algorithm>

namespace game {
namespace {

// The sprite named for the playing theme, or empty.
const std::string* SpriteFor(const std::vector<std::string>& sprites, std::size_t theme) {
    // The result points into the given list, so it must be used before that list changes.
    return theme < sprites.size() && !sprites[theme].empty() ? &sprites[theme] : nullptr;
}

}  // namespace

void ThemeSprite::Apply() {
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    const auto theme = static_cast<std::size_t>(PlayingTheme(LevelPlay()));
    if (const std::string* name = SpriteFor(sprites, theme); renderer && name) renderer->SetSprite(*name);
}

void ThemeSprite::VisitFields(engine::FieldVisitor& v) { v.Field("sprites", sprites); }

void ThemeBackdrop::Fit() {
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::main();
    if (!renderer || !camera) return;
    const int theme = static_cast<int>(PlayingTheme(LevelPlay()));
    // The sprite is set only when the theme changes; shown_ starts at -1 so that the first pass
    // counts as a change. A theme without an entry leaves the previous sprite in place.
    if (theme != shown_) {
        shown_ = theme;
        if (const std::string* name = SpriteFor(sprites, static_cast<std::size_t>(theme))) renderer->SetSprite(*name);
    }
    const auto& sprite = renderer->sprite();
    if (!sprite) return;
    // Cover the view whatever the screen's shape: its height, and its width at the screen's aspect.
    const glm::vec2 screen = engine::Input::screenSize();
    const float height = 2.0f * camera->orthographicSize;
    const float width = screen.y > 0.0f ? height * screen.x / screen.y : height;
    const glm::vec2 size = sprite->worldSize();
    // The larger ratio covers both axes, with 2% to spare at the edges. A view 10 high and 5 wide
    // over a 4x4 sprite gives 2.5 and 1.25, so the scale is 2.55. The small floor avoids division
    // by zero.
    const float scale = std::max(height / std::max(size.y, 1e-3f), width / std::max(size.x, 1e-3f)) * 1.02f;
    engine::Transform& t = transform();
    const glm::vec3 eye = camera->transform().position();
    t.SetPosition({eye.x, eye.y, 0.0f});
    t.SetLocalScale({scale, scale, 1.0f});
}

void ThemeBackdrop::VisitFields(engine::FieldVisitor& v) { v.Field("sprites", sprites); }

}  // namespace game
