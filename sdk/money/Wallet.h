#pragma once
// The player's balances: one account per available currency (win points, then ad units).
#include "sdk/money/Account.h"

#include <vector>

namespace sdk {

class Wallet {
public:
    static constexpr sdk::Currency DEFAULT_CURRENCY = sdk::Currency::WinPoint;

    // Creates the accounts and loads their stored balances.
    Wallet();
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    const std::vector<Account>& Accounts() const { return accounts_; }
    // None for a currency the wallet has no account for (Coin, Diamond).
    Account* GetAccountBy(sdk::Currency type);
    Account& DefaultAccount() { return *GetAccountBy(DEFAULT_CURRENCY); }

    // A deposit into a currency without an account is an error (nothing can hold it).
    void Deposit(const Price& price);
    void Deposit(float amount);
    // A credit from a currency without an account is refused like an insufficient balance.
    bool Credit(const Price& price);
    bool Credit(float amount);

private:
    std::vector<sdk::Currency> _availableCurrencies{sdk::Currency::WinPoint, sdk::Currency::Ads};
    std::vector<Account> accounts_;
};

}  // namespace sdk
