// The backgrounds behind each theme's levels: the camera's own colour with faint marks of the
// theme over it, so that a screen wider than the picture still meets the same colour.
#include "ArtBook.h"
#include "Random.h"
#include "Themes.h"

#include <cmath>

namespace brimlo::art {
namespace {

// 9 by 16 units, the playfield of a level, at 120 pixels a unit.
Canvas Backdrop(const ThemeLook& t) {
    // 1080 / 9 and 1920 / 16 are both 120, so nothing is stretched and unit (0, 0) falls in the
    // middle of the picture.
    Canvas c = Canvas::Sized(1080, 1920, {{-4.5f, -8.0f}, {4.5f, 8.0f}});
    c.FillAll(t.camera);
    return c;
}

Shape PawPrint(glm::vec2 at, float size, float degrees) {
    const Shape pad = Ellipse(at + glm::vec2(0.0f, -0.1f) * size, glm::vec2(0.22f, 0.18f) * size);
    std::vector<Shape> toes{pad};
    for (int i = 0; i < 4; ++i) {
        // The toes fan out over the pad at 135, 105, 75 and 45 degrees, and the factor turns
        // degrees into radians. At size 1 the first toe sits about 0.21 left of `at` and 0.23
        // above it.
        const float a = (135.0f - 30.0f * static_cast<float>(i)) * 0.0174533f;
        toes.push_back(Ellipse(at + glm::vec2(std::cos(a), std::sin(a)) * 0.3f * size + glm::vec2(0.0f, 0.02f) * size, glm::vec2(0.08f, 0.1f) * size));
    }
    // Joined before turning, so the pad and toes rotate as one print about `at`.
    return Turned(Union(toes), at, degrees);
}

Shape BoneShape(glm::vec2 at, float size, float degrees) {
    // Half the shaft's height, used as its corner radius too, which makes the ends fully round.
    const float h = 0.05f * size;
    const Shape bone = Union({RoundBox(at, {0.22f * size, h}, h), Circle(at + glm::vec2(-0.24f, 0.05f) * size, 0.07f * size),
                              Circle(at + glm::vec2(-0.24f, -0.05f) * size, 0.07f * size), Circle(at + glm::vec2(0.24f, 0.05f) * size, 0.07f * size),
                              Circle(at + glm::vec2(0.24f, -0.05f) * size, 0.07f * size)});
    return Turned(bone, at, degrees);
}

Canvas ToiletBackdrop(const ThemeLook& t) {
    // Large wall tiles in the faintest grout, a few soap bubbles floating up.
    Canvas c = Backdrop(t);
    const Rgba grout = Mix(t.camera, t.pattern, 0.7f);
    // Lines stand every 1.5 units from -4.5 to 4.5, so the outer two lie right on the picture's
    // sides.
    for (int i = -3; i <= 3; ++i) c.Fill(RoundBox({1.5f * static_cast<float>(i), 0.0f}, {0.01f, 9.0f}), grout);
    for (int j = -6; j <= 6; ++j) c.Fill(RoundBox({0.0f, 1.5f * static_cast<float>(j)}, {5.0f, 0.01f}), grout);
    // The seed is fixed and the numbers are taken in sequence, so one more draw inside the loop
    // would move all the bubbles after it.
    Random rng(5);
    for (int i = 0; i < 14; ++i) {
        // Braces evaluate left to right, so x is drawn before y; a call in parentheses would leave
        // that order to the compiler. The largest bubble reaches 4.2 + 0.28 = 4.48, just inside
        // the 4.5 edge.
        const glm::vec2 at{rng.Range(-4.2f, 4.2f), rng.Range(-7.6f, 7.6f)};
        const float r = rng.Range(0.1f, 0.28f);
        c.Fill(Circle(at, r), t.pattern.WithAlpha(0.5f));
        c.Fill(Arc(at, r, 0.0f, 360.0f, 0.02f), t.pattern.Darker(0.05f));
        // A short glint inside the rim at the upper left, between 110 and 160 degrees.
        c.Fill(Arc(at, r * 0.62f, 110.0f, 160.0f, 0.025f), Rgba{1, 1, 1, 0.9f});
    }
    return c;
}

Canvas FootballBackdrop(const ThemeLook& t) {
    Canvas c = Backdrop(t);
    // Stepping j by 2 puts stripes 2.5 units apart, each 1.25 tall, so painted and bare bands are
    // equally high.
    for (int j = -6; j <= 6; j += 2) c.Fill(RoundBox({0.0f, 1.25f * static_cast<float>(j)}, {5.0f, 0.625f}), t.pattern);
    // The lines are translucent, so they build up where they cross: two layers of 0.28 cover 1 -
    // 0.72 * 0.72, about 0.48.
    const Rgba line = Rgba::Hex("#FFFFFF").WithAlpha(0.28f);
    c.Fill(RoundBox({0.0f, 0.0f}, {5.0f, 0.03f}), line);
    c.Fill(Arc({0.0f, 0.0f}, 1.5f, 0.0f, 360.0f, 0.06f), line);
    c.Fill(Circle({0.0f, 0.0f}, 0.09f), line);
    // The box runs from y = 6.0 to 8.4, past the picture's edge at 8, so its far side is not seen.
    c.Fill(Outline(RoundBox({0.0f, 7.2f}, {2.2f, 1.2f}), 0.06f), line);
    c.Fill(Outline(RoundBox({0.0f, -7.2f}, {2.2f, 1.2f}), 0.06f), line);
    c.Fill(Intersect(Arc({0.0f, 5.0f}, 0.9f, 180.0f, 360.0f, 0.06f), RoundBox({0.0f, 5.0f}, {2.0f, 2.0f})), line);
    c.Fill(Arc({0.0f, -5.0f}, 0.9f, 0.0f, 180.0f, 0.06f), line);
    return c;
}

Canvas CaptainBackdrop(const ThemeLook& t) {
    Canvas c = Backdrop(t);
    for (int j = -8; j <= 8; ++j) {
        std::vector<glm::vec2> wave;
        const float y = static_cast<float>(j) + 0.5f;
        for (int k = 0; k <= 60; ++k) {
            // The wave runs from -4.6 to 4.6, past both sides of the picture, so that its ends are
            // not seen.
            const float x = -4.6f + 9.2f * static_cast<float>(k) / 60.0f;
            // Adding j to the phase shifts each row against the next, so the crests don't line up
            // in columns.
            wave.push_back({x, y + 0.08f * std::sin(x * 3.0f + static_cast<float>(j))});
        }
        c.Fill(Polyline(wave, 0.04f), t.pattern);
    }
    // A few anchors.
    Random rng(9);
    for (int i = 0; i < 7; ++i) {
        // Only x is random. The heights climb in even steps from -7.0 to 6.8, which keeps the
        // anchors from overlapping.
        const glm::vec2 at{rng.Range(-3.8f, 3.8f), -7.0f + 2.3f * static_cast<float>(i)};
        const Rgba ink = t.pattern.Darker(0.05f);
        c.Fill(Capsule(at + glm::vec2(0.0f, -0.3f), at + glm::vec2(0.0f, 0.3f), 0.04f), ink);
        c.Fill(Arc(at + glm::vec2(0.0f, 0.38f), 0.08f, 0.0f, 360.0f, 0.035f), ink);
        c.Fill(Capsule(at + glm::vec2(-0.16f, 0.2f), at + glm::vec2(0.16f, 0.2f), 0.035f), ink);
        c.Fill(Arc(at + glm::vec2(0.0f, -0.1f), 0.25f, 200.0f, 340.0f, 0.045f), ink);
    }
    return c;
}

Canvas DogBackdrop(const ThemeLook& t) {
    Canvas c = Backdrop(t);
    Random rng(13);
    for (int j = -8; j <= 7; ++j)
        for (int i = -2; i <= 2; ++i) {
            // Odd rows shift by half a column, like bricks. For negative odd j the remainder is
            // -1, which still counts as true, so a test for == 1 would break the lower rows.
            const glm::vec2 at{1.8f * static_cast<float>(i) + (j % 2 ? 0.9f : 0.0f) + rng.Range(-0.2f, 0.2f), static_cast<float>(j) + 0.5f};
            // Bones fall on every third diagonal and paws on the rest. Either branch takes one
            // random number, so changing which mark is drawn leaves the later positions alone.
            if ((i + j) % 3 == 0)
                c.Fill(BoneShape(at, 1.1f, rng.Range(-40.0f, 40.0f)), t.pattern);
            else
                c.Fill(PawPrint(at, 0.9f, rng.Range(-30.0f, 30.0f)), t.pattern);
        }
    return c;
}

}  // namespace

void DrawBackdrops(Book& book) {
    // The indexes rely on the order of Themes(): reordering that list would paint a background in
    // another theme's colours.
    const auto& t = Themes();
    book.files.AddSprite("backgrounds/Toilet", ToiletBackdrop(t[0]));
    book.files.AddSprite("backgrounds/Football", FootballBackdrop(t[1]));
    book.files.AddSprite("backgrounds/Captain", CaptainBackdrop(t[2]));
    book.files.AddSprite("backgrounds/Dog", DogBackdrop(t[3]));
}

}  // namespace brimlo::art
