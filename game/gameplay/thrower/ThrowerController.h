#pragma once
// The thrower: while the level is aiming it turns its fire point to the stick, draws the
// predicted path (a ray that reflects off what it hits, for a few bounces), and on release throws
// the paper roll, auto-aimed at the tip target when the aim is close enough to the tip line.
#include "engine/audio/AudioSource.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Color.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/characters/ThemeCharacterController.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Collider2D;
}

namespace game {

class GamePlay;
class LevelController;

class ThrowerController : public engine::Component {
public:
    // Longest prediction the content may ask for; each bounce is one more ray and one more level
    // of recursion.
    static constexpr int kMostIterations = 16;

    engine::Ref<engine::ParticleSystem> loseVFX;
    std::string _animationIdle;
    std::string _animationIdlePaper;
    std::string _animationHappy;
    std::string _animationPaperHit;
    std::string _animationThrow;
    std::string _animationAim;
    engine::Ref<engine::FloatingJoystick> _joystick;
    // World (x, y) of the fire point when the thrower started: where every prediction begins.
    glm::vec2 firePointPosition{0.0f};
    float _maxDistance = 7.0f;
    // Hit points laid into the line by the prediction under way.
    int _count = 0;
    engine::Ref<engine::LineRenderer> _line;
    engine::Ref<engine::GameObject> tipLine;
    engine::Ref<engine::GameObject> Firepoint;
    std::shared_ptr<const engine::ObjectTemplate> BulletPrefab;
    engine::LayerMask layerMask = engine::LayerMask::Everything();
    float _powerForce = 50.0f;
    float _rotateSpeed = 100.0f;
    float _widthLine = 0.025f;
    engine::Color _colorLine{1.0f, 0.0f, 0.0f, 1.0f};
    // Raised in every frame the player aims; content binds it (to hide a tutorial hint, say).
    engine::AuthoredEvent DisableTutorial{this, "DisableTutorial"};
    glm::vec2 _direction{0.0f};
    bool isAiming = false;
    engine::Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};

    // Bounces the prediction follows: the authored number, or the level's while its tip line is
    // shown.
    int MaxIterations() const;
    // (x, y) of the first point after the fire point on the aim line.
    glm::vec2 LastAimPoint() const;
    engine::AudioSource* audioSource() const { return audioSource_.Get(); }
    ThemeCharacterController* themeCharacterController() const { return _themeCharacterController.Get(); }

    void AimAnimation();
    void ThrowAnimation();
    void IdleAnimation();
    void WinAnimation();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayAnimation(const std::string& name, bool loop);
    void OnPaperHit();
    void SetUpLine();
    void ResetRandomTipRotation();
    void AimLineAndRotate();
    void Shoot();
    bool IsAutoAimEnabled();
    glm::vec3 GetAutoAimingDirection() const;
    static bool IsReceiver(const engine::Collider2D& collider);
    bool RayCast(glm::vec2 position, glm::vec2 direction);

    // The level this thrower stands in, and the play that loaded it (none in the level editor).
    LevelController* Level() const;
    GamePlay* Play() const;

    engine::Ref<ThemeCharacterController> _themeCharacterController;
    mutable engine::Ref<LevelController> level_;
    engine::Ref<engine::AudioSource> audioSource_;
    int _maxIterations = 2;
};

}  // namespace game
