/*
 * Pins down the text hash behind entity ids, the saved owned and activated flags, and the
 * inventory's search for its active item. An id is appended in decimal to a prefix to form a
 * preference key, and a flag is set when that key exists, whatever its value. The inventory keeps
 * no active item of its own but derives it from those flags, so the tests drive both through the
 * fixture's preferences.
 */
#include "sdk/entities/AbstractEntity.h"
#include "sdk/entities/EntityId.h"
#include "sdk/inventory/AbstractInventory.h"
#include "support/EngineFixture.h"

namespace {

using brimlo::test::EngineFixture;

TEST(EntityIdHash, ReproducesKnownValues) {
    struct Case {
        std::string text;
        std::int32_t hash;
    };
    // Fixed results, because hashes end up in saved data: the wallet test in
    // AppStateMachineTest.cpp reads a balance under "-1165577860", the value listed here for
    // "AccountAccountWinPoint". A changed algorithm would look under other keys.
    const Case cases[] = {
        {"abc", 1099313834},
        {"MapThemeToilet", -1320080184},
        {"", 371857150},
        {"AccountAccountWinPoint", -1165577860},
        {"AccountAccountAds", -1147510954},
    };
    for (const auto& c : cases) EXPECT_EQ(sdk::EntityIdHash(c.text), c.hash) << c.text;
}

TEST(EntityIdHash, ZeroCodeUnitEndsTheText) {
    // Built in pieces because constructing the string from one literal pointer would itself stop
    // at the zero, leaving nothing to test.
    std::u16string withZero = u"abc";
    withZero += u'\0';
    withZero += u"tail";
    EXPECT_EQ(sdk::EntityIdHash(withZero), sdk::EntityIdHash(std::u16string_view(u"abc")));
    // An odd length stops after the last unit on the first accumulator.
    EXPECT_NE(sdk::EntityIdHash("ab"), sdk::EntityIdHash("abc"));
}

TEST(EntityIdHash, HashesUtf16CodeUnitsNotBytes) {
    // "é" is one UTF-16 unit (two UTF-8 bytes); "😀" is a surrogate pair.
    EXPECT_EQ(sdk::EntityIdHash("é"), sdk::EntityIdHash(std::u16string_view(u"é")));
    EXPECT_EQ(sdk::EntityIdHash("x😀"), sdk::EntityIdHash(std::u16string_view(u"x😀")));
    // One unit for "x" plus two for the surrogate pair.
    EXPECT_EQ(sdk::ToUtf16("x😀").size(), 3u);
}

class TestEntity : public sdk::AbstractEntity, public sdk::IGameItem {
public:
    explicit TestEntity(std::int32_t id, std::string name = "t") : AbstractEntity(std::move(name)), id_(id) {}
    std::int32_t Id() const override { return id_; }

private:
    std::int32_t id_;
};

class EntityFlags : public EngineFixture {};

TEST_F(EntityFlags, FlagsAreKeyPresence) {
    // The id is negative on purpose: its minus sign becomes part of the key.
    TestEntity e(-1320080184);
    EXPECT_EQ(e.OwnedKey(), "Owned-1320080184");
    EXPECT_EQ(e.ActivatedKey(), "Activated-1320080184");
    EXPECT_FALSE(e.IsOwned());
    EXPECT_FALSE(e.IsActivated());

    e.Activate();
    e.Activate();
    EXPECT_TRUE(e.IsActivated());
    // Activating twice still stores 1, so the value is a marker and not a counter.
    EXPECT_EQ(prefs().GetInt("Activated-1320080184", 0), 1);
    e.DeActivate();
    EXPECT_FALSE(e.IsActivated());
    EXPECT_FALSE(prefs().HasKey("Activated-1320080184"));
    e.DeActivate();  // clearing an unset flag does nothing
    e.DeOwn();
    EXPECT_FALSE(e.IsOwned());

    // Another writer's value still counts as set.
    prefs().SetInt("Owned-1320080184", 7);
    EXPECT_TRUE(e.IsOwned());
}

TEST_F(EntityFlags, IsActivatedIdUsesPlainDecimal) {
    // The sign belongs to the number and no separator is added, so "Activated-5" means id -5. Id 5
    // would need "Activated5", which is not set.
    prefs().SetInt("Activated-5", 1);
    prefs().SetInt("Activated0", 1);
    EXPECT_TRUE(sdk::AbstractEntity::IsActivatedId(-5));
    EXPECT_TRUE(sdk::AbstractEntity::IsActivatedId(0));
    EXPECT_FALSE(sdk::AbstractEntity::IsActivatedId(5));
}

class TestInventory : public sdk::AbstractInventory<TestEntity> {
public:
    // items_ will hold pointers into this vector, so it must not grow or shrink after Load.
    std::vector<TestEntity> storage{TestEntity(1), TestEntity(2), TestEntity(3)};
    void Load() override {
        // Clearing first keeps a second Load from listing every entity twice.
        items_.clear();
        for (auto& e : storage) items_.push_back(&e);
    }
    TestEntity* DefaultItem() override { return items_.front(); }
};

TEST_F(EntityFlags, InventoryFindsFirstActivatedInListOrder) {
    TestInventory inv;
    inv.Load();
    // With no flag set the answer is null; it does not fall back to DefaultItem.
    EXPECT_EQ(inv.ActivatingItem(), nullptr);
    inv.Activate(3);
    inv.Activate(2);
    // Item 3 was activated first, yet item 2 is returned because it comes earlier in the list.
    EXPECT_EQ(inv.ActivatingItem(), &inv.storage[1]);
    EXPECT_TRUE(inv.storage[2].IsActivated());  // activating one keeps the others' flags
    inv.Activate(99);                           // unknown id: nothing happens
    EXPECT_EQ(inv.ActivatingItem(), &inv.storage[1]);
}

}  // namespace
