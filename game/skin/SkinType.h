/*
 * Numbers the two skin types and names them, the names being part of the text that skin ids are
 * hashed from.
 */
#pragma once
// Which character a skin dresses.
#include "engine/core/EnumNames.h"

#include <string_view>

namespace game {

enum class SkinType { BOY = 0, GIRL = 1 };

inline constexpr int SkinTypeCount = 2;

// Listed in the order of the enum's values; a changed spelling would change the skin ids.
inline constexpr engine::EnumNames<SkinType, SkinTypeCount> SkinTypeNames{"BOY", "GIRL"};

constexpr std::string_view EnumName(SkinType type) {
    return SkinTypeNames.Name(type);
}

}  // namespace game
