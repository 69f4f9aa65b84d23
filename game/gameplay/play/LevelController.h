#pragma once
// The root component of every level object: which thrower and receiver are active, the tip
// target and the tip line.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class GamePlay;
class ReceiverController;
class ThrowerController;

class LevelController : public engine::Component {
public:
    // The thrower's prediction while the tip line is shown: up to this many bounces.
    static constexpr int kTipIterations = 4;

    // The level object a component stands in (on its own object or a parent's); none outside one.
    static LevelController* Of(const engine::Component& component);

    engine::Ref<ThrowerController> throwerController;
    engine::Ref<ReceiverController> receiverController;
    // Alternatives: entry 1 in the default theme, entry 0 in any other (when both lists hold two).
    std::vector<engine::Ref<ReceiverController>> receiverList;
    std::vector<engine::Ref<ThrowerController>> throwerList;
    // The tip target; the active thrower aims automatically toward it.
    engine::Ref<engine::GameObject> tipLevel;
    engine::Color _colorLine{0.0f, 1.0f, 0.0f, 1.0f};

    // Picks the thrower and receiver for the theme and activates them.
    void SetCharacter(bool isDefault);
    // Draws the tip line from the aim start to the tip target; from then on the thrower predicts
    // kTipIterations bounces (TipShown).
    void ShowLineTip();
    bool TipShown() const { return tipShown_; }
    // The active thrower's happy animation, when it has a character.
    void PlayThrowerWinAnimation();
    // The initial skin of the active thrower's and receiver's skeletons (the end panel dresses
    // its characters in them); empty when there is none.
    std::string ThrowerSkinName() const;
    std::string ReceiverSkinName() const;

    // The level play that loaded this level, handed over when it did; none in the level editor
    // and once the play is gone.
    GamePlay* Play() const;
    void PlayedBy(GamePlay& play);
    // The play of the level a component stands in; none outside a level or in the level editor.
    static GamePlay* PlayOf(const engine::Component& component);

    engine::LineRenderer* lineRenderer() const;
    engine::GameObject* aimPredict() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void ActivateCharacter();

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::GameObject> _aimPredict;
    engine::Ref<GamePlay> play_;
    bool tipShown_ = false;
};

}  // namespace game
