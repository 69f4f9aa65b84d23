#pragma once
// The currencies of the game and a price in one of them.
#include "engine/core/EnumNames.h"

#include <string_view>

namespace sdk {

enum class Currency { Coin = 0, Diamond = 1, Ads = 2, WinPoint = 3 };

inline constexpr engine::EnumNames<Currency, 4> CurrencyNames{"Coin", "Diamond", "Ads", "WinPoint"};

constexpr std::string_view EnumName(Currency c) {
    return CurrencyNames.Name(c);
}

struct Price {
    sdk::Currency Currency;
    float Value;

    Price(sdk::Currency currency, float value) : Currency(currency), Value(value) {}
};

}  // namespace sdk
