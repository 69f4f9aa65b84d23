/*
 * Folds a row of buttons out from under a gear button and back, and switches sound and vibration.
 * Start records the items and the gear's resting position, adds the click listeners and draws the
 * stored switch states. ToggleMenu then moves the items between that resting position and their
 * open places. The switches themselves live in the GameManager; this menu changes them there and
 * redraws the picture from what the manager reports.
 */
#include "game/ui/SettingsMenu.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/manager/GameManager.h"

namespace game {

std::string SettingsMenu::SpritePath(const char* spriteName, bool on) {
    return std::string(ASSET_FOLDER_PATH) + "/" + spriteName + (on ? "On" : "Off");
}

glm::vec2 SettingsMenu::OpenPositionOf(int item) const {
    // Item 0 stands one full spacing away from the gear, not on it. With a spacing of (150, 0) and
    // the gear at (0, 0), item 0 opens at x 150 and item 2 at x 450.
    return settingButtonPosition_ + spacing_ * static_cast<float>(item + 1);
}

void SettingsMenu::Start() {
    engine::Transform& own = transform();
    // The last child is left out of the items. They are collected before the gear's sibling index
    // is changed below, so the authored order decides which child that is.
    itemsCount_ = static_cast<int>(own.childCount()) - 1;
    menuItems_.clear();
    for (int i = 0; i < itemsCount_; ++i)
        menuItems_.emplace_back(own.GetChild(static_cast<std::size_t>(i)).gameObject().GetComponent<engine::Button>());
    if (engine::Button* gear = settingButton_.Get()) {
        // Drawn over the items folded under it.
        gear->transform().SetSiblingIndex(gear->transform().parent() ? gear->transform().parent()->childCount() - 1 : 0);
        // This is where the items return to when the menu folds, so it is read before any toggle
        // can happen.
        if (auto* rect = gear->gameObject().GetComponent<engine::RectTransform>())
            settingButtonPosition_ = rect->anchoredPosition;
        // The subscriptions are stored in bindings_ and so are held as long as this component.
        bindings_.push_back(gear->onClick().AddListener([this] { ToggleMenu(); }));
    }
    // The switches are kept between runs, so they show the stored state from the start.
    const GameManager* manager = GameManager::Instance();
    if (engine::Button* sound = onOffSoundButton_.Get()) {
        bindings_.push_back(sound->onClick().AddListener([this] { OnOffSound(); }));
        if (manager) ShowSprite(sound, SpritePath(SOUND_SPRITE_NAME, manager->isSoundOn()));
    }
    if (engine::Button* vibrate = onOffVibrateButton_.Get()) {
        bindings_.push_back(vibrate->onClick().AddListener([this] { OnOffVibrate(); }));
        if (manager) ShowSprite(vibrate, SpritePath(VIBRATE_SPRITE_NAME, manager->isVibration()));
    }
}

void SettingsMenu::ToggleMenu() {
    // The flag flips before the tweens start, so the gear's angle and the items' targets are both
    // chosen from the new state.
    isExpanded_ = !isExpanded_;
    if (engine::Button* gear = settingButton_.Get())
        engine::Tweens::LocalRotate(gear->transform(), isExpanded_ ? OPEN_ANGLE : 0.0f, TOGGLE_SECONDS)
            .SetEase(engine::Ease::Linear);
    for (int i = 0; i < itemsCount_; ++i) {
        engine::Button* item = menuItems_[static_cast<std::size_t>(i)].Get();
        auto* rect = item ? item->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        // A missing item is skipped but keeps its number, so the items after it still open at
        // their own places.
        if (!rect) continue;
        engine::UITweens::AnchorPos(*rect, isExpanded_ ? OpenPositionOf(i) : settingButtonPosition_, TOGGLE_SECONDS);
    }
}

void SettingsMenu::OnOffSound() {
    GameManager* manager = GameManager::Instance();
    // The switch is changed first and read back afterwards, so the picture shows the state the
    // manager ended up with.
    if (manager) manager->ConfigSound();
    // Without a manager there is no switch to read: the picture shows it off.
    ShowSprite(onOffSoundButton_.Get(), SpritePath(SOUND_SPRITE_NAME, manager && manager->isSoundOn()));
}

void SettingsMenu::OnOffVibrate() {
    GameManager* manager = GameManager::Instance();
    if (manager) manager->ChangeVibration();
    ShowSprite(onOffVibrateButton_.Get(), SpritePath(VIBRATE_SPRITE_NAME, manager && manager->isVibration()));
}

void SettingsMenu::ShowSprite(engine::Button* button, const std::string& path) {
    engine::Image* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // The sprite is copied because its pivot is changed on the next line; the one FromTexture
    // returned stays as it was.
    auto sprite = std::make_shared<engine::Sprite>(*engine::Sprite::FromTexture(engine::Textures::Get(path)));
    sprite->pivot = {0.0f, 0.0f};
    image->SetSprite(std::shared_ptr<const engine::Sprite>(std::move(sprite)));
}

void SettingsMenu::VisitFields(engine::FieldVisitor& v) {
    v.Field("spacing", spacing_);
    v.Field("settingButton", settingButton_);
    v.Field("onOffSoundButton", onOffSoundButton_);
    v.Field("onOffVibrateButton", onOffVibrateButton_);
}

}  // namespace game
