/*
 * Keeps one fixed table of colour sets, which DrawTiles in TileArt.cpp indexes by position to
 * paint each theme's wall.
 */
#include "Themes.h"

namespace brimlo::art {

// Built on the first call and shared by reference afterwards. The colours are matched to
// ThemeLook's fields purely by order, so reordering the fields would swap colours without a
// compile error.
const std::array<ThemeLook, 4>& Themes() {
    // Camera colours: white, (100, 208, 88), white, (247, 242, 132) as the level play tints them.
    static const std::array<ThemeLook, 4> themes = {{
        {"Toilet", Rgba::Hex("#FFFFFF"), Rgba::Hex("#7CCBEB"), Rgba::Hex("#3E93C4"), Rgba::Hex("#C9EEFA"),
         Rgba::Hex("#2FB3C9"), Rgba::Hex("#1D7E95"), Rgba::Hex("#E6F3F8")},
        {"Football", Rgba::Hex("#64D058"), Rgba::Hex("#2F4F9A"), Rgba::Hex("#1E2F66"), Rgba::Hex("#6D8DDB"),
         Rgba::Hex("#FFFFFF"), Rgba::Hex("#C9D6F2"), Rgba::Hex("#72DB66")},
        {"Captain", Rgba::Hex("#FFFFFF"), Rgba::Hex("#C27C45"), Rgba::Hex("#7F4722"), Rgba::Hex("#E6A96C"),
         Rgba::Hex("#2E5AA8"), Rgba::Hex("#1C386E"), Rgba::Hex("#E8F0FA")},
        {"Dog", Rgba::Hex("#F7F284"), Rgba::Hex("#D4603E"), Rgba::Hex("#8E3420"), Rgba::Hex("#F09A73"),
         Rgba::Hex("#8C5A2E"), Rgba::Hex("#5C3618"), Rgba::Hex("#EDE36B")},
    }};
    return themes;
}

}  // namespace brimlo::art
