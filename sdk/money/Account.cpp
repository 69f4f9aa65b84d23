/*
 * Keeps one currency's balance and writes it to the store after each deposit or successful credit,
 * under a key joining a prefix to the numeric id.
 */
#include "sdk/money/Account.h"

#include "engine/prefs/PreferenceStore.h"
#include "sdk/entities/EntityId.h"

namespace sdk {

// The base is built first, so Name() is ready for the id: Coin gives the name "AccountCoin" and
// the hash input "AccountAccountCoin".
Account::Account(sdk::Currency currency)
    : AbstractEntity("Account" + std::string(EnumName(currency))),
      currency_(currency),
      id_(EntityIdHash("Account" + Name())) {}

Account::Account(sdk::Currency currency, float value) : Account(currency) { balance_.SetValue(value); }

void Account::Deposit(float addedValue) {
    balance_.SetValue(balance_.Value() + addedValue);
    Save("");
}

bool Account::Credit(float reducingValue) {
    // An amount equal to the balance passes and leaves zero.
    if (reducingValue > balance_.Value()) return false;
    balance_.SetValue(balance_.Value() - reducingValue);
    Save("");
    return true;
}

std::string Account::StoreKey(std::string_view keyPrefix) const {
    return std::string(keyPrefix) + std::to_string(id_);
}

void Account::Save(std::string_view keyPrefix) const { Store().SetFloat(StoreKey(keyPrefix), balance_.Value()); }

void Account::LoadFromStore(std::string_view keyPrefix) {
    balance_.SetValue(Store().GetFloat(StoreKey(keyPrefix), 0.0f));
}

}  // namespace sdk
