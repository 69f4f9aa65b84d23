#pragma once
// Bit flags of ad kinds, for the set of kinds the game has switched on.
namespace sdk {

enum class TypeAds : unsigned { None = 0, AppOpen = 1, Banner = 2, RewardVideo = 4, Interstitial = 8, Other = 16 };

constexpr TypeAds operator|(TypeAds a, TypeAds b) {
    return static_cast<TypeAds>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr TypeAds operator&(TypeAds a, TypeAds b) {
    return static_cast<TypeAds>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr TypeAds operator~(TypeAds a) { return static_cast<TypeAds>(~static_cast<unsigned>(a) & 31u); }
constexpr bool HasFlag(TypeAds set, TypeAds flag) { return (set & flag) != TypeAds::None; }

}  // namespace sdk
