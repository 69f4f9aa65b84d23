// The particle sprites: white shapes that the particle systems tint (sparks on a wall hit, flames
// of a burn, stars and hearts of a catch, confetti of a win).
#include "ArtBook.h"

#include <cmath>
#include <numbers>

namespace brimlo::art {
namespace {

Canvas Square() { return Canvas::Sized(64, 64, {{-0.5f, -0.5f}, {0.5f, 0.5f}}); }

Canvas Soft(const Shape& shape, int blur) {
    Canvas c = Square();
    c.Fill(shape, Rgba::Hex("#FFFFFF"));
    return c.Blurred(blur);
}

}  // namespace

void DrawEffects(Book& book) {
    ArtFiles& files = book.files;
    {
        Canvas c = Soft(Circle({0.0f, 0.0f}, 0.2f), 4);
        c.Fill(Star({0.0f, 0.0f}, 0.48f, 0.07f, 4, 90.0f), Rgba::Hex("#FFFFFF"));
        c.Fill(Circle({0.0f, 0.0f}, 0.1f), Rgba::Hex("#FFFFFF"));
        files.AddSprite("fx/Spark", c);
    }
    {
        Canvas c = Square();
        c.Fill(Grow(Star({0.0f, -0.02f}, 0.42f, 0.2f, 5), 0.03f), Rgba::Hex("#FFFFFF"));
        files.AddSprite("fx/Star", c);
    }
    {
        // A flame licking upwards (particles are not turned to their motion: it stays upright).
        Canvas c = Square();
        const Shape flame = SmoothUnion(Circle({0.0f, -0.16f}, 0.26f), Polygon({{-0.22f, -0.1f}, {0.02f, 0.46f}, {0.22f, -0.1f}}), 0.1f);
        c.Fill(flame, Paint::Vertical(Rgba::Hex("#FFFFFF").WithAlpha(0.6f), 0.45f, Rgba::Hex("#FFFFFF"), -0.3f));
        c = c.Blurred(1);
        c.Fill(Ellipse({0.0f, -0.14f}, {0.12f, 0.16f}), Rgba::Hex("#FFFFFF"));
        files.AddSprite("fx/Flame", c);
    }
    files.AddSprite("fx/Smoke", Soft(Union({Circle({-0.12f, -0.05f}, 0.2f), Circle({0.12f, -0.04f}, 0.2f), Circle({0.0f, 0.12f}, 0.22f)}), 3));
    files.AddSprite("fx/Glow", Soft(Circle({0.0f, 0.0f}, 0.22f), 6));
    {
        Canvas c = Square();
        c.Fill(Turned(RoundBox({0.0f, 0.0f}, {0.18f, 0.34f}, 0.04f), {0.0f, 0.0f}, 12.0f), Rgba::Hex("#FFFFFF"));
        c.Fill(Turned(RoundBox({0.0f, -0.2f}, {0.18f, 0.1f}, 0.04f), {0.0f, 0.0f}, 12.0f), Rgba::Hex("#DDDDDD"));
        files.AddSprite("fx/Confetti", c);
    }
    {
        Canvas c = Square();
        c.Fill(Heart({0.0f, 0.0f}, 0.8f), Rgba::Hex("#FFFFFF"));
        files.AddSprite("fx/Heart", c);
    }
    {
        Canvas c = Square();
        c.Fill(Arc({0.0f, 0.0f}, 0.38f, 0.0f, 360.0f, 0.08f), Rgba::Hex("#FFFFFF"));
        files.AddSprite("fx/Ring", c.Blurred(1));
    }
}

}  // namespace brimlo::art
