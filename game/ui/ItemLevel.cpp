/*
 * Fills one selector entry from a level index, reading the unlocked and total level counts afresh
 * on each refresh.
 */
#include "game/ui/ItemLevel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/settings/Settings.h"
#include "game/ui/LevelSelector.h"

#include <string>

namespace game {

void ItemLevel::RefreshLevelItem(int levelIndex) {
    if (engine::Text* label = levelText.Get()) label->text = LABEL_PREFIX + std::to_string(levelIndex + 1);
    // Index against count: with 3 levels unlocked, index 2 is open and index 3 shows the lock.
    if (engine::GameObject* lock = lockObject.Get()) lock->SetActive(levelIndex >= LevelSettings::GetUnlockedLevels());
    gameObject().SetActive(levelIndex < LevelSelector::LevelCount());
}

void ItemLevel::VisitFields(engine::FieldVisitor& v) {
    v.Field("levelText", levelText);
    v.Field("lockObject", lockObject);
    v.Field("button", button);
}

}  // namespace game
