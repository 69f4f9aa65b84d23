/*
 * Covers the wallet's balances, their storage in preferences and the refusal of amounts it cannot
 * cover. Tests build a Wallet, move money with Deposit and Credit, and compare the account's
 * observable balance with the value stored under its id. Deposit adds to a balance, while Credit
 * takes from it and reports whether it did.
 */
#include "engine/core/Errors.h"
#include "sdk/money/Wallet.h"
#include "support/EngineFixture.h"

namespace {

using brimlo::test::EngineFixture;
using sdk::Currency;
using sdk::Price;

class WalletTest : public EngineFixture {};

TEST_F(WalletTest, EmptyStoreGivesZeroBalancesAndRefusesCredit) {
    sdk::Wallet wallet;
    ASSERT_EQ(wallet.Accounts().size(), 2u);
    EXPECT_EQ(wallet.Accounts()[0].Currency(), Currency::WinPoint);
    EXPECT_EQ(wallet.Accounts()[1].Currency(), Currency::Ads);
    EXPECT_EQ(wallet.Accounts()[0].Name(), "AccountWinPoint");
    EXPECT_FLOAT_EQ(wallet.DefaultAccount().Balance().Value(), 0.0f);
    EXPECT_FALSE(wallet.Credit(Price(Currency::Ads, 1.0f)));
    // A refused credit writes nothing, so the Ads account has no stored entry yet.
    EXPECT_FALSE(prefs().HasKey("-1147510954"));
    EXPECT_EQ(wallet.GetAccountBy(Currency::Coin), nullptr);
}

TEST_F(WalletTest, CreditBoundaries) {
    struct Case {
        float balance, credit;
        bool accepted;
        float after;
    };
    // Spending the exact balance is accepted (3 - 3 = 0), one half more is refused and leaves 3 in
    // place, and a zero credit passes even on an empty account.
    const Case cases[] = {{3, 3, true, 0}, {3, 3.5f, false, 3}, {3, 1, true, 2}, {0, 0, true, 0}};
    for (const auto& c : cases) {
        // Cleared before the wallet is built, because a new wallet picks up stored balances and
        // would start from the previous case.
        prefs().DeleteAll();
        sdk::Wallet wallet;
        wallet.Deposit(c.balance);
        EXPECT_EQ(wallet.Credit(c.credit), c.accepted) << c.balance << " - " << c.credit;
        EXPECT_FLOAT_EQ(wallet.DefaultAccount().Balance().Value(), c.after);
        // The fallback of -1 matches no expected balance, so a missing entry fails the check.
        EXPECT_FLOAT_EQ(prefs().GetFloat("-1165577860", -1), c.after);
    }
}

TEST_F(WalletTest, BalancesPersistUnderTheAccountIds) {
    {
        sdk::Wallet wallet;
        wallet.Deposit(1.0f);
        wallet.Deposit(Price(Currency::Ads, 2.0f));
    }
    EXPECT_FLOAT_EQ(prefs().GetFloat("-1165577860", 0), 1.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("-1147510954", 0), 2.0f);
    // A second wallet gets these balances from preferences alone, since the first has gone out of
    // scope.
    sdk::Wallet again;
    EXPECT_FLOAT_EQ(again.DefaultAccount().Balance().Value(), 1.0f);
    EXPECT_FLOAT_EQ(again.GetAccountBy(Currency::Ads)->Balance().Value(), 2.0f);
}

TEST_F(WalletTest, DepositNotifiesOnlyOnChangeAndAllowsFractionsAndNegatives) {
    sdk::Wallet wallet;
    std::vector<float> seen;
    // Subscribing delivers the current balance at once, which accounts for the leading 0.0 in the
    // list.
    auto sub = wallet.DefaultAccount().Balance().Subscribe([&](float v) { seen.push_back(v); });
    wallet.Deposit(0.0f);  // rewrites the same balance, no notice
    EXPECT_TRUE(prefs().HasKey("-1165577860"));
    wallet.Deposit(0.5f);
    wallet.Deposit(0.5f);
    wallet.Deposit(-0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.75f}));
    EXPECT_TRUE(wallet.Credit(-1.0f));  // amounts are not validated: a negative credit raises
    // 0.75 - (-1.0) = 1.75.
    EXPECT_FLOAT_EQ(wallet.DefaultAccount().Balance().Value(), 1.75f);
}

TEST_F(WalletTest, CurrencyWithoutAccount) {
    sdk::Wallet wallet;
    // The two calls differ for a currency without an account: a deposit throws, a credit just
    // returns false.
    EXPECT_THROW(wallet.Deposit(Price(Currency::Coin, 1.0f)), engine::InvalidOperationError);
    EXPECT_FALSE(wallet.Credit(Price(Currency::Diamond, 1.0f)));
}

}  // namespace
