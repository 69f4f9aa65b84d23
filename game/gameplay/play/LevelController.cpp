/*
 * Holds what one level object needs during play: the chosen thrower and receiver, the tip target
 * with its line, and a link to the play that runs it. Components below it in the hierarchy reach
 * it by walking up through their parents, so a spawned object must be attached under the level to
 * find its play. PlayedBy must run before Play returns anything. SetCharacter chooses the pair and
 * hands the tip target to the thrower, which later calls ShowLineTip while throwing.
 */
#include "game/gameplay/play/LevelController.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/map/Map.h"
#include "game/gameplay/thrower/ThrowerController.h"

namespace game {

void LevelController::VisitFields(engine::FieldVisitor& v) {
    v.Field("throwerController", throwerController);
    v.Field("receiverController", receiverController);
    v.Field("receiverList", receiverList);
    v.Field("throwerList", throwerList);
    v.Field("tipLevel", tipLevel);
    v.Field("_lineRenderer", _lineRenderer);
    v.Field("_aimPredict", _aimPredict);
    v.Field("_colorLine", _colorLine);
}

LevelController* LevelController::Of(const engine::Component& component) {
    return component.gameObject().GetComponentInParent<LevelController>();
}

GamePlay* LevelController::Play() const { return play_.Get(); }

GamePlay* LevelController::PlayOf(const engine::Component& component) {
    const LevelController* level = Of(component);
    return level ? level->Play() : nullptr;
}

void LevelController::PlayedBy(GamePlay& play) { play_ = &play; }

engine::LineRenderer* LevelController::lineRenderer() const { return _lineRenderer.Get(); }
engine::GameObject* LevelController::aimPredict() const { return _aimPredict.Get(); }

void LevelController::Start() {
    const Map* shown = ShownMap();
    const bool football = shown && shown->Theme == MapThemeEnum::Football;
    // Yellow on a Football map, green on any other and when no map is shown. This replaces
    // whatever colour was loaded through VisitFields.
    _colorLine = football ? engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f} : engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    if (auto* line = _lineRenderer.Get()) {
        line->startColor = _colorLine;
        line->endColor = _colorLine;
    }
}

void LevelController::SetCharacter(bool isDefault) {
    // Both lists need two entries; with fewer in either, the thrower and receiver already set in
    // the fields stay and are activated below.
    if (receiverList.size() >= 2 && throwerList.size() >= 2) {
        const std::size_t pick = isDefault ? 1 : 0;
        throwerController = throwerList[pick];
        receiverController = receiverList[pick];
    }
    ActivateCharacter();
}

void LevelController::ActivateCharacter() {
    if (auto* receiver = receiverController.Get()) receiver->gameObject().SetActive(true);
    if (auto* thrower = throwerController.Get()) {
        thrower->gameObject().SetActive(true);
        // The thrower's auto-aim reads the tip target from this copy, so without this step it
        // would have nothing to aim at.
        thrower->tipLine = tipLevel;
    }
}

void LevelController::ShowLineTip() {
    // Set before the renderer check, so the longer prediction applies even when there is no line
    // to draw.
    tipShown_ = true;
    auto* line = _lineRenderer.Get();
    if (!line) return;
    line->SetPositionCount(2);
    if (auto* start = _aimPredict.Get()) line->SetPosition(0, start->transform().position());
    if (auto* target = tipLevel.Get()) line->SetPosition(1, target->transform().position());
    line->SetEnabled(true);
}

namespace {

// One template serves both character types, which only need a themeCharacterController(). A null
// at any step of the chain ends in an empty string.
template <class Character>
std::string InitialSkinOf(const Character* character) {
    const ThemeCharacterController* dresser = character ? character->themeCharacterController() : nullptr;
    const engine::SkeletonComponent* skeleton = dresser ? dresser->skeletonAnimation() : nullptr;
    return skeleton ? skeleton->initialSkinName() : std::string();
}

}  // namespace

std::string LevelController::ThrowerSkinName() const { return InitialSkinOf(throwerController.Get()); }
std::string LevelController::ReceiverSkinName() const { return InitialSkinOf(receiverController.Get()); }

void LevelController::PlayThrowerWinAnimation() {
    if (auto* thrower = throwerController.Get()) thrower->WinAnimation();
}

}  // namespace game
