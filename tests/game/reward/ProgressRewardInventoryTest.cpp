#include "support/game/EconomyFixture.h"
#include "game/reward/ProgressRewardInventory.h"

namespace game {
namespace {

using test::EconomyFixture;

class Rewards : public EconomyFixture {
protected:
    sdk::Wallet& wallet() { return *manager->Wallet(); }
    float winPoints() { return wallet().DefaultAccount().Balance().Value(); }
    // What level play does on moving on from a won level: pay the price, and claim only if paid.
    bool PayAndClaim(ProgressRewardInventory& rewards) {
        ProgressReward* current = rewards.PlayingProgressReward();
        if (!current || !wallet().Credit(static_cast<float>(current->Price))) return false;
        rewards.ClaimCurrentMapReward();
        return true;
    }
    std::string MarkOf(const std::string& name) { return "Activated" + std::to_string(RewardNamed(name).Id()); }
};

TEST_F(Rewards, WalkTheSequenceToItsEnd) {
    ProgressRewardInventory rewards(resources->Rewards());
    rewards.LoadNextReward();
    EXPECT_EQ(rewards.PlayingProgressReward(), &RewardNamed("R1"));
    EXPECT_EQ(rewards.ActivatedProgressReward(), nullptr);

    wallet().Deposit(4.0f);
    EXPECT_FALSE(PayAndClaim(rewards)) << "4 win points do not cover 5";
    EXPECT_EQ(winPoints(), 4.0f);
    EXPECT_FALSE(prefs().HasKey(MarkOf("R1")));

    // Each step: deposit, pay the price, and the next attempt reloads the current reward.
    struct Step {
        float deposit;
        const char* claimed;
        float left;
        const char* current;
    };
    const Step steps[] = {
        {3.0f, "R1", 2.0f, "R2"},   // 7 - 5: the part above the price carries over
        {6.0f, "R2", 0.0f, "R3"},   // 8 - 8
        {10.0f, "R3", 0.0f, "R3"},  // the last: on this inventory the current reward stays R3
    };
    for (const Step& s : steps) {
        wallet().Deposit(s.deposit);
        ASSERT_TRUE(PayAndClaim(rewards)) << s.claimed;
        EXPECT_EQ(rewards.PlayingProgressReward(), &RewardNamed(s.claimed)) << "members change only on the next load";
        EXPECT_EQ(winPoints(), s.left) << s.claimed;
        rewards.LoadNextReward();
        EXPECT_EQ(rewards.ActivatedProgressReward(), &RewardNamed(s.claimed));
        EXPECT_EQ(rewards.PlayingProgressReward(), &RewardNamed(s.current)) << "after claiming " << s.claimed;
        EXPECT_TRUE(prefs().HasKey(MarkOf(s.claimed)));
        EXPECT_EQ(KeysStartingWith("Activated").size(), 3u) << "one reward mark beside the two skin marks";
    }

    // On the same inventory the last reward can be paid for again; its mark moves onto itself.
    wallet().Deposit(10.0f);
    EXPECT_TRUE(PayAndClaim(rewards));
    EXPECT_EQ(winPoints(), 0.0f);
    EXPECT_TRUE(prefs().HasKey(MarkOf("R3")));

    // A new inventory (the next game scene) has nothing left to fill.
    ProgressRewardInventory after(resources->Rewards());
    after.LoadNextReward();
    EXPECT_EQ(after.PlayingProgressReward(), nullptr);
    EXPECT_EQ(after.ActivatedProgressReward(), &RewardNamed("R3"));
    wallet().Deposit(50.0f);
    EXPECT_FALSE(PayAndClaim(after));
    after.ClaimCurrentMapReward();  // nothing current: the mark stays on the last reward
    EXPECT_TRUE(prefs().HasKey(MarkOf("R3")));
    EXPECT_EQ(winPoints(), 50.0f);
}

TEST_F(Rewards, TheSequenceContinuesFromTheDefaultRewardsOrder) {
    resources->DefaultProgressRewardSettings = resources->AllProgressRewardSettings.At(RewardNamed("R2").Id());
    ProgressRewardInventory rewards(resources->Rewards());
    rewards.LoadNextReward();
    EXPECT_EQ(rewards.PlayingProgressReward(), &RewardNamed("R2"));
    wallet().Deposit(8.0f);
    ASSERT_TRUE(PayAndClaim(rewards));
    rewards.LoadNextReward();
    EXPECT_EQ(rewards.PlayingProgressReward(), &RewardNamed("R3"));
    EXPECT_FALSE(prefs().HasKey(MarkOf("R1")));
}

TEST_F(Rewards, LoadListsTheRewardsInTableOrder) {
    ProgressRewardInventory rewards(resources->Rewards());
    rewards.Load();
    ASSERT_EQ(rewards.Items().size(), 3u);
    EXPECT_EQ(rewards.Items()[0], &RewardNamed("R1"));
    EXPECT_EQ(rewards.Items()[2], &RewardNamed("R3"));
    EXPECT_EQ(rewards.DefaultItem(), &RewardNamed("R1"));
}

}  // namespace
}  // namespace game
