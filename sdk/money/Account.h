#pragma once
// A balance in one currency, stored under its entity id after every change.
#include "engine/reactive/ObservableValue.h"
#include "sdk/entities/AbstractEntity.h"
#include "sdk/money/Currency.h"

#include <string_view>

namespace sdk {

class Account : public AbstractEntity {
public:
    explicit Account(sdk::Currency currency);
    Account(sdk::Currency currency, float value);

    sdk::Currency Currency() const { return currency_; }
    engine::ObservableValue<float>& Balance() { return balance_; }
    const engine::ObservableValue<float>& Balance() const { return balance_; }
    // Hash of "Account" + Name, where Name is "Account" + the currency name.
    std::int32_t Id() const override { return id_; }

    void Deposit(float addedValue);
    // Refuses (false, nothing written) when the amount exceeds the balance.
    bool Credit(float reducingValue);
    void Save(std::string_view keyPrefix) const;
    void LoadFromStore(std::string_view keyPrefix);
    std::string StoreKey(std::string_view keyPrefix) const;

private:
    sdk::Currency currency_;
    std::int32_t id_;
    engine::ObservableValue<float> balance_{0.0f};
};

}  // namespace sdk
