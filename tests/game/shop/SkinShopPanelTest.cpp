// The skin shop screen over the shipped entry template, a small registry (boys Skin4 and Skin6,
// girls Skin13 and Skin14; Skin4 and Skin13 the defaults) and the local ad network.
#include "engine/modules/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/input/Input.h"
#include "engine/modules/EngineReset.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app/GameComponents.h"
#include "game/services/AdManager.h"
#include "game/services/IronSourceManager.h"
#include "game/shop/SkinShopItemPanel.h"
#include "game/shop/SkinShopPanel.h"
#include "game/skin/Skin.h"
#include "game/skin/SkinInventory.h"
#include "support/sdk/FakeRemoteService.h"
#include "support/game/EconomyFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

using engine::AdOutcome;
using engine::GameObject;

// The paths in "fields" begin at the children of the root, so they read "ShopPanel/Boys" and not
// "Canvas/ShopPanel/Boys". Renaming an object here means changing the matching path too, and the
// tests below also look up "ShopPanel", "Back", "Boys" and "Girls" by name.
constexpr const char* kScreen = R"({
  "name": "Canvas", "components": [ { "type": "Canvas" } ],
  "children": [ {
    "name": "ShopPanel",
    "components": [ { "type": "RectTransform" }, { "type": "AudioSource" },
      { "type": "SkinShopPanel", "fields": { "shopItemSlotPrefab": "ui/SkinShopItem", "boyListContainer": "ShopPanel/Boys",
        "girlListContainer": "ShopPanel/Girls", "backButton": "ShopPanel/Back", "audioSource": "ShopPanel" } } ],
    "children": [
      { "name": "Boys", "components": [ { "type": "RectTransform" } ] },
      { "name": "Girls", "components": [ { "type": "RectTransform" } ] },
      { "name": "Back", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] } ]
  } ]
})";

// What an entry shows.
struct Entry {
    // The first two and the last tell whether the object is active. selectInteractable is the
    // button's own flag and is read even while the button is hidden.
    bool buy, select, selectInteractable, used;
    friend bool operator==(const Entry&, const Entry&) = default;
};
// Lets a failed EXPECT_EQ print the four flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{buy " << e.buy << ", select " << e.select << ", interactable " << e.selectInteractable << ", used "
              << e.used << "}";
}
// The select button is hidden here, yet its flag is expected to be true: only a skin in use turns
// it off. Since Entry compares all four fields, the hidden flag counts as well.
constexpr Entry kForSale{true, false, true, false};
constexpr Entry kOwned{false, true, true, false};
constexpr Entry kInUse{false, true, false, true};

class SkinShopScreen : public test::EconomyFixture {
protected:
    // The component types are registered before Open parses kScreen, which names them as strings.
    // The frame at the end brings the manager to the state from which Open fires GoShopping.
    void SetUp() override {
        EconomyFixture::SetUp();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::Input::SetScreenSize({1080, 1920});
        driver.Frame();  // into the lobby home
    }
    // The engine's objects go first, while the ad network and the installed services that they may
    // use still exist. The base fixture is taken down last.
    void TearDown() override {
        engine::ResetEngine();
        network.reset();
        platform.reset();
        EconomyFixture::TearDown();
    }
    // The ad manager over the local network, its first videos loaded unless `fill` is 0.
    void StartAds(float fill = 1.0f) {
        // With fill at 0 the network has no video to offer, which is how a test gets a failed buy.
        engine::AdSettings settings;
        settings.rewarded.fill = fill;
        network = std::make_unique<engine::LocalAdNetwork>(settings, nullptr);
        // Works on a copy of the services already installed and replaces the ads entry only, so
        // the others stay as the base fixture set them.
        engine::PlatformServices s = engine::Platform::Installed();
        // A plain pointer: the network member keeps ownership and has to stay alive for as long as
        // ads are shown.
        s.ads = network.get();
        platform.emplace(s);
        GameObject* root = GameObject::Create("AdManager");
        ads = root->AddComponent<AdManager>();
        GameObject* child = GameObject::Create("IronSource");
        // The child and its component are in place before Init runs on the parent.
        child->transform().SetParent(&root->transform());
        child->AddComponent<IronSourceManager>();
        ads->Init();
        driver.Seconds(1.0);
    }
    // The screen, opened for the first time.
    void Open() {
        // The state changes before the screen exists, as in the game flow. The test of the back
        // button relies on it, since it expects Shopping as the previous state.
        manager->Fire(sdk::GameTrigger::GoShopping);
        GameObject* canvas = engine::Instantiate(engine::ObjectTemplate::Parse(kScreen, "test/ShopScreen.json"));
        screen = canvas->transform().Find("ShopPanel")->gameObject().GetComponent<SkinShopPanel>();
        // The entries are counted only after one frame has run. The registry gives four: two boys
        // and two girls.
        driver.Frame();
        ASSERT_EQ(screen->entryCount(), 4u);
    }
    // The lookup goes by id, and the type is part of the id, so name and type are both needed. The
    // result is null if there is no such entry or it is of another panel class.
    SkinShopItemPanel* EntryOf(const std::string& name, SkinType type) {
        return dynamic_cast<SkinShopItemPanel*>(screen->GetPanelBy(SkinNamed(name, type).Id()));
    }
    // Reads the live widgets and not the stored flags, so a test can check one against the other.
    // For a missing entry it records a failure and returns four false values, which match none of
    // the three constants above.
    Entry Shown(const std::string& name, SkinType type) {
        SkinShopItemPanel* e = EntryOf(name, type);
        EXPECT_NE(e, nullptr) << name;
        if (!e) return {};
        return {e->BuyWithAdsButton->gameObject().activeSelf(), e->SelectButton->gameObject().activeSelf(),
                e->SelectButton->interactable(), e->UsedLabel->gameObject().activeSelf()};
    }
    float Ads() { return manager->Wallet()->GetAccountBy(sdk::Currency::Ads)->Balance().Value(); }

    brimlo::test::ServiceScope services;
    std::unique_ptr<engine::LocalAdNetwork> network;
    std::optional<engine::ScopedPlatformServices> platform;
    // Both pointers refer to components owned by their game objects. Once the object is destroyed,
    // the pointer must not be used again.
    AdManager* ads = nullptr;
    SkinShopPanel* screen = nullptr;
};

TEST_F(SkinShopScreen, AFreshInstallShowsTheDefaultsInUseAndEveryOtherSkinForSale) {
    Open();
    EXPECT_EQ(Shown("Skin4", SkinType::BOY), kInUse);
    EXPECT_EQ(Shown("Skin6", SkinType::BOY), kForSale);
    EXPECT_EQ(Shown("Skin13", SkinType::GIRL), kInUse);
    EXPECT_EQ(Shown("Skin14", SkinType::GIRL), kForSale);
    // Each list holds its own type.
    EXPECT_EQ(EntryOf("Skin6", SkinType::BOY)->transform().parent()->gameObject().name(), "Boys");
    EXPECT_EQ(EntryOf("Skin14", SkinType::GIRL)->transform().parent()->gameObject().name(), "Girls");
    // Two shops work over the same skins, so a purchase made through this screen shows in the
    // flags of the shared Skin objects.
    EXPECT_NE(screen->shop(), manager->SkinShop()) << "the screen's own shop";
}

TEST_F(SkinShopScreen, TheButtonRulesFollowTheTwoStoredFlags) {
    // Bought only; selected without being bought (flags written by hand, as an old store might).
    SkinNamed("Skin6", SkinType::BOY).Own();
    // Selection outranks ownership in what is shown: this skin was never bought, yet it is
    // expected as in use and not for sale.
    SkinNamed("Skin14", SkinType::GIRL).Activate();
    Open();
    EXPECT_EQ(Shown("Skin6", SkinType::BOY), kOwned);
    EXPECT_EQ(Shown("Skin14", SkinType::GIRL), kInUse);
}

TEST_F(SkinShopScreen, AWatchedAdBuysTheSkinAndLeavesTheAdsBalanceWhereItWas) {
    StartAds();
    Open();
    // Taken after the screen is open, so that only the purchase itself lies between the two
    // readings.
    const float before = Ads();
    EntryOf("Skin6", SkinType::BOY)->BuyWithAdsButton->Press();
    EXPECT_EQ(Shown("Skin6", SkinType::BOY), kForSale) << "nothing before the end of the video";
    // Decide ends the video on screen and returns true only if there was one. The second that
    // follows gives the reward time to arrive.
    ASSERT_TRUE(engine::AdScreen::Decide(AdOutcome::Finished));
    driver.Seconds(1.0);
    EXPECT_EQ(Shown("Skin6", SkinType::BOY), kOwned);
    EXPECT_TRUE(SkinNamed("Skin6", SkinType::BOY).IsBought());
    // The skin costs one Ads unit. The reward pays one in and the purchase takes it out again, so
    // the balance ends where it began.
    EXPECT_EQ(Ads(), before);
    bool reported = false;
    // Searches the parameters of all recorded events, since neither the event's name nor its
    // position matters here.
    for (const auto& e : services.analytics.events)
        for (const auto& p : e.params)
            reported = reported || (p.name == "placement" && p.value == engine::AnalyticsParameter::Value(std::string("reward_skin")));
    EXPECT_TRUE(reported) << "the show is reported with the shop's placement";
}

TEST_F(SkinShopScreen, WithNoAdToShowTheBuyFailsAndNothingChanges) {
    StartAds(0.0f);
    Open();
    EntryOf("Skin6", SkinType::BOY)->BuyWithAdsButton->Press();
    // The failure is reported at Info level during the press itself, so no time has to pass before
    // the check.
    EXPECT_TRUE(log.Contains(SkinShopPanel::BUY_FAILED_MESSAGE, engine::LogLevel::Info));
    EXPECT_EQ(Shown("Skin6", SkinType::BOY), kForSale);
    EXPECT_FALSE(engine::AdScreen::Decide(AdOutcome::Finished)) << "no ad is on screen";
}

TEST_F(SkinShopScreen, AVideoClosedBeforeItsEndBuysNothing) {
    StartAds();
    Open();
    EntryOf("Skin14", SkinType::GIRL)->BuyWithAdsButton->Press();
    // The video did start, unlike in the test with no fill, so Decide returns true. It is the
    // Closed outcome that withholds the reward.
    ASSERT_TRUE(engine::AdScreen::Decide(AdOutcome::Closed));
    driver.Seconds(1.0);
    EXPECT_EQ(Shown("Skin14", SkinType::GIRL), kForSale);
    EXPECT_FALSE(SkinNamed("Skin14", SkinType::GIRL).IsBought());
}

TEST_F(SkinShopScreen, SelectingMovesTheSelectionWithinOneTypeOnly) {
    // Both skins are owned before the screen opens, so their select buttons are showing and can be
    // pressed.
    SkinNamed("Skin14", SkinType::GIRL).Own();
    SkinNamed("Skin6", SkinType::BOY).Own();
    Open();
    EntryOf("Skin14", SkinType::GIRL)->SelectButton->Press();
    // Four entries are checked after one press: the new girl, the girl she replaces, and both
    // boys, who must not change.
    EXPECT_EQ(Shown("Skin14", SkinType::GIRL), kInUse);
    EXPECT_EQ(Shown("Skin13", SkinType::GIRL), kOwned) << "the girl used before can be selected again";
    EXPECT_EQ(Shown("Skin4", SkinType::BOY), kInUse) << "the boy list is untouched";
    EXPECT_EQ(Shown("Skin6", SkinType::BOY), kOwned);
    EXPECT_TRUE(SkinNamed("Skin14", SkinType::GIRL).IsActivated());
    EXPECT_FALSE(SkinNamed("Skin13", SkinType::GIRL).IsActivated());

    // The next play reads the stored keys: its inventory shows the new girl.
    manager->RenewPlayInventories();
    EXPECT_EQ(manager->SkinInventory()->GirlSkin(), &SkinNamed("Skin14", SkinType::GIRL));
    EXPECT_EQ(manager->SkinInventory()->BoySkin(), &SkinNamed("Skin4", SkinType::BOY));

    // Selecting back and forth keeps exactly one girl selected.
    EntryOf("Skin13", SkinType::GIRL)->SelectButton->Press();
    EntryOf("Skin14", SkinType::GIRL)->SelectButton->Press();
    int selectedGirls = 0;
    // The && binds tighter than the ?:, so this adds 1 for a selected girl and 0 for any other
    // skin.
    for (Skin* s : screen->shop()->Skins()) selectedGirls += s->type == SkinType::GIRL && s->IsActivated() ? 1 : 0;
    EXPECT_EQ(selectedGirls, 1);
    // The skin in use has an inert select button: a tap does nothing.
    EntryOf("Skin14", SkinType::GIRL)->SelectButton->Press();
    EXPECT_TRUE(SkinNamed("Skin14", SkinType::GIRL).IsActivated());
}

TEST_F(SkinShopScreen, BackReturnsToTheLobbyHome) {
    Open();
    screen->gameObject().transform().Find("Back")->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::LobbyHome);
    // Open fired GoShopping, so the state left behind is Shopping and not the home state from the
    // start of the test.
    EXPECT_EQ(manager->PreviousState->Value(), sdk::GameState::Shopping);
}

TEST_F(SkinShopScreen, ARewardAfterTheScreenIsGoneStillBuysTheSkin) {
    StartAds();
    Open();
    EntryOf("Skin6", SkinType::BOY)->BuyWithAdsButton->Press();
    // The screen goes while the video is still running. The frame lets the destruction finish
    // before the outcome is decided, and `screen` is not touched from here on.
    engine::Destroy(&screen->gameObject());
    driver.Frame();
    ASSERT_TRUE(engine::AdScreen::Decide(AdOutcome::Finished));
    driver.Seconds(1.0);
    // No entry is left to look at, so the skin itself is asked. The balance is 0 because the unit
    // paid in was spent at once, even without a screen.
    EXPECT_TRUE(SkinNamed("Skin6", SkinType::BOY).IsBought());
    EXPECT_EQ(Ads(), 0.0f);
}

}  // namespace
}  // namespace game
