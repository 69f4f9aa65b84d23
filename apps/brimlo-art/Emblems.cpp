/*
 * Paints small theme signs and the wordmark as stacks of filled shapes, back to front, so later
 * fills cover earlier ones. The signs take their outline and rims from the caller's Ink, through
 * DrawPart or through its separate steps. The wordmark uses no Ink: it lays its letters out in its
 * own units, places them on the canvas, then fills grown copies of the whole word as borders under
 * the coloured letters.
 */
#include "Emblems.h"

#include <cmath>
#include <numbers>

namespace brimlo::art {

// Offsets and radii are multiplied by s, but the ink is not: its width and rim stay in canvas
// units, so a caller drawing a small sign scales the ink itself. Any theme outside 0 to 2 gets the
// paw.
void DrawEmblem(Canvas& c, int theme, glm::vec2 at, float s, const Ink& ink) {
    switch (theme) {
        case 0: {  // a paper roll, its sheet hanging
            DrawPart(c, RoundBox(at + glm::vec2(0.12f, -0.18f) * s, glm::vec2(0.2f, 0.26f) * s, 0.06f * s), Rgba::Hex("#FFFFFF"), ink);
            DrawPart(c, Circle(at + glm::vec2(-0.05f, 0.08f) * s, 0.36f * s), Paint::Radial(Rgba::Hex("#FFFFFF"), at, Rgba::Hex("#D9E0E8"), 0.4f * s), ink);
            DrawPart(c, Circle(at + glm::vec2(-0.05f, 0.08f) * s, 0.14f * s), Rgba::Hex("#D7B98E"), ink.Flat());
            c.Fill(Circle(at + glm::vec2(-0.05f, 0.08f) * s, 0.06f * s), Rgba::Hex("#6D4C41"));
            return;
        }
        case 1: {
            const Shape ball = Circle(at, 0.42f * s);
            // DrawPart is split up here because the dark patches must lie between the white fill
            // and the shading; otherwise they would hide the rims.
            DrawOutline(c, ball, ink);
            c.Fill(ball, Rgba::Hex("#FFFFFF"));
            c.Fill(Intersect(ball, Star(at, 0.18f * s, 0.15f * s, 5)), Rgba::Hex("#2E2142"));
            for (int i = 0; i < 5; ++i) {
                const float a = std::numbers::pi_v<float> * (0.5f + 0.4f * static_cast<float>(i));
                const glm::vec2 d{std::cos(a), std::sin(a)};
                // The patches sit at 90, 162, 234, 306 and 18 degrees. Each reaches from 0.32 to
                // 0.64 of s, past the ball's 0.42, so the intersection trims it to the edge.
                c.Fill(Intersect(ball, Circle(at + d * 0.48f * s, 0.16f * s)), Rgba::Hex("#2E2142"));
            }
            DrawShading(c, ball, ink);
            return;
        }
        case 2: {  // a ship's wheel
            const Rgba wood = Rgba::Hex("#B8743C");
            std::vector<Shape> spokes;
            for (int i = 0; i < 8; ++i) {
                const float a = std::numbers::pi_v<float> * 0.25f * static_cast<float>(i);
                const glm::vec2 d{std::cos(a), std::sin(a)};
                spokes.push_back(Capsule(at, at + d * 0.46f * s, 0.045f * s));
                spokes.push_back(Circle(at + d * 0.48f * s, 0.07f * s));
            }
            const Shape rim = Arc(at, 0.32f * s, 0.0f, 360.0f, 0.1f * s);
            // One outline under spokes and rim together keeps dark lines from crossing the wood
            // where they meet.
            DrawOutline(c, Union({Union(spokes), rim}), ink);
            c.Fill(Union(spokes), wood);
            c.Fill(rim, wood.Lighter(0.1f));
            DrawPart(c, Circle(at, 0.1f * s), Rgba::Hex("#FBC02D"), ink);
            return;
        }
        default: {  // a paw
            const Rgba pad = Rgba::Hex("#8C5A2E");
            DrawPart(c, Ellipse(at + glm::vec2(0.0f, -0.12f) * s, glm::vec2(0.24f, 0.2f) * s), pad, ink);
            for (int i = 0; i < 4; ++i) {
                // The toes fan out at 140, 107, 74 and 41 degrees, converted here to radians.
                const float a = (140.0f - 33.0f * static_cast<float>(i)) * 0.0174533f;
                DrawPart(c, Ellipse(at + glm::vec2(std::cos(a), std::sin(a)) * 0.33f * s + glm::vec2(0.0f, 0.04f) * s, glm::vec2(0.09f, 0.11f) * s), pad, ink);
            }
            return;
        }
    }
}

void DrawWordmark(Canvas& c, glm::vec2 centre, float height) {
    // Letters on a baseline at y 0, x-height 1, ascenders 1.55; stroked 0.34 wide.
    const float w = 0.34f;
    std::vector<Shape> letters;
    float x = 0.0f;
    // Shapes a letter from its own x of 0, moves it to the pen position, then advances the pen.
    auto add = [&](const Shape& s, float advance) {
        letters.push_back(Moved(s, {x, 0.0f}));
        x += advance;
    };
    // B
    add(Union({Capsule({0.0f, 0.0f}, {0.0f, 1.5f}, w * 0.5f), Arc({0.28f, 1.13f}, 0.37f, -90.0f, 90.0f, w), Arc({0.32f, 0.41f}, 0.41f, -90.0f, 90.0f, w),
               Capsule({0.0f, 1.5f}, {0.28f, 1.5f}, w * 0.5f), Capsule({0.0f, 0.76f}, {0.3f, 0.76f}, w * 0.5f), Capsule({0.0f, 0.0f}, {0.32f, 0.0f}, w * 0.5f)}),
        1.15f);
    // r
    add(Union({Capsule({0.0f, 0.0f}, {0.0f, 0.95f}, w * 0.5f), Arc({0.42f, 0.5f}, 0.42f, 90.0f, 170.0f, w)}), 0.8f);
    // i
    add(Union({Capsule({0.0f, 0.0f}, {0.0f, 0.95f}, w * 0.5f), Circle({0.0f, 1.38f}, 0.2f)}), 0.55f);
    // m
    add(Union({Capsule({0.0f, 0.0f}, {0.0f, 0.95f}, w * 0.5f), Arc({0.32f, 0.6f}, 0.32f, 0.0f, 180.0f, w), Capsule({0.64f, 0.0f}, {0.64f, 0.6f}, w * 0.5f),
               Arc({0.96f, 0.6f}, 0.32f, 0.0f, 180.0f, w), Capsule({1.28f, 0.0f}, {1.28f, 0.6f}, w * 0.5f)}),
        1.75f);
    // l
    add(Capsule({0.0f, 0.0f}, {0.0f, 1.55f}, w * 0.5f), 0.55f);
    // o
    add(Arc({0.45f, 0.48f}, 0.45f, 0.0f, 360.0f, w), 1.0f);
    // The advances add up to 5.8; dropping 0.1 of trailing space leaves 5.7 to centre.
    const float width = x - 0.1f;
    const float k = height / 1.9f;
    std::vector<Shape> placed;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // A playful bounce: every other letter sits a little higher and tilts.
        const float lift = i % 2 ? 0.08f : -0.04f;
        const float tilt = i % 2 ? -5.0f : 4.0f;
        // The turn is about the middle of the word, not of the letter, so the outer letters also
        // shift up or down by about 0.2.
        const Shape s = Turned(Moved(letters[i], {-width * 0.5f, lift - 0.7f}), {0.0f, 0.0f}, tilt);
        placed.push_back(Moved(Scaled(s, {0.0f, 0.0f}, k), centre));
    }
    const Shape all = Union(placed);
    c.Fill(Moved(Grow(all, 0.16f * k), {0.0f, -0.12f * k}), Rgba::Hex("#2E2142"));
    c.Fill(Grow(all, 0.16f * k), Rgba::Hex("#2E2142"));
    c.Fill(Grow(all, 0.07f * k), Rgba::Hex("#FFFFFF"));
    // One colour for each letter, read by index below: another letter needs another entry.
    const Rgba colours[6] = {Rgba::Hex("#FF5A5F"), Rgba::Hex("#FFB400"), Rgba::Hex("#2EC4B6"), Rgba::Hex("#3D9BE9"), Rgba::Hex("#9B5DE5"), Rgba::Hex("#F15BB5")};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        c.Fill(placed[i], Paint::Vertical(colours[i].Lighter(0.25f), centre.y + 0.9f * k, colours[i].Darker(0.1f), centre.y - 0.7f * k));
        c.Fill(Intersect(placed[i], Moved(Grow(placed[i], -0.06f * k), {-0.04f * k, 0.06f * k})), Rgba{1, 1, 1, 0.0f});
        c.Fill(Subtract(Grow(placed[i], -0.05f * k), Moved(Grow(placed[i], -0.05f * k), {0.05f * k, -0.07f * k})), Rgba{1, 1, 1, 0.45f});
    }
}

}  // namespace brimlo::art
