/*
 * Lets the player aim with the joystick and throws the paper roll on release. While the play is in
 * Aiming, each Update with the stick off-centre traces the bouncing path into the aim line and
 * turns the fire point toward its first leg. Releasing the pointer spawns the roll, which flies
 * along the fire point or, when the aim is close enough to the tip, straight at the tip target.
 * The aim line is more than a display: its points feed the rotation, the auto-aim test and the
 * auto-aim direction, so it must stay intact until the roll has its direction.
 */
#include "game/gameplay/thrower/ThrowerController.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/reactive/EventBroker.h"
#include "game/settings/Settings.h"
#include "game/gameplay/GameplayMath.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/events/PaperHitEvent.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/projectile/ProjectileBouncing.h"
#include "game/manager/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

// The stick counts as off-centre from this squared length on.
constexpr float kOffCentreSquared = 9.9999994e-11f;

// Content holds the mask as a list of layer numbers: a mask value of 5, bits 0 and 2, becomes {0,
// 2}. MaskOf is the way back.
std::vector<int> LayersOf(engine::LayerMask mask) {
    std::vector<int> layers;
    for (int layer = 0; layer < 32; ++layer)
        if (mask.Contains(layer)) layers.push_back(layer);
    return layers;
}

engine::LayerMask MaskOf(const std::vector<int>& layers) {
    engine::LayerMask mask = engine::LayerMask::Nothing();
    for (int layer : layers) {
        // Checked before the shift, since shifting a 32-bit value by 32 or more, or by a negative
        // count, is undefined. A layer listed twice does no harm, as its bit is merely set again.
        if (layer < 0 || layer > 31)
            throw engine::ContentError(fmt::format("field 'layerMask': layer {} is not in 0..31", layer));
        mask.value |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

glm::vec2 PointOr(const engine::LineRenderer& line, int index, glm::vec2 fallback) {
    return index < line.positionCount() ? glm::vec2(line.GetPosition(index)) : fallback;
}

// Point 1 minus point 0 of a line in the plane; zero when it has fewer than two points.
glm::vec2 FirstLeg(const engine::LineRenderer& line) {
    if (line.positionCount() < 2) return glm::vec2(0.0f);
    return glm::vec2(line.GetPosition(1)) - glm::vec2(line.GetPosition(0));
}

}  // namespace

// Looked up on first use and cached; as long as no level is found, each call searches again.
LevelController* ThrowerController::Level() const {
    if (!level_) level_ = LevelController::Of(*this);
    return level_.Get();
}

GamePlay* ThrowerController::Play() const {
    const LevelController* level = Level();
    return level ? level->Play() : nullptr;
}

int ThrowerController::MaxIterations() const {
    const LevelController* level = Level();
    return level && level->TipShown() ? LevelController::kTipIterations : _maxIterations;
}

// The end of the aim line's first leg, which is the first hit or, on a miss, the far point. Zero
// when there is no line or it has fewer than two points, as after a throw.
glm::vec2 ThrowerController::LastAimPoint() const {
    const engine::LineRenderer* line = _line.Get();
    return line ? PointOr(*line, 1, glm::vec2(0.0f)) : glm::vec2(0.0f);
}

void ThrowerController::Awake() { _themeCharacterController = gameObject().GetComponent<ThemeCharacterController>(); }

void ThrowerController::Start() {
    if (ThemeCharacterController* character = _themeCharacterController.Get()) {
        // The skin is loaded before the first animation is played on the character.
        character->LoadSkin();
        PlayAnimation(_animationIdlePaper, true);
    }
    SetUpLine();
    engine::EventBroker::Receive<PaperHitEvent>()
        .Subscribe([this](const PaperHitEvent&) { OnPaperHit(); })
        .AddTo(gameObject());
    ResetRandomTipRotation();
    engine::GameObject* joystick = engine::GameObject::FindWithTag("Joystick");
    _joystick = joystick ? joystick->GetComponent<engine::FloatingJoystick>() : nullptr;
}

// Without a line renderer among the children, aiming draws nothing and the fire point does not
// turn. A width of 0.25 gives a texture scale of 4, and a width of 0 gives 0 instead of a division
// by zero.
void ThrowerController::SetUpLine() {
    _line = gameObject().GetComponentInChildren<engine::LineRenderer>();
    engine::LineRenderer* line = _line.Get();
    if (!line) return;
    line->startWidth = line->endWidth = _widthLine;
    line->startColor = line->endColor = _colorLine;
    // The dash texture repeats once per line width along the line.
    line->textureScale = glm::vec2(_widthLine > 0.0f ? 1.0f / _widthLine : 0.0f, 1.0f);
}

void ThrowerController::ResetRandomTipRotation() {
    // Aiming rays start from this stored position, not from the live transform, so it has to be
    // taken again if the fire point moves.
    if (engine::GameObject* firePoint = Firepoint.Get()) firePointPosition = glm::vec2(firePoint->transform().position());
    isAiming = false;
}

void ThrowerController::Update() {
    GamePlay* play = Play();
    if (!play || play->CurrentState.Value() != GamePlayState::Aiming) return;
    const engine::FloatingJoystick* joystick = _joystick.Get();
    const glm::vec2 d = joystick ? joystick->Direction() : glm::vec2(0.0f);
    // Comparing the squared length avoids a square root. With no joystick the vector is zero and
    // aiming never starts.
    if (glm::dot(d, d) >= kOffCentreSquared) {
        DisableTutorial.Invoke();
        AimAnimation();
        isAiming = true;
    }
    // isAiming remembers that the stick was moved during this aim, so a release still throws when
    // the stick has already returned to the centre, while a tap that never moved it does nothing.
    if (isAiming && joystick && joystick->pointerReleased()) {
        // The throw comes before the trigger, so the roll already exists when the play is told of
        // it. It also reads the aim line's points, which is why the line is put away afterwards.
        ThrowAnimation();
        play->Fire(GamePlayTrigger::Throw);
        if (engine::LineRenderer* line = _line.Get()) line->SetEnabled(false);
        isAiming = false;
    }
}

void ThrowerController::PlayAnimation(const std::string& name, bool loop) {
    if (ThemeCharacterController* character = _themeCharacterController.Get()) character->PlayAnimation(name, loop);
}

void ThrowerController::AimAnimation() {
    PlayAnimation(_animationAim, false);
    AimLineAndRotate();
}

void ThrowerController::IdleAnimation() { PlayAnimation(_animationIdle, true); }

void ThrowerController::WinAnimation() { PlayAnimation(_animationHappy, true); }

void ThrowerController::OnPaperHit() {
    PlayAnimation(_animationPaperHit, false);
    if (engine::ParticleSystem* vfx = loseVFX.Get()) vfx->Play();
}

// Rebuilds the whole path each time: the count goes back to 0 and the line to its single start
// point, so no points of the previous frame survive. Then the fire point turns part of the way
// toward the first leg.
void ThrowerController::AimLineAndRotate() {
    engine::LineRenderer* line = _line.Get();
    if (!line) return;
    _direction = _joystick ? _joystick->Direction() : glm::vec2(0.0f);
    _count = 0;
    line->SetPositionCount(1);
    line->SetPosition(0, glm::vec3(firePointPosition, 0.0f));
    line->SetEnabled(true);
    RayCast(firePointPosition, _direction);

    engine::GameObject* firePoint = Firepoint.Get();
    if (!firePoint) return;
    const glm::vec2 v = NormalizedOrZero(FirstLeg(*line));
    // The share of the remaining angle covered in this frame: a rotate speed of 10 over 0.02 s
    // gives 0.2, a fifth of the way. The clamp keeps a long frame from overshooting. A manual
    // throw follows the fire point, so a very quick release flies along the angle reached so far,
    // not along the drawn line.
    const float fraction = std::clamp(_rotateSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    engine::Transform& t = firePoint->transform();
    t.SetRotation(glm::slerp(t.rotation(), ZRotation(DirectionDegrees(v)), fraction));
}

bool ThrowerController::IsReceiver(const engine::Collider2D& collider) {
    return collider.CompareTag(Settings::ReceiverTag) || collider.CompareTag(Settings::GoalTag);
}

// The direction is the raw stick vector: each ray is cast its full length, but a miss lays its far
// point |d| x the length away, and the ray after a bounce starts |d| beyond the hit point.
bool ThrowerController::RayCast(glm::vec2 position, glm::vec2 direction) {
    // Dereferenced unchecked: the caller, AimLineAndRotate, has already made sure the line exists.
    engine::LineRenderer& line = *_line.Get();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(position, direction, _maxDistance, layerMask);
    // With a limit of 2, two walls fill points 1 and 2. If the next ray misses, the line grows to
    // 4 points and point 3 is the far end; if it hits, nothing is added and the line ends at the
    // second wall.
    if (hit && _count < MaxIterations()) {
        ++_count;
        const glm::vec2 normal = hit.normal;
        line.SetPositionCount(_count + 1);
        line.SetPosition(_count, glm::vec3(hit.point, 0.0f));
        // The prediction stops at a receiver or goal, since the path has reached its target.
        if (IsReceiver(*hit.collider)) return true;
        const glm::vec2 reflected = Reflect(direction, normal);
        // Starting past the hit point keeps the new ray from striking the wall it has just left.
        // The result of the recursion is not needed: true means that this ray had a counted hit.
        RayCast(hit.point + reflected, reflected);
        return true;
    }
    if (hit) return false;
    line.SetPositionCount(_count + 2);
    line.SetPosition(_count + 1, glm::vec3(position + direction * _maxDistance, 0.0f));
    return false;
}

void ThrowerController::ThrowAnimation() {
    GamePlay* play = Play();
    const MapThemeEnum theme = PlayingTheme(play);
    PlayAnimation(_animationThrow, false);
    // A sound missing from the registry is reported; the throw still happens.
    if (GameManager* manager = GameManager::Instance()) {
        // The lookup by theme stays inside the guard, so an index beyond the list of sounds, where
        // at() throws, is handled like a missing sound.
        engine::Guarded("ThrowerController: throw sound", [&] {
            manager->PlaySound(audioSource_.Get(),
                               manager->SoundClip(Settings::ThrowSounds.at(static_cast<std::size_t>(theme))), false);
        });
        manager->Vibrate();
    }
    Shoot();
    Invoke("IdleAnimation", [this] { IdleAnimation(); }, 0.0f);
}

// Creates the roll and gives it direction and speed, which its Start then turns into a velocity. A
// missing fire point or a prefab without the projectile component throws.
void ThrowerController::Shoot() {
    engine::GameObject* firePoint = Firepoint.Get();
    if (!firePoint) throw engine::InvalidOperationError(fmt::format("{}: the thrower has no Firepoint", gameObject().Path()));
    // Spawned under the thrower, so that the roll finds the level by walking up its parents.
    engine::GameObject* roll =
        engine::Instantiate(BulletPrefab, firePoint->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    auto* projectile = roll->GetComponent<ProjectileBouncing>();
    if (!projectile)
        throw engine::ContentError(
            fmt::format("{}: BulletPrefab '{}' has no ProjectileBouncing", gameObject().Path(), BulletPrefab->file()));
    projectile->SetDirection(glm::vec2(firePoint->transform().right()));
    // The manual direction is set first and replaced only when auto-aim applies.
    if (IsAutoAimEnabled()) projectile->SetDirection(glm::vec2(GetAutoAimingDirection()));
    projectile->SetSpeed(_powerForce);
    // Cleared last, because both auto-aim methods above read the line's points.
    if (engine::LineRenderer* line = _line.Get()) line->SetPositionCount(0);
}

// Not a pure query: when the tip's renderer is disabled, it has the level show the tip line and
// makes the renderer's colours transparent, so that a tip the player did not ask for stays unseen.
// Without a tip renderer, an aim line or a play, auto-aim is off.
bool ThrowerController::IsAutoAimEnabled() {
    engine::GameObject* tip = tipLine.Get();
    engine::LineRenderer* tipRenderer = tip ? tip->GetComponent<engine::LineRenderer>() : nullptr;
    engine::LineRenderer* line = _line.Get();
    GamePlay* play = Play();
    if (!tipRenderer || !line || !play) return false;
    if (!tipRenderer->enabled()) {
        if (LevelController* level = Level()) level->ShowLineTip();
        tipRenderer->startColor = tipRenderer->endColor = transparentColor;
    }
    // Only the first legs are compared. Legs (1, 0) and (1, 1) are 45 degrees apart, so a limit of
    // 10 leaves the throw manual, while an angle of exactly 10 would still snap to the tip.
    const float angle = AngleBetweenDegrees(FirstLeg(*tipRenderer), FirstLeg(*line));
    return angle <= PlayingAutoAimDegrees(play);
}

glm::vec3 ThrowerController::GetAutoAimingDirection() const {
    const engine::LineRenderer* line = _line.Get();
    const engine::GameObject* tip = tipLine.Get();
    if (!line || !tip || line->positionCount() < 1) return glm::vec3(0.0f);
    // Measured from the aim line's start to the tip target, so the throw heads straight for the
    // target whatever the stick said.
    return NormalizedOrZero(tip->transform().position() - line->GetPosition(0));
}

// Passes the fields to the visitor and checks the values that could break aiming or flight,
// throwing a content error that names the field.
void ThrowerController::VisitFields(engine::FieldVisitor& v) {
    v.Field("loseVFX", loseVFX);
    v.Field("audioSource", audioSource_);
    v.Field("_animationIdle", _animationIdle);
    v.Field("_animationIdlePaper", _animationIdlePaper);
    v.Field("_animationHappy", _animationHappy);
    v.Field("_animationPaperHit", _animationPaperHit);
    v.Field("_animationThrow", _animationThrow);
    v.Field("_animationAim", _animationAim);
    // Visited through a local copy, so an out-of-range number throws before it reaches the member.
    int iterations = _maxIterations;
    v.Field("_maxIterations", iterations);
    if (iterations < 0 || iterations > kMostIterations)
        throw engine::ContentError(
            fmt::format("field '_maxIterations': {} is not in 0..{}", iterations, kMostIterations));
    _maxIterations = iterations;
    v.Field("_maxDistance", _maxDistance);
    engine::limits::RequireLength("_maxDistance", _maxDistance);
    v.Field("Firepoint", Firepoint);
    v.Field("BulletPrefab", BulletPrefab);
    std::vector<int> layers = LayersOf(layerMask);
    v.Field("layerMask", layers);
    // An invalid layer throws inside MaskOf, which leaves the previous mask in place.
    layerMask = MaskOf(layers);
    v.Field("_powerForce", _powerForce);
    const float most = ProjectileBouncing::MostSpeed();
    // The finiteness test is needed for NaN, which would pass both comparisons. The upper limit
    // follows the fixed time step: at 0.02 s, a power of 100 is accepted and 101 is refused.
    if (!std::isfinite(_powerForce) || _powerForce < 0.0f || _powerForce > most)
        throw engine::ContentError(fmt::format(
            "field '_powerForce': {} is not in 0..{} (the physics moves a body at most that fast)", _powerForce, most));
    v.Field("_rotateSpeed", _rotateSpeed);
    v.Field("_widthLine", _widthLine);
    engine::limits::RequireRange("_widthLine", _widthLine, 0.0f, engine::limits::kMaxLength);
    v.Field("_colorLine", _colorLine);
    v.Field("transparentColor", transparentColor);
    v.Field("DisableTutorial", DisableTutorial);
}

}  // namespace game
