/*
 * Flies the thrown roll through a level and turns what it touches into the outcome of the attempt.
 * The thrower sets direction and speed right after creating it, and Start makes them a velocity;
 * from then on each wall contact replaces that velocity with a mirrored one of the same speed.
 * Losing paths fire the Lose trigger here, either at once on the last reflection or through the
 * OnLose coroutine, while the receiver and the goal are told through their own controllers. The
 * level found in Start gives access to the play, and without a play the roll still flies and
 * bounces but fires nothing.
 */
#include "game/gameplay/projectile/ProjectileBouncing.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reactive/EventBroker.h"
#include "game/settings/Settings.h"
#include "game/gameplay/GameplayMath.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/events/PaperHitEvent.h"
#include "game/gameplay/obstacles/GoalController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/manager/GameManager.h"

#include <fmt/format.h>

namespace game {

// Travel per step divided by the step's length: at a fixed step of 0.02 s this is 2 / 0.02 = 100
// units per second. The thrower checks its throwing power against it.
float ProjectileBouncing::MostSpeed() { return kMaxTravelPerStep / engine::Time::fixedDeltaTime(); }

GamePlay* ProjectileBouncing::Play() const {
    const LevelController* level = level_.Get();
    return level ? level->Play() : nullptr;
}

void ProjectileBouncing::Start() {
    // Must come first, because Play() below goes through level_.
    level_ = LevelController::Of(*this);
    if (engine::GameObject* visual = _paperVisual.Get()) {
        engine::Transform& t = visual->transform();
        // Multiplying on the left turns the visual in world space, so its authored rotation is
        // kept and the flight angle is added on top.
        t.SetRotation(ZRotation(DirectionDegrees(_direction)) * t.rotation());
    }
    // The direction is not normalised here, so its length scales the speed.
    if (engine::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity(_speed * _direction);
    _countReflect = 0;
    // Stops the roll once Running has become the previous state, whatever ended it. The
    // subscription captures this, so it is tied to the game object to end with it.
    if (GamePlay* play = Play())
        play->PreviousState.Where([](const GamePlayState& s) { return s == GamePlayState::Running; })
            .Subscribe([this](const GamePlayState&) { StopMove(); })
            .AddTo(gameObject());
}

void ProjectileBouncing::Update() {
    GamePlay* play = Play();
    if (!play || PlayingTheme(play) != MapThemeEnum::Football) return;
    engine::GameObject* visual = _paperVisual.Get();
    if (!visual) return;
    const float dt = engine::Time::deltaTime();
    // The x and y speeds are degrees per second: 90 over a frame of 0.02 s turns 1.8 degrees.
    const glm::vec3 euler = glm::radians(glm::vec3(xSpeed * dt, ySpeed * dt, zSpeed));
    engine::Transform& t = visual->transform();
    // Multiplying on the right spins the visual about its own axes rather than its parent's.
    t.SetLocalRotation(t.localRotation() * glm::quat(euler));
}

void ProjectileBouncing::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject() || !collision.gameObject()->CompareTag(Settings::BlockTag)) return;
    if (collision.contactCount() < 1) return;
    const engine::ContactPoint2D& contact = collision.GetContact(0);
    const glm::vec2 n = contact.normal;
    // The contact reports the block's velocity relative to the roll: its negation is the roll's
    // incoming velocity, before the physics answered the contact.
    const glm::vec2 w = -collision.relativeVelocity();
    // With w = (3, -4) and an upward normal (0, 1) the mirror is (3, 4), normalised to (0.6, 0.8);
    // a speed of 10 then gives the velocity (6, 8). Setting the velocity outright keeps the speed
    // constant, whatever the physics made of the contact.
    const glm::vec2 r = NormalizedOrZero(Reflect(w, n));
    _newDirection = r;
    if (engine::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity(r * _speed);

    if (engine::GameObject* visual = _paperVisual.Get()) {
        engine::Transform& t = visual->transform();
        t.SetLocalRotation(FromToRotation(w, r) * t.localRotation());
    }

    // Every bounce is heard; a sound missing from the registry is reported and the roll flies on.
    if (GameManager* manager = GameManager::Instance())
        engine::Guarded("ProjectileBouncing: wall hit sound", [&] {
            manager->PlaySound(_audioSource.Get(), manager->SoundClip(Settings::WallHitSound), false);
        });

    GamePlay* play = Play();
    // The effect is spawned only inside a running play, and under the level object so that it
    // belongs to the level rather than to the roll, which may be switched off just below.
    LevelController* level = play ? level_.Get() : nullptr;
    if (_hitVfx && level) {
        engine::GameObject* vfx = engine::Instantiate(_hitVfx, &level->transform());
        vfx->transform().SetUp(glm::vec3(n, 0.0f));
        vfx->transform().SetPosition(glm::vec3(contact.point, 0.0f));
    }

    ++_countReflect;
    if (_countReflect >= MaxReflect) {
        gameObject().SetActive(false);
        if (play) play->Fire(GamePlayTrigger::Lose);
    }
}

void ProjectileBouncing::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag(Settings::LaserTag) || other.CompareTag(Settings::SawTag)) Burn();
    // The roll starts out at the thrower, so touching it before the first bounce does not count.
    if (other.CompareTag(Settings::ThrowerTag) && _countReflect >= 1) {
        if (GameManager* manager = GameManager::Instance()) manager->Vibrate();
        StartCoroutine(OnLose(0.0f));
        engine::EventBroker::Publish(PaperHitEvent{});
    }
    if (other.CompareTag(Settings::ReceiverTag)) {
        auto* receiver = other.gameObject().GetComponent<ReceiverController>();
        if (!receiver)
            throw engine::ContentError(
                fmt::format("{}: tagged \"Receiver\" but has no ReceiverController", other.gameObject().Path()));
        // No trigger is fired from here: the receiver takes over the outcome, and the roll only
        // disappears.
        receiver->GetPaper();
        gameObject().SetActive(false);
    }
}

// Hides only the visual and leaves the game object active, so that the particles, the sound and
// the waiting coroutine can go on. The delay is read after PlaySound because that call is what
// puts the clip on the source.
void ProjectileBouncing::Burn() {
    if (engine::ParticleSystem* burn = _burnVfx.Get()) burn->Play();
    if (engine::GameObject* visual = _paperVisual.Get()) visual->SetActive(false);
    if (GameManager* manager = GameManager::Instance()) manager->Vibrate();
    engine::AudioSource* source = _audioSource.Get();
    // A sound missing from the registry is reported; the roll still burns.
    if (GameManager* manager = GameManager::Instance())
        engine::Guarded("ProjectileBouncing: burn sound", [&] {
            manager->PlaySound(source, manager->SoundClip(Settings::PaperOnFireSound), false);
        });
    // Without a clip (no game manager to assign one) the roll burns out on the next frame.
    const float delay = source && source->clip ? source->clip->length() : 0.0f;
    StartCoroutine(OnLose(delay));
}

void ProjectileBouncing::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.CompareTag(Settings::GoalTag)) return;
    if (auto* goal = other.gameObject().GetComponent<GoalController>()) goal->GetBall();
    auto* box = other.gameObject().GetComponent<engine::BoxCollider2D>();
    if (!box)
        throw engine::ContentError(
            fmt::format("{}: tagged \"Goal\" but has no BoxCollider2D", other.gameObject().Path()));
    // Once the roll has left the goal area, the box turns solid and no longer acts as a trigger.
    box->SetIsTrigger(false);
    // The current velocity is left alone; the zero takes effect at the next wall contact, where
    // the mirrored direction is multiplied by it and the roll stops.
    _speed = 0.0f;
}

void ProjectileBouncing::StopMove() {
    if (engine::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity(glm::vec2(0.0f));
}

// Halts the roll, waits, then hides it and reports the loss. With a clip of 0.8 s the Lose trigger
// comes about 0.8 s after the burn began.
engine::Coroutine ProjectileBouncing::OnLose(float delayTime) {
    StopMove();
    // A wait of no time still ends on a later frame, not in this frame's routine pass.
    if (delayTime > 0.0f)
        co_await engine::WaitForSeconds(delayTime);
    else
        co_await engine::NextFrame{};
    // No await follows, so the trigger below still fires in this same resumption although the
    // object is now inactive.
    gameObject().SetActive(false);
    if (GamePlay* play = Play()) play->Fire(GamePlayTrigger::Lose);
}

// The texts are the field names in the content, and some differ from the members, such as "HitVfx"
// for _hitVfx. Speed and direction are absent because the thrower supplies them for each throw.
void ProjectileBouncing::VisitFields(engine::FieldVisitor& v) {
    v.Field("_rigidbody2D", _rigidbody2D);
    v.Field("_audioSource", _audioSource);
    v.Field("PaperVisual", _paperVisual);
    v.Field("HitVfx", _hitVfx);
    v.Field("BurnVfx", _burnVfx);
    v.Field("xSpeed", xSpeed);
    v.Field("ySpeed", ySpeed);
    v.Field("zSpeed", zSpeed);
}

}  // namespace game
