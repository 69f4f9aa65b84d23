#include "game/gameplay/visuals/DragTutorial.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/map/MapInventory.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

float Between(float t, float from, float length) { return std::clamp((t - from) / length, 0.0f, 1.0f); }

}  // namespace

bool DragTutorial::FirstLevelWon() {
    // Written on the first win of a map (or its skip) and never cleared.
    return engine::PreferenceStore::Default().GetInt(MapInventory::LAST_WON_MAP_ID_KEY, 0) != 0;
}

void DragTutorial::Hide() { gameObject().SetActive(false); }

void DragTutorial::Start() {
    // Only in play: the editing scene shows the level without a lesson.
    if (!LevelPlay() || FirstLevelWon()) {
        Hide();
        return;
    }
    if (engine::GameObject* h = hand.Get()) handSprite_ = h->GetComponentInChildren<engine::SpriteRenderer>();
    if (engine::GameObject* r = ring.Get()) {
        ringSprite_ = r->GetComponentInChildren<engine::SpriteRenderer>();
        r->transform().SetLocalPosition(glm::vec3(pressAt, r->transform().localPosition().z));
    }
    startedAt_ = engine::Time::time();
    Update();
}

DragTutorial::Pose DragTutorial::PoseAt(float seconds) const {
    const float t = std::fmod(std::max(seconds, 0.0f), kPeriod);
    const float pressed = kAppear, pulled = pressed + kPress, released = pulled + kPull, faded = released + kRelease;
    Pose p{pressAt, 1.0f, 1.0f, 0.0f};
    p.alpha = Between(t, 0.0f, kAppear) * (1.0f - Between(t, faded, kFade));
    // Down, along the pull, and up again where the pull ended.
    const float down = Between(t, pressed, kPress) * (1.0f - Between(t, released, kRelease));
    p.scale = 1.0f + (kPressedScale - 1.0f) * down;
    p.ringAlpha = down * kRingAlpha;
    p.position = pressAt + pull * engine::Evaluate(engine::Ease::InOutSine, Between(t, pulled, kPull));
    return p;
}

void DragTutorial::Update() {
    // The lesson is for aiming: a throw made without it (or any other way out) ends it too.
    GamePlay* play = LevelPlay();
    if (!play || play->CurrentState.Value() != GamePlayState::Aiming) {
        Hide();
        return;
    }
    engine::GameObject* h = hand.Get();
    if (!h) return;
    const Pose p = PoseAt(static_cast<float>(engine::Time::time() - startedAt_));
    engine::Transform& t = h->transform();
    t.SetLocalPosition(glm::vec3(p.position, t.localPosition().z));
    t.SetLocalScale(glm::vec3(p.scale, p.scale, 1.0f));
    if (engine::SpriteRenderer* sprite = handSprite_.Get()) sprite->color.a = p.alpha;
    if (engine::SpriteRenderer* sprite = ringSprite_.Get()) sprite->color.a = p.ringAlpha;
}

void DragTutorial::VisitFields(engine::FieldVisitor& v) {
    v.Field("hand", hand);
    v.Field("ring", ring);
    v.Field("pressAt", pressAt);
    v.Field("pull", pull);
}

}  // namespace game
