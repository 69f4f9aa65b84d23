#pragma once
// The currencies of the game and a price in one of them.
#include <string_view>

namespace sdk {

enum class Currency { Coin = 0, Diamond = 1, Ads = 2, WinPoint = 3 };

constexpr std::string_view EnumName(Currency c) {
    switch (c) {
        case Currency::Coin: return "Coin";
        case Currency::Diamond: return "Diamond";
        case Currency::Ads: return "Ads";
        case Currency::WinPoint: return "WinPoint";
    }
    return "?";
}

struct Price {
    sdk::Currency Currency;
    float Value;

    Price(sdk::Currency currency, float value) : Currency(currency), Value(value) {}
};

}  // namespace sdk
