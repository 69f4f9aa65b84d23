/*
 * Moves a plate, and a carried item when one is set, with endless tweens that are killed once play
 * leaves Running. Start hooks up that stop and applies the sprite of the playing theme before it
 * starts the motion; without a running game the plate still moves, with the sprite it has.
 */
#include "game/gameplay/obstacles/PlateController.h"

#include "engine/core/ContentLimits.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"

namespace game {

void PlateController::Start() {
    if (GamePlay* play = LevelController::PlayOf(*this)) {
        // PreviousState holds the source of the last transition, so Running here means that the
        // attempt was won, lost or retried.
        play->PreviousState.Where([](const GamePlayState& s) { return s == GamePlayState::Running; })
            .Subscribe([this](const GamePlayState&) { StopMove(); })
            .AddTo(gameObject());
        engine::GameObject* plate = _plateTrans.Get();
        auto* renderer = plate ? plate->GetComponent<engine::SpriteRenderer>() : nullptr;
        const auto theme = static_cast<std::size_t>(PlayingTheme(play));
        // A list too short for the theme number, or an empty name at that index, leaves the
        // plate's sprite as it is.
        if (renderer && theme < PlateSprite.size() && !PlateSprite[theme].empty()) renderer->SetSprite(PlateSprite[theme]);
    }
    StartMove();
}

void PlateController::StartMove() {
    engine::GameObject* plate = _plateTrans.Get();
    engine::GameObject* end = _finalPoint.Get();
    if (!plate || !end) return;
    const glm::vec3 to = end->transform().position();
    // Each loop is one leg: with _timeMove at 1 the plate reaches the far point after one second
    // and is back after two.
    _plateTween = engine::Tweens::Move(plate->transform(), to, _timeMove).SetLoops(-1, engine::LoopType::Yoyo);
    if (_isAlphabet) {
        engine::Ref<engine::GameObject> self(&gameObject());
        // Mirrored in x only: the depth scale stays, so that positions under the plate can still
        // be converted to and from its space.
        _plateTween.OnStepComplete([self] {
            // The object is looked up again at each step, because the callback may run when it is
            // gone. A scale x of 1 becomes -1 at the far end and 1 again at the start.
            if (engine::GameObject* go = self.Get()) {
                const glm::vec3 s = go->transform().localScale();
                go->transform().SetLocalScale(glm::vec3(-s.x, s.y, s.z));
            }
        });
    }
    if (engine::GameObject* carried = _carriedItemTrans.Get())
        _carriedItemTween = engine::Tweens::Move(carried->transform(), to, _timeMove).SetLoops(-1, engine::LoopType::Yoyo);
}

void PlateController::StopMove() {
    _plateTween.Kill(false);
    _carriedItemTween.Kill(false);
}

void PlateController::VisitFields(engine::FieldVisitor& v) {
    v.Field("_timeMove", _timeMove);
    engine::limits::RequireDuration("_timeMove", _timeMove);
    v.Field("_plateTrans", _plateTrans);
    v.Field("_finalPoint", _finalPoint);
    v.Field("_carriedItemTrans", _carriedItemTrans);
    v.Field("PlateSprite", PlateSprite);
    v.Field("_isAlphabet", _isAlphabet);
}

}  // namespace game
