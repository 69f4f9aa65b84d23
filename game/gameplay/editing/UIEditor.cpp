/*
 * Polls the level host each frame and rewrites the label when the level number differs from the
 * last one written.
 */
#include "game/gameplay/editing/UIEditor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/gameplay/play/GameController.h"

#include <string>

namespace game {

void UIEditor::VisitFields(engine::FieldVisitor& v) { v.Field("levelText", levelText); }

std::string UIEditor::LabelFor(int levelNumber) {
    return levelNumber > 0 ? "Level " + std::to_string(levelNumber) : std::string("No level templates");
}

void UIEditor::Update() {
    const GameController* host = GameController::Existing();
    engine::Text* label = levelText.Get();
    if (!host || !label) return;
    const int number = host->LevelNumber();
    // shown_ starts at -1, so a first number of 0 is still written. It stays unchanged while host
    // or label is missing.
    if (number == shown_) return;
    shown_ = number;
    label->text = LabelFor(number);
}

}  // namespace game
