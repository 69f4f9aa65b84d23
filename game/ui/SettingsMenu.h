#pragma once
// The lobby's fold-out settings menu: a gear that fans the switches out beside it, and the
// sound-effect and vibration switches showing their state.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class SettingsMenu : public engine::Component {
public:
    static constexpr const char* ASSET_FOLDER_PATH = "ButtonUI";
    static constexpr const char* SOUND_SPRITE_NAME = "Setting_Button_Sound_";
    static constexpr const char* VIBRATE_SPRITE_NAME = "Setting_Button_Vibrate_";
    static constexpr float TOGGLE_SECONDS = 0.25f;
    static constexpr float OPEN_ANGLE = -90.0f;

    // "ButtonUI/Setting_Button_Sound_On" and the like.
    static std::string SpritePath(const char* spriteName, bool on);

    bool isExpanded() const { return isExpanded_; }
    const std::vector<engine::Ref<engine::Button>>& menuItems() const { return menuItems_; }
    int itemsCount() const { return itemsCount_; }
    glm::vec2 settingButtonPosition() const { return settingButtonPosition_; }
    // Where item i rests when the menu is open.
    glm::vec2 OpenPositionOf(int item) const;

    void ToggleMenu();
    void OnOffSound();
    void OnOffVibrate();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    // Shows the texture as a whole-texture sprite on the button's image.
    static void ShowSprite(engine::Button* button, const std::string& path);

    glm::vec2 spacing_{150.0f, 0.0f};
    engine::Ref<engine::Button> settingButton_;
    engine::Ref<engine::Button> onOffSoundButton_;
    engine::Ref<engine::Button> onOffVibrateButton_;
    std::vector<engine::Ref<engine::Button>> menuItems_;
    bool isExpanded_ = false;
    glm::vec2 settingButtonPosition_{0.0f};
    int itemsCount_ = 0;
    std::vector<engine::Subscription> bindings_;
};

}  // namespace game
