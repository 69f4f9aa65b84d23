// The lobby's settings menu: its items fan out beside the gear and fold back, the gear turns, and
// the two switches act on the game manager and show their state.
#include "engine/audio/AudioMixer.h"
#include "engine/setup/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/UIComponents.h"
#include "support/EngineFixture.h"
#include "support/game/EconomyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Button;
using engine::GameObject;

// A menu of four items and the gear (the last child), all at (100, -100), as content authors it.
constexpr const char* kMenu = R"({
  "name": "Canvas",
  "components": [ { "type": "Canvas" } ],
  "children": [ {
    "name": "SettingsMenu",
    "components": [ { "type": "RectTransform" },
                    { "type": "SettingsMenu", "fields": { "settingButton": "SettingsMenu/Gear",
                      "onOffSoundButton": "SettingsMenu/Sound", "onOffVibrateButton": "SettingsMenu/Vibrate" } } ],
    "children": [
      { "name": "Sound", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [100, -100] } },
                                         { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Vibrate", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [100, -100] } },
                                           { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Third", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [100, -100] } },
                                         { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Fourth", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [100, -100] } },
                                          { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Gear", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [100, -100] } },
                                        { "type": "Image" }, { "type": "Button" } ] } ]
  } ]
})";

// The parts of one built menu. The pointers are borrowed from the scene, which owns the objects,
// so they are good only while that menu exists.
struct MenuParts {
    SettingsMenu* menu = nullptr;
    std::vector<Button*> items;
    Button* gear = nullptr;

    static MenuParts Build() {
        // Types are registered before the template is parsed and instantiated, because the JSON
        // names them by string. One test builds a second menu after SetUp has built the first, so
        // these calls must stand being repeated.
        engine::RegisterEngineComponents();
        RegisterUIComponents();
        engine::Input::SetScreenSize({1080, 1920});
        GameObject* canvas = engine::Instantiate(engine::ObjectTemplate::Parse(kMenu, "test/SettingsMenu.json"));
        MenuParts parts;
        GameObject& root = canvas->transform().Find("SettingsMenu")->gameObject();
        parts.menu = root.GetComponent<SettingsMenu>();
        for (engine::Transform* child : root.transform().children()) {
            // The conditional yields a reference to assign to, and only the chosen branch runs.
            // The gear therefore adds no empty entry to items, which keep the order of the
            // children: Sound, Vibrate, Third, Fourth.
            Button* b = child->gameObject().GetComponent<Button>();
            (child->gameObject().name() == "Gear" ? parts.gear : parts.items.emplace_back()) = b;
        }
        return parts;
    }

    glm::vec2 PositionOf(Button* b) const { return b->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition; }
    // Gives the fallback text when the image has no sprite, so a test can compare names without
    // checking for null first.
    static std::string SpriteOf(Button* b) {
        const auto& sprite = b->gameObject().GetComponent<engine::Image>()->sprite();
        return sprite ? sprite->name : "";
    }
};

class SettingsMenuTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        // The base goes first so that the manager is there when the menu sets itself up, since the
        // switches take their first pictures from it.
        EconomyFixture::SetUp();
        parts = MenuParts::Build();
        driver.Frame();  // the menu sets itself up before its first frame
    }
    void Seconds(float s) {
        // The cast drops any part of a frame, and the added one makes up for it, so the run is
        // never shorter than asked. For example, 0.5 s gives 30 + 1 = 31 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0f) + 1; ++i) driver.Frame();
    }
    MenuParts parts;
};

TEST_F(SettingsMenuTest, EveryChildButTheLastIsAnItemAndTheyFanOutBesideTheGear) {
    SettingsMenu& menu = *parts.menu;
    // The menu has five children, and the last of them, the gear, is left out of the count.
    ASSERT_EQ(menu.itemsCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menu.menuItems()[static_cast<std::size_t>(i)].Get(), parts.items[static_cast<std::size_t>(i)]);
    // Sibling indices start at zero, so 4 is the fifth and last place. The menu depends on the
    // gear being there.
    EXPECT_EQ(parts.gear->transform().GetSiblingIndex(), 4u);
    EXPECT_EQ(menu.settingButtonPosition(), glm::vec2(100, -100));

    parts.gear->Press();
    EXPECT_TRUE(menu.isExpanded());
    Seconds(SettingsMenu::TOGGLE_SECONDS);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = parts.PositionOf(parts.items[static_cast<std::size_t>(i)]);
        // Each item moves 150 further right than the one before. From the shared start at 100 they
        // land at 250, 400, 550 and 700, and their height does not change.
        EXPECT_NEAR(at.x, 100.0f + 150.0f * static_cast<float>(i + 1), 1e-3f) << "item " << i;
        EXPECT_NEAR(at.y, -100.0f, 1e-3f);
    }
    // The gear makes a quarter turn while the items open and turns back to zero when they fold.
    EXPECT_NEAR(parts.gear->transform().localAngle(), -90.0f, 1e-3f);

    parts.gear->Press();
    EXPECT_FALSE(menu.isExpanded());
    Seconds(SettingsMenu::TOGGLE_SECONDS);
    // Compared exactly, unlike the open positions: folding must end on the gear's own position, or
    // small errors would build up with each toggle.
    for (Button* item : parts.items) EXPECT_EQ(parts.PositionOf(item), glm::vec2(100, -100));
    EXPECT_NEAR(parts.gear->transform().localAngle(), 0.0f, 1e-3f);
}

TEST_F(SettingsMenuTest, TheSoundSwitchSilencesTheEffectsMixerAndShowsItsState) {
    Button* sound = parts.items[0];
    // The switches show the manager's state from the start.
    EXPECT_EQ(MenuParts::SpriteOf(sound), "ButtonUI/Setting_Button_Sound_On");
    sound->Press();
    EXPECT_FALSE(manager->isSoundOn());
    // Starts at the value that means full level, so the check for silence can pass only if the
    // mixer really wrote to it.
    float db = 0.0f;
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("Master", db));
    EXPECT_EQ(db, engine::AudioMixer::kSilentDb);
    EXPECT_EQ(MenuParts::SpriteOf(sound), "ButtonUI/Setting_Button_Sound_Off");
    // The default of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(prefs().GetInt(GameManager::SOUND_ON_KEY, -1), 0);
    // The music is the in-game music switch's, not this one's.
    EXPECT_TRUE(manager->isBGSoundOn());

    sound->Press();
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("Master", db));
    // Zero decibels leaves the signal unchanged, so the second press restores the full level.
    EXPECT_EQ(db, 0.0f);
    EXPECT_EQ(MenuParts::SpriteOf(sound), "ButtonUI/Setting_Button_Sound_On");
}

TEST_F(SettingsMenuTest, TheVibrationSwitchFlipsTheManagersAndShowsIt) {
    // The second child in the template, so the order of the children there decides which switch
    // this is.
    Button* vibrate = parts.items[1];
    EXPECT_EQ(MenuParts::SpriteOf(vibrate), "ButtonUI/Setting_Button_Vibrate_On");
    vibrate->Press();
    EXPECT_FALSE(manager->isVibration());
    EXPECT_EQ(MenuParts::SpriteOf(vibrate), "ButtonUI/Setting_Button_Vibrate_Off");
    EXPECT_EQ(prefs().GetInt(GameManager::VIBRATION_ON_KEY, -1), 0);
    vibrate->Press();
    EXPECT_TRUE(manager->isVibration());
    EXPECT_EQ(MenuParts::SpriteOf(vibrate), "ButtonUI/Setting_Button_Vibrate_On");
}

TEST_F(SettingsMenuTest, TheSwitchesShowAStoredChoiceOnTheNextVisit) {
    // The choice changes through the manager, not by a press, so the new menu can learn of it only
    // by asking the manager.
    manager->ConfigSound();
    // A second menu beside the one from SetUp. The checks go through its own parts, because the
    // older menu's pictures are not what is being tested.
    MenuParts again = MenuParts::Build();
    // The pictures are put in place when the menu sets itself up, which needs this frame after
    // Build.
    driver.Frame();
    EXPECT_EQ(MenuParts::SpriteOf(again.items[0]), "ButtonUI/Setting_Button_Sound_Off");
    EXPECT_EQ(MenuParts::SpriteOf(again.items[1]), "ButtonUI/Setting_Button_Vibrate_On");
}

// Uses the plain engine fixture, which sets up no game manager. Build does the registration, so no
// SetUp is needed here.
class SettingsMenuAlone : public brimlo::test::EngineFixture {};

TEST_F(SettingsMenuAlone, WithoutAManagerTheSwitchesOnlyChangeTheirPictures) {
    MenuParts parts = MenuParts::Build();
    driver.Frame();
    EXPECT_EQ(MenuParts::SpriteOf(parts.items[0]), "") << "the authored picture stays until a tap";
    parts.items[0]->Press();
    // With no manager to ask, a switch counts as on to begin with, so the first tap shows its off
    // picture.
    EXPECT_EQ(MenuParts::SpriteOf(parts.items[0]), "ButtonUI/Setting_Button_Sound_Off");
    parts.items[1]->Press();
    EXPECT_EQ(MenuParts::SpriteOf(parts.items[1]), "ButtonUI/Setting_Button_Vibrate_Off");
    // A menu without a manager is an allowed setup, so taps on it must not be logged as errors.
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
