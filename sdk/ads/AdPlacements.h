#pragma once
// Every ad placement the game passes, with its ad kind and the screen that asks for it.
#include "sdk/ads/AdsType.h"

#include <span>
#include <string_view>

namespace sdk {

struct AdPlacement {
    std::string_view name;
    AdsType::Value kind;
    std::string_view requestedBy;
    std::string_view condition;  // what must hold at the call site; empty when nothing
};

class AdPlacements {
public:
    static std::span<const AdPlacement> All();
    // The placement of that name, or none.
    static const AdPlacement* Find(std::string_view name);
};

}  // namespace sdk
