/*
 * Builds one account per available currency, loads the balances, then routes each deposit or
 * credit to the account whose currency matches the price.
 */
#include "sdk/money/Wallet.h"

#include "engine/core/Errors.h"

namespace sdk {

Wallet::Wallet() {
    accounts_.reserve(_availableCurrencies.size());
    for (sdk::Currency c : _availableCurrencies) accounts_.emplace_back(c);
    // The prefix must match the one Account saves with after a change, or the stored balances
    // would not be found.
    for (Account& a : accounts_) a.LoadFromStore("");
}

Account* Wallet::GetAccountBy(sdk::Currency type) {
    for (Account& a : accounts_)
        if (a.Currency() == type) return &a;
    return nullptr;
}

void Wallet::Deposit(const Price& price) {
    Account* account = GetAccountBy(price.Currency);
    if (!account)
        throw engine::InvalidOperationError(
            fmt::format("Wallet.Deposit: the wallet has no {} account", EnumName(price.Currency)));
    account->Deposit(price.Value);
}

void Wallet::Deposit(float amount) { Deposit(Price(DEFAULT_CURRENCY, amount)); }

bool Wallet::Credit(const Price& price) {
    Account* account = GetAccountBy(price.Currency);
    // A missing account ends the test before the pointer is used.
    return account && account->Credit(price.Value);
}

bool Wallet::Credit(float amount) { return Credit(Price(DEFAULT_CURRENCY, amount)); }

}  // namespace sdk
