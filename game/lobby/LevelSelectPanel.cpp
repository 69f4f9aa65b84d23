/*
 * Switches the level-selection screen by the app state. Waking subscribes to the manager's current
 * state, and each state received shows the screen for SelectingMap and hides it for the others.
 */
#include "game/lobby/LevelSelectPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/ObservableValue.h"
#include "engine/ui/Button.h"
#include "game/manager/GameManager.h"

namespace game {

bool LevelSelectPanel::shown() const { return screen && screen->activeSelf(); }

void LevelSelectPanel::Awake() {
    GameManager* manager = GameManager::Instance();
    // With no manager or state there is nothing to subscribe to, so the screen is hidden once.
    if (!manager || !manager->CurrentState) {
        if (engine::GameObject* s = screen.Get()) s->SetActive(false);
        return;
    }
    // The current state arrives at once, so the screen starts in the right state.
    manager->CurrentState
        ->Subscribe([this](sdk::GameState state) {
            // The screen is looked up at each change, so a missing one is skipped.
            if (engine::GameObject* s = screen.Get()) s->SetActive(state == sdk::GameState::SelectingMap);
        })
        .AddTo(gameObject());
}

void LevelSelectPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("screen", screen);
    v.Field("backButton", backButton);
    v.Field("prevButton", prevButton);
    v.Field("nextButton", nextButton);
}

}  // namespace game
