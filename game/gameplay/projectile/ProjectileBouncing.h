#pragma once
// The thrown paper roll: flies straight at constant speed, mirrors off walls tagged "Block" and
// reports the level's outcome — the eleventh reflection, a laser or saw, or a return into the
// thrower loses; the receiver's trigger or leaving a goal wins.
#include "engine/audio/AudioSource.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>

#include <memory>

namespace game {

class GamePlay;
class LevelController;

class ProjectileBouncing : public engine::Component {
public:
    // The reflection count that loses the level.
    static constexpr int MaxReflect = 11;
    // The physics moves a body at most this far in one fixed step.
    static constexpr float kMaxTravelPerStep = 2.0f;
    // The fastest flight the physics carries unclipped at the current fixed step.
    static float MostSpeed();

    engine::Rigidbody2D* rigidbody2D() const { return _rigidbody2D.Get(); }
    engine::GameObject* PaperVisual() const { return _paperVisual.Get(); }
    const std::shared_ptr<const engine::ObjectTemplate>& HitVfx() const { return _hitVfx; }
    engine::ParticleSystem* BurnVfx() const { return _burnVfx.Get(); }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    glm::vec2 Direction() const { return _direction; }
    void SetDirection(glm::vec2 direction) { _direction = direction; }
    int CountReflect() const { return _countReflect; }
    glm::vec2 newDirection() const { return _newDirection; }

    float xSpeed = 0.0f;
    float ySpeed = 0.0f;
    // Degrees per frame, not per second.
    float zSpeed = 500.0f;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    // The play of the level this roll flies in (none in the level editor).
    GamePlay* Play() const;
    void StopMove();
    void Burn();
    engine::Coroutine OnLose(float delayTime);

    // Found when the roll starts: the level object it was thrown into.
    engine::Ref<LevelController> level_;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::GameObject> _paperVisual;
    std::shared_ptr<const engine::ObjectTemplate> _hitVfx;
    engine::Ref<engine::ParticleSystem> _burnVfx;
    float _speed = 0.0f;
    glm::vec2 _direction{0.0f};
    int _countReflect = 0;
    glm::vec2 _newDirection{0.0f};
};

}  // namespace game
