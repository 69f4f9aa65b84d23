/*
 * Checks which map themes count as owned, which one is active, and under which keys this is
 * stored. The ids come from the theme's type, the keys from the ids, and the inventory reads the
 * keys through the authored theme objects. Loading the inventory also grants the default theme, so
 * the tests renew the play inventories before asking about ownership. The active theme is worked
 * out by a separate call, which has to be repeated after flags change.
 */
#include "support/game/EconomyFixture.h"
#include "game/theme/MapThemeInventory.h"

namespace game {
namespace {

using test::EconomyFixture;

class Themes : public EconomyFixture {
protected:
    // The reference belongs to the inventory current at this moment. After another renewal, ask
    // the manager again instead of keeping it.
    MapThemeInventory& LoadedInventory() {
        manager->RenewPlayInventories();
        return *manager->MapThemeInventory();
    }
};

TEST(MapThemeIds, AreFixedByTheirTypeAloneAndGiveTheStoredKeys) {
    struct Case {
        MapThemeEnum type;
        std::int32_t id;
        const char* owned;
        const char* activated;
    };
    // The key is the prefix followed directly by the signed id. The hyphen in "Owned-1320080184"
    // is therefore the minus sign, and Football's positive id gives "Owned1783686648" without one.
    const Case cases[] = {
        {MapThemeEnum::Toilet, -1320080184, "Owned-1320080184", "Activated-1320080184"},
        {MapThemeEnum::Football, 1783686648, "Owned1783686648", "Activated1783686648"},
        {MapThemeEnum::Captain, 977038685, "Owned977038685", "Activated977038685"},
        {MapThemeEnum::Dog, -567113415, "Owned-567113415", "Activated-567113415"},
    };
    for (const Case& c : cases) {
        MapTheme theme;
        theme.Type = c.type;
        // The name must have no effect: the same ids are expected whatever an author calls the
        // theme.
        theme.SetName("any authored name");
        EXPECT_EQ(theme.Id(), c.id) << EnumName(c.type);
        EXPECT_EQ(theme.OwnedKey(), c.owned);
        EXPECT_EQ(theme.ActivatedKey(), c.activated);
        EXPECT_EQ(theme.Price().Currency, sdk::Currency::Ads);
        EXPECT_EQ(theme.Price().Value, 1.0f);
    }
}

TEST_F(Themes, OnAFreshStoreOnlyTheDefaultThemeIsOwned) {
    // Checked before the inventory is loaded, to show that it is the loading that writes this key.
    EXPECT_FALSE(prefs().HasKey("Owned-1320080184"));
    MapThemeInventory& themes = LoadedInventory();
    ASSERT_EQ(themes.Items().size(), 4u);
    EXPECT_EQ(themes.Items()[0], &ThemeOf(MapThemeEnum::Toilet)) << "items are the authored objects, in table order";
    EXPECT_EQ(themes.Items()[3], &ThemeOf(MapThemeEnum::Dog));
    EXPECT_TRUE(prefs().HasKey("Owned-1320080184"));
    EXPECT_TRUE(themes.IsOwned(MapThemeEnum::Toilet));
    EXPECT_FALSE(themes.IsOwned(MapThemeEnum::Dog));
    EXPECT_EQ(themes.FindNotOwnedTheme(MapThemeEnum::Dog), &ThemeOf(MapThemeEnum::Dog));
    // Null here means that the theme is already owned, so there is nothing to offer.
    EXPECT_EQ(themes.FindNotOwnedTheme(MapThemeEnum::Toilet), nullptr);
    EXPECT_EQ(KeysStartingWith("Owned").size(), 3u) << "the two default skins and the default theme";
}

TEST_F(Themes, AGrantedThemeIsOwnedAndTheFirstActivatedInTableOrderIsTheActiveOne) {
    MapThemeInventory& themes = LoadedInventory();
    themes.LoadActivatedTheme();
    EXPECT_EQ(themes.ActivatedTheme(), themes.DefaultItem()) << "nothing activated: the default";

    // What the theme reward popup does after a rewarded advertisement.
    MapTheme& dog = *themes.FindNotOwnedTheme(MapThemeEnum::Dog);
    // The theme was looked up first on purpose: once it is bought, FindNotOwnedTheme no longer
    // returns it.
    dog.Bought();
    dog.Selected();
    MapTheme& football = *themes.FindNotOwnedTheme(MapThemeEnum::Football);
    football.Bought();
    football.Selected();

    EXPECT_TRUE(themes.IsOwned(MapThemeEnum::Football));
    EXPECT_TRUE(football.IsBought());
    EXPECT_TRUE(football.IsSelected());
    EXPECT_EQ(themes.FindNotOwnedTheme(MapThemeEnum::Football), nullptr);
    EXPECT_FALSE(themes.IsOwned(MapThemeEnum::Captain));
    // Loaded a second time because the first result was the default. Dog was selected before
    // Football, so the answer shows that table order decides and not the order of selection.
    themes.LoadActivatedTheme();
    EXPECT_EQ(themes.ActivatedTheme(), &football) << "Football comes before Dog in table order";

    // Ownership is kept by the store: the inventory of the next game scene sees it.
    manager->RenewPlayInventories();
    EXPECT_TRUE(manager->MapThemeInventory()->IsOwned(MapThemeEnum::Dog));
}

class ThemesWithoutCaptain : public EconomyFixture {
protected:
    void Author(GameResources& r) override {
        EconomyFixture::Author(r);
        // Builds a filtered table in the original order. The settings are shared pointers to the
        // same objects in the plain sense: only the pointers are copied.
        OrderedTable<std::int32_t, MapThemeSettings*> kept;
        for (const auto& [id, settings] : r.AllMapThemeSettings)
            if (settings->theme.Type != MapThemeEnum::Captain) kept.Set(id, settings);
        r.AllMapThemeSettings = kept;
    }
};

TEST_F(ThemesWithoutCaptain, AThemeThatIsNotAuthoredIsNeitherOwnedNorOffered) {
    manager->RenewPlayInventories();
    MapThemeInventory& themes = *manager->MapThemeInventory();
    EXPECT_EQ(themes.Items().size(), 3u);
    EXPECT_FALSE(themes.IsOwned(MapThemeEnum::Captain));
    // Null has two causes, a theme that is owned and one that is not in the table. Together with
    // the false from IsOwned it can only be the second.
    EXPECT_EQ(themes.FindNotOwnedTheme(MapThemeEnum::Captain), nullptr);
}

}  // namespace
}  // namespace game
