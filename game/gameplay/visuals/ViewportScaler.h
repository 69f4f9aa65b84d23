#pragma once
// Widens the camera's view on screens narrower than half their height, so that a level's walls
// stay in view on tall phones; with a level to frame, places and sizes the view so that the level
// lies whole between the screen's top bar and banner, inside the safe area, and nothing that must
// be seen lies under a control, again whenever the screen or its controls change (without one,
// the plain fit follows a resized window).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Screen.h"
#include "game/gameplay/visuals/LevelFraming.h"

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class GamePlayingPanel;

class ViewportScaler : public engine::Component {
public:
    // Orthographic half-height on screens at least half as wide as tall.
    float baseSize = 7.35f;

    // The half-height for a screen of this width over height.
    static float SizeFor(float baseSize, float aspect);
    // Applies the size for the current screen (what waking does).
    void Fit();
    // Frames this level (read now: its walls, characters, obstacles and fire point) and keeps it
    // framed; null goes back to the plain fit.
    void FrameLevel(engine::GameObject* level);
    // The frame last applied; no size when no level is framed.
    const CameraFrame& frame() const { return frame_; }
    // The controls the frame keeps clear of, as last read (pixels).
    const std::vector<engine::Rect>& controls() const { return controls_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override;

private:
    // Reads the controls and the screen; reframes when they changed (or `force`).
    void Reframe(bool force);

    engine::Ref<engine::Camera> _camera;
    glm::vec2 fittedFor_{0.0f};
    engine::Ref<engine::GameObject> level_;
    engine::Ref<GamePlayingPanel> panel_;
    WorldBox walls_;
    std::vector<WorldBox> keep_;
    std::vector<engine::Rect> controls_;
    std::vector<engine::Rect> read_;
    glm::vec2 screen_{0.0f};
    engine::Rect safe_;
    CameraFrame frame_;
    // Late updates after a level is framed in which the controls are read again.
    static constexpr int kSettleFrames = 3;
    int settleFrames_ = 0;
};

}  // namespace game
