#pragma once
// The first level's lesson: a hand over the thrower shows the drag gesture (press, pull along the
// aim, release) again and again beside a label that says what to do, until the player aims
// (the thrower's DisableTutorial calls Hide) or the level leaves aiming. Once the player has won a
// level it never shows.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class SpriteRenderer;
}

namespace game {

class DragTutorial : public engine::Component {
public:
    // Seconds of one gesture: appear, press, pull, release, fade, a pause before the next.
    static constexpr float kAppear = 0.3f, kPress = 0.25f, kPull = 0.8f, kRelease = 0.2f, kFade = 0.35f, kRest = 0.3f;
    static constexpr float kPeriod = kAppear + kPress + kPull + kRelease + kFade + kRest;
    // The hand's scale while the finger is down, against 1 when lifted.
    static constexpr float kPressedScale = 0.82f;
    static constexpr float kRingAlpha = 0.7f;

    // The hand that moves (its fingertip at its object's origin); where the finger goes down
    // and how far and which way it pulls, in the tutorial object's space.
    engine::Ref<engine::GameObject> hand;
    // Where the floating stick appears under the finger while it is down (optional).
    engine::Ref<engine::GameObject> ring;
    glm::vec2 pressAt{0.0f};
    glm::vec2 pull{1.0f, 1.0f};

    // The player aimed: the hand and the label go for this attempt.
    void Hide();
    // Whether the player has already won a level (the first one comes first), so that the
    // lesson is not given again.
    static bool FirstLevelWon();

    // Where the hand is, how large, how opaque `seconds` into a gesture.
    struct Pose {
        glm::vec2 position;
        float scale;
        float alpha;
        float ringAlpha;  // the stick's ring, shown while the finger is down
    };
    Pose PoseAt(float seconds) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> handSprite_;
    engine::Ref<engine::SpriteRenderer> ringSprite_;
    double startedAt_ = 0.0;
};

}  // namespace game
