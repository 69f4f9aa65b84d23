#include "game/gameplay/visuals/ViewportScaler.h"

#include "engine/core/ContentLimits.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/standins/AdViews.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "game/ui/GamePlayingPanel.h"

namespace game {

void ViewportScaler::VisitFields(engine::FieldVisitor& v) {
    v.Field("baseSize", baseSize);
    engine::limits::RequireLength("baseSize", baseSize);
}

float ViewportScaler::SizeFor(float base, float aspect) { return aspect > 0.5f ? base : base + (0.5f - aspect) / 0.04f; }

void ViewportScaler::Fit() {
    _camera = gameObject().GetComponent<engine::Camera>();
    engine::Camera* camera = _camera.Get();
    const glm::vec2 screen = engine::Screen::size();
    if (!camera || screen.x <= 0.0f || screen.y <= 0.0f) return;
    camera->orthographicSize = SizeFor(baseSize, screen.x / screen.y);
    fittedFor_ = screen;
}

void ViewportScaler::FrameLevel(engine::GameObject* level) {
    level_ = level;
    frame_ = {};
    if (!level) {
        keep_.clear();
        Fit();
        return;
    }
    CollectLevelBoxes(*level, walls_, keep_);
    Reframe(true);
}

void ViewportScaler::LateUpdate() {
    if (!level_) {
        // A resized window keeps the plain fit too.
        if (engine::Screen::size() != fittedFor_) Fit();
        return;
    }
    // The controls settle in the first frames of a level (the panel shows, fits its safe area,
    // hides what the build does not offer); after that only a new screen shape reframes, and a
    // steady frame reads nothing but the screen's size.
    if (settleFrames_ > 0) {
        --settleFrames_;
        Reframe(false);
    } else if (engine::Screen::size() != screen_ || !(engine::Screen::safeArea() == safe_)) {
        Reframe(false);
    }
}

void ViewportScaler::Reframe(bool force) {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    if (force) settleFrames_ = kSettleFrames;
    GamePlayingPanel* panel = panel_.Get();
    if (!panel) panel_ = panel = engine::GameObject::FindObjectOfType<GamePlayingPanel>(true);
    read_.clear();
    if (panel) panel->CoveredRects(read_);
    const glm::vec2 screen = engine::Screen::size();
    const engine::Rect safe = engine::Screen::safeArea();
    if (!force && screen == screen_ && safe == safe_ && read_ == controls_) return;
    screen_ = screen;
    safe_ = safe;
    controls_.assign(read_.begin(), read_.end());
    FramingInput input;
    input.screen = screen;
    input.safeArea = safe;
    // Kept for the banner whether or not one is showing: a banner that comes later must not
    // cover the floor.
    input.bannerTop = engine::BannerAdView::HeightOn(screen);
    input.controls = controls_;
    input.walls = walls_;
    input.keep = keep_;
    const CameraFrame frame = game::FrameLevel(input);
    if (!(frame.orthographicSize > 0.0f)) {
        Fit();
        return;
    }
    frame_ = frame;
    camera->orthographicSize = frame.orthographicSize;
    const glm::vec3 at = camera->transform().position();
    camera->transform().SetPosition({frame.center.x, frame.center.y, at.z});
}

}  // namespace game
