#pragma once
// Which character a skin dresses.
#include <string_view>

namespace game {

enum class SkinType { BOY = 0, GIRL = 1 };

inline constexpr int SkinTypeCount = 2;

constexpr std::string_view EnumName(SkinType type) {
    switch (type) {
        case SkinType::BOY: return "BOY";
        case SkinType::GIRL: return "GIRL";
    }
    return "?";
}

}  // namespace game
