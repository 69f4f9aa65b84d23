/*
 * Checks how skins are identified, bought, selected and drawn, below the level of any screen. A
 * skin's state is two stored keys, one for owned and one for selected, and the shop and the
 * inventory both read them through the same Skin objects. The shop spends Ads units from the
 * manager's wallet and changes selections, while the inventory only reads which boy and girl to
 * show. The tests start from the fixture's fresh store, in which the manager's shop has already
 * bought and selected the two default skins.
 */
#include "engine/render/SpriteRenderer.h"
#include "support/game/EconomyFixture.h"
#include "game/skin/SkinShop.h"
#include "game/skin/SkinInventory.h"
#include "game/skin/SkinSlot.h"

namespace game {
namespace {

using test::EconomyFixture;

class Skins : public EconomyFixture {
protected:
    sdk::Account& ads() { return *manager->Wallet()->GetAccountBy(sdk::Currency::Ads); }
    // Goes by whether a key is present and ignores its value, so it shows exactly what has been
    // written to the store.
    std::string FlagsOf(const Skin& skin) {
        return std::string(prefs().HasKey(skin.OwnedKey()) ? "owned" : "-") + "/" +
               (prefs().HasKey(skin.ActivatedKey()) ? "selected" : "-");
    }
};

TEST(SkinIds, TheTypeIsPartOfTheId) {
    Skin boy;
    boy.SetName("Skin5");
    // The copy keeps the name, and only the type is changed afterwards. The two ids can therefore
    // differ through the type alone.
    Skin girl = boy;
    girl.type = SkinType::GIRL;
    EXPECT_EQ(boy.Id(), sdk::EntityIdHash("SkinBOYSkin5"));
    EXPECT_EQ(girl.Id(), sdk::EntityIdHash("SkinGIRLSkin5"));
    EXPECT_NE(boy.Id(), girl.Id());
    EXPECT_EQ(boy.Price().Currency, sdk::Currency::Ads);
    EXPECT_EQ(boy.Price().Value, 1.0f);
}

TEST_F(Skins, TheManagersShopOwnsAndSelectsTheDefaultSkinsOnAFreshStore) {
    // The manager loaded its shop when it woke.
    ASSERT_NE(manager->SkinShop(), nullptr);
    // Compares addresses: the shop hands out the registry's own Skin objects, not copies.
    EXPECT_EQ(manager->SkinShop()->SelectedBoySkin(), &SkinNamed("Skin4", SkinType::BOY));
    EXPECT_EQ(manager->SkinShop()->SelectedGirlSkin(), &SkinNamed("Skin13", SkinType::GIRL));
    EXPECT_EQ(FlagsOf(SkinNamed("Skin4", SkinType::BOY)), "owned/selected");
    EXPECT_EQ(FlagsOf(SkinNamed("Skin13", SkinType::GIRL)), "owned/selected");
    EXPECT_EQ(FlagsOf(SkinNamed("Skin6", SkinType::BOY)), "-/-");
    EXPECT_EQ(FlagsOf(SkinNamed("Skin14", SkinType::GIRL)), "-/-");
    EXPECT_EQ(manager->SkinShop()->Items().size(), 4u);

    // Builds the inventories from the stored flags, so the defaults that the shop selected must
    // turn up here too.
    manager->RenewPlayInventories();
    EXPECT_EQ(manager->SkinInventory()->BoySkin(), &SkinNamed("Skin4", SkinType::BOY));
    EXPECT_EQ(manager->SkinInventory()->GirlSkin(), &SkinNamed("Skin13", SkinType::GIRL));
}

TEST_F(Skins, WithTwoSelectedBoySkinsTheShopTakesTheFirstAndTheInventoryTheLast) {
    SkinNamed("Skin6", SkinType::BOY).Selected();  // Skin4 (first in the table) is selected too
    // A new shop and a new inventory read the same two boy flags. The shop stops at the first
    // match in table order, while in the inventory a later match replaces an earlier one.
    SkinShop shop(resources->Skins());
    shop.Load();
    EXPECT_EQ(shop.SelectedBoySkin(), &SkinNamed("Skin4", SkinType::BOY));
    SkinInventory inventory(resources->Skins());
    inventory.LoadActivatedSkins();
    EXPECT_EQ(inventory.BoySkin(), &SkinNamed("Skin6", SkinType::BOY));
    EXPECT_EQ(inventory.GirlSkin(), &SkinNamed("Skin13", SkinType::GIRL));
}

TEST_F(Skins, WithNothingSelectedTheInventoryShowsTheDefaultsAndWritesNothing) {
    SkinNamed("Skin4", SkinType::BOY).DeActivate();
    SkinNamed("Skin13", SkinType::GIRL).DeActivate();
    // Taken after both deactivations, so the comparison below covers the inventory's loading
    // alone.
    const auto before = prefs().Entries();
    SkinInventory inventory(resources->Skins());
    inventory.LoadActivatedSkins();
    EXPECT_EQ(inventory.BoySkin(), &SkinNamed("Skin4", SkinType::BOY));
    EXPECT_EQ(inventory.GirlSkin(), &SkinNamed("Skin13", SkinType::GIRL));
    EXPECT_EQ(prefs().Entries(), before);
    // Each type falls back to its own default skin, but asking this inventory for one single
    // default throws. The cast to void drops the unused result.
    EXPECT_THROW((void)inventory.DefaultItem(), engine::InvalidOperationError);
}

TEST_F(Skins, BuyingPaysOneAdsUnitAndOnlyAPaidPurchaseMarksTheSkin) {
    SkinShop& shop = *manager->SkinShop();
    Skin& skin = SkinNamed("Skin6", SkinType::BOY);
    const std::string adsKey = ads().StoreKey("");
    // The key is fixed by its literal value, because a balance already stored could not be found
    // under a changed one.
    EXPECT_EQ(adsKey, "-1147510954");

    // The payment comes first: with a balance of 0 and a price of 1 it is refused, and the skin is
    // left unmarked.
    EXPECT_FALSE(shop.Buy(skin)) << "no Ads unit yet";
    EXPECT_FALSE(skin.IsBought());
    EXPECT_EQ(ads().Balance().Value(), 0.0f);
    EXPECT_FALSE(prefs().HasKey(adsKey)) << "a refused payment writes nothing";

    // The rewarded-advertisement path: one unit paid in, then spent.
    manager->Wallet()->Deposit(sdk::Price(sdk::Currency::Ads, 1.0f));
    EXPECT_TRUE(shop.Buy(skin));
    EXPECT_TRUE(skin.IsBought());
    EXPECT_FALSE(skin.IsSelected()) << "buying does not select";
    EXPECT_EQ(ads().Balance().Value(), 0.0f);
    // The fallback of -1 tells a stored 0 from a missing key. After a paid purchase the zero
    // balance must really have been written.
    EXPECT_EQ(prefs().GetFloat(adsKey, -1.0f), 0.0f);
    EXPECT_EQ(manager->Wallet()->DefaultAccount().Balance().Value(), 0.0f) << "win points untouched";
}

TEST_F(Skins, SelectAndDeselectWorkOnTheFirstMatchingItemOnly) {
    SkinShop& shop = *manager->SkinShop();
    Skin& other = SkinNamed("Skin14", SkinType::GIRL);
    shop.Select(other.Id());
    EXPECT_TRUE(other.IsSelected());
    EXPECT_TRUE(SkinNamed("Skin13", SkinType::GIRL).IsSelected()) << "the base does not pair selections";
    // An id that no item has is an error, not a silent no-op.
    EXPECT_THROW(shop.Select(12345), engine::InvalidOperationError);

    // Three selected (Skin4, Skin13, Skin14): each Deselect clears the first in table order.
    std::vector<sdk::IEntity*> cleared;
    while (sdk::IEntity* e = shop.Deselect()) cleared.push_back(e);
    // The loop ended at the first null, so three results mean that each call cleared one selection
    // and none was returned twice.
    ASSERT_EQ(cleared.size(), 3u);
    EXPECT_EQ(cleared[0], static_cast<sdk::IEntity*>(&SkinNamed("Skin4", SkinType::BOY)));
    EXPECT_EQ(cleared[2], static_cast<sdk::IEntity*>(&other));
    const auto before = prefs().Entries();
    // With nothing selected the call returns null and leaves the store as it was, so it can be
    // repeated freely.
    EXPECT_EQ(shop.Deselect(), nullptr);
    EXPECT_EQ(prefs().Entries(), before);
    EXPECT_TRUE(SkinNamed("Skin4", SkinType::BOY).IsBought()) << "deselecting keeps ownership";
}

TEST_F(Skins, ASlotCachesTheRendererOfTheObjectItIsAttachedTo) {
    SkinSlot slot(SkinNamed("Skin4", SkinType::BOY));
    EXPECT_EQ(slot.Item(), static_cast<sdk::IGameItem*>(&SkinNamed("Skin4", SkinType::BOY)));
    auto* drawn = engine::GameObject::Create("Boy");
    auto* renderer = drawn->AddComponent<engine::SpriteRenderer>();
    slot.AttachTo(*drawn);
    EXPECT_EQ(slot.Renderer(), renderer);

    auto* bare = engine::GameObject::Create("Bare");
    // Attaching again replaces the cached renderer even when the new object has none, so the slot
    // does not go on pointing at the boy's.
    slot.AttachTo(*bare);
    EXPECT_EQ(slot.Renderer(), nullptr);
}

}  // namespace
}  // namespace game
