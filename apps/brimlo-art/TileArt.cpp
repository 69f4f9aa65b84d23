// The wall tiles: the plain "Wall" every level is authored with and its four themed variants in
// the "PurpleTile" folder (theme + "_" + base name), which the theme switch swaps in. A tile
// fills one cell; patterns repeat once a cell, so neighbouring walls join up.
#include "ArtBook.h"
#include "Ink.h"
#include "Random.h"
#include "Themes.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace brimlo::art {
namespace {

constexpr int kTilePixels = 128;

Canvas Cell() { return Canvas::Sized(kTilePixels, kTilePixels, {{0.0f, 0.0f}, {1.0f, 1.0f}}); }

// Bricks of two rows a cell, the lower row shifted half a brick: mortar first, then each brick
// (the ones crossing the cell edge are drawn on both sides so the pattern wraps).
void Bricks(Canvas& c, const Rgba& brick, const Rgba& dark, const Rgba& light, const Rgba& mortar, std::uint64_t seed) {
    c.FillAll(mortar);
    Random rng(seed);
    const float gap = 0.035f;
    for (int row = 0; row < 2; ++row) {
        const float y0 = 0.5f * static_cast<float>(row), shift = row == 0 ? 0.25f : 0.0f;
        for (int k = -1; k < 2; ++k) {
            const float x0 = shift + 0.5f * static_cast<float>(k);
            const Rgba tone = Mix(brick, k % 2 == 0 ? dark : light, rng.Range(0.05f, 0.22f));
            const Shape b = RoundBox({x0 + 0.25f, y0 + 0.25f}, {0.25f - gap, 0.25f - gap}, 0.05f);
            c.Fill(b, tone);
            c.Fill(Subtract(b, Moved(b, {-0.03f, 0.04f})), dark.WithAlpha(0.55f));
            c.Fill(Subtract(Grow(b, -0.03f), Moved(Grow(b, -0.03f), {0.03f, -0.045f})), light.WithAlpha(0.5f));
            // A few pores.
            // One draw a statement: the order a call's arguments are worked out in is the compiler's.
            for (int i = 0; i < 3; ++i) {
                const float px = x0 + rng.Range(0.08f, 0.42f);
                const float py = y0 + rng.Range(0.1f, 0.4f);
                const float radius = rng.Range(0.008f, 0.016f);
                c.Fill(Circle({px, py}, radius), dark.WithAlpha(0.35f));
            }
        }
    }
}

Canvas PlainWall() {
    Canvas c = Cell();
    Bricks(c, Rgba::Hex("#7C5CC4"), Rgba::Hex("#4E3590"), Rgba::Hex("#A68AE6"), Rgba::Hex("#3A2870"), 3);
    return c;
}

Canvas ToiletWall(const ThemeLook& t) {
    // Four glossy ceramic tiles in white grout.
    Canvas c = Cell();
    // Grout a shade off white, so that a light panel edge over the wall still reads against it.
    c.FillAll(Rgba::Hex("#D3ECF5"));
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const glm::vec2 centre{0.25f + 0.5f * static_cast<float>(i), 0.25f + 0.5f * static_cast<float>(j)};
            const Shape tile = RoundBox(centre, {0.215f, 0.215f}, 0.045f);
            c.Fill(Grow(tile, 0.012f), t.wallDark.WithAlpha(0.35f));
            c.Fill(tile, Paint::Linear(t.wallLight, centre + glm::vec2(-0.2f, 0.2f), t.wall, centre + glm::vec2(0.2f, -0.2f)));
            c.Fill(Subtract(tile, Moved(tile, {-0.035f, 0.035f})), t.wallDark.WithAlpha(0.45f));
            // The gloss: a slanted streak and a dot.
            const Shape streak = Intersect(Grow(tile, -0.04f), RoundBox(centre + glm::vec2(-0.06f, 0.06f), {0.03f, 0.3f}, 0.03f, -45.0f));
            c.Fill(streak, Rgba{1, 1, 1, 0.4f});
            c.Fill(Circle(centre + glm::vec2(0.1f, -0.12f), 0.022f), Rgba{1, 1, 1, 0.4f});
        }
    return c;
}

Canvas FootballWall(const ThemeLook& t) {
    // A padded stadium board: navy cushion, a white band across, stitches.
    Canvas c = Cell();
    c.FillAll(t.wallDark);
    const Shape pad = RoundBox({0.5f, 0.5f}, {0.47f, 0.47f}, 0.1f);
    c.Fill(pad, Paint::Vertical(t.wallLight, 1.0f, t.wall, 0.35f));
    c.Fill(Subtract(pad, Moved(pad, {-0.05f, 0.06f})), t.wallDark.WithAlpha(0.6f));
    c.Fill(RoundBox({0.5f, 0.5f}, {0.6f, 0.085f}), t.accent);
    c.Fill(RoundBox({0.5f, 0.5f}, {0.6f, 0.022f}), Rgba::Hex("#E53935"));
    for (int i = 0; i < 4; ++i) {
        const float x = 0.16f + 0.227f * static_cast<float>(i);
        c.Fill(Capsule({x - 0.04f, 0.85f}, {x + 0.04f, 0.85f}, 0.012f), t.wallLight.Lighter(0.3f).WithAlpha(0.7f));
        c.Fill(Capsule({x - 0.04f, 0.15f}, {x + 0.04f, 0.15f}, 0.012f), t.wallLight.WithAlpha(0.5f));
    }
    const Shape gloss = Intersect(Grow(pad, -0.05f), Ellipse({0.35f, 0.82f}, {0.28f, 0.08f}));
    c.Fill(gloss, Rgba{1, 1, 1, 0.25f});
    return c;
}

Canvas CaptainWall(const ThemeLook& t) {
    // Three deck planks a cell with grain, staggered joints and nail heads.
    Canvas c = Cell();
    c.FillAll(t.wallDark);
    Random rng(21);
    for (int row = 0; row < 3; ++row) {
        const float y0 = static_cast<float>(row) / 3.0f, y1 = y0 + 1.0f / 3.0f;
        const float joint = std::fmod(0.2f + 0.41f * static_cast<float>(row), 1.0f);
        for (int part = -1; part <= 1; ++part) {
            const float x0 = joint + static_cast<float>(part) - 1.0f + 0.012f, x1 = joint + static_cast<float>(part) - 0.012f;
            if (x1 < 0.0f || x0 > 1.0f) continue;
            const Rgba wood = Mix(t.wall, row % 2 ? t.wallLight : t.wallDark, rng.Range(0.05f, 0.2f));
            const Shape plank = RoundBox({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f - 0.014f}, 0.02f);
            c.Fill(plank, Paint::Vertical(wood.Lighter(0.12f), y1, wood, y0));
            for (int g = 0; g < 3; ++g) {
                const float gy = y0 + (y1 - y0) * (0.28f + 0.22f * static_cast<float>(g));
                std::vector<glm::vec2> grain;
                for (int k = 0; k <= 24; ++k) {
                    const float x = static_cast<float>(k) / 24.0f;
                    grain.push_back({x, gy + 0.012f * std::sin(x * 9.0f + static_cast<float>(row * 3 + g))});
                }
                c.Fill(Intersect(Polyline(grain, 0.008f), plank), t.wallDark.WithAlpha(0.35f));
            }
            c.Fill(Subtract(plank, Moved(plank, {0.0f, 0.03f})), t.wallDark.WithAlpha(0.45f));
            c.Fill(Subtract(plank, Moved(plank, {0.0f, -0.02f})), t.wallLight.WithAlpha(0.45f));
            for (float nx : {x0 + 0.05f, x1 - 0.05f})
                if (nx > 0.02f && nx < 0.98f) {
                    c.Fill(Circle({nx, (y0 + y1) * 0.5f}, 0.022f), Rgba::Hex("#5B4A3F"));
                    c.Fill(Circle({nx - 0.006f, (y0 + y1) * 0.5f + 0.006f}, 0.009f), Rgba::Hex("#B9A89A"));
                }
        }
    }
    return c;
}

Canvas DogWall(const ThemeLook& t) {
    Canvas c = Cell();
    Bricks(c, t.wall, t.wallDark, t.wallLight, Rgba::Hex("#F3DDB8"), 11);
    return c;
}

}  // namespace

void DrawTiles(Book& book) {
    ArtFiles& files = book.files;
    const auto& themes = Themes();
    const std::vector<std::pair<std::string, Canvas>> tiles = {
        {"Wall", PlainWall()},
        {"Toilet_Wall", ToiletWall(themes[0])},
        {"Football_Wall", FootballWall(themes[1])},
        {"Captain_Wall", CaptainWall(themes[2])},
        {"Dog_Wall", DogWall(themes[3])},
    };
    for (const auto& [name, canvas] : tiles) {
        files.AddSprite("tiles/" + name, canvas);
        files.AddText("PurpleTile/" + name + ".json", "{ \"sprite\": \"tiles/" + name + "\" }\n");
    }
}

}  // namespace brimlo::art
