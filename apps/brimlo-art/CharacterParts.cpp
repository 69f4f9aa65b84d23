/*
 * Paints a cartoon character as separate canvases: head, back hair, front hair or hat, torso, arm,
 * hand, leg and back piece. Each public Draw function makes one canvas, lays shapes on it from
 * back to front in the colours of the CharacterLook, and returns it. The usual order is outline,
 * fills, details, then shading, so changing the order changes what hides what. Coordinates have y
 * upwards and the face towards +x; the head and both hair layers are built round kHeadCentre,
 * which keeps them lined up. Nothing is remembered between calls except the constant ink and
 * rainbow list.
 */
#include "CharacterParts.h"

#include "CharacterBody.h"
#include "Ink.h"

#include <cmath>
#include <numbers>

namespace brimlo::art {
namespace {

using namespace body;

// The ink is built on the first call and lives until the program ends, so callers may hold the
// reference. It is shared by all the parts, so a change of width or rim here changes every outline
// drawn with it.
const Ink& LineInk() {
    static const Ink ink = [] {
        Ink i;
        i.width = 0.028f;
        i.rim = 0.05f;
        return i;
    }();
    return ink;
}

// Sizes a canvas from the area a part needs, at the one shared resolution. A part that gains a
// larger shape needs its bounds widened too.
Canvas Part(Box2 bounds) { return Canvas::Covering(bounds, kPixelsPerUnit); }

// Angles run anticlockwise from +x: radius 0.4 at 90 degrees gives a point 0.4 straight above the
// centre.
glm::vec2 Polar(glm::vec2 centre, float radius, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return centre + radius * glm::vec2(std::cos(r), std::sin(r));
}

// Stripes of colours across a shape, from the top down, each `height` high.
void Bands(Canvas& c, const Shape& shape, const std::vector<Rgba>& colours, float top, float height) {
    // Band i starts at top - height * i, so any part of the shape above `top` gets no colour. An
    // empty colour list paints nothing.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float y1 = top - height * static_cast<float>(i), y0 = y1 - height;
        // The last colour runs down to -10 so that the lower end of the shape can't stay bare.
        // With top 1.12, height 0.1 and six colours, the sixth band starts at 0.62 and fills
        // everything below it.
        const float last = i + 1 == colours.size() ? -10.0f : y0;
        c.Fill(Intersect(shape, RoundBox({0.0f, (y1 + last) * 0.5f}, {10.0f, (y1 - last) * 0.5f})), colours[i]);
    }
}

// Order matters: Bands paints from the front of the list downwards, and DrawArm picks entries 0, 2
// and 4 by index.
const std::vector<Rgba>& RainbowColours() {
    static const std::vector<Rgba> c = {Rgba::Hex("#E53935"), Rgba::Hex("#FB8C00"), Rgba::Hex("#FDD835"),
                                        Rgba::Hex("#43A047"), Rgba::Hex("#1E88E5"), Rgba::Hex("#8E24AA")};
    return c;
}

Shape Skull() { return Circle(kHeadCentre, kHeadRadius); }
// DrawHead paints this shape and HairCap cuts it out of the hair, so an ear changed here stays
// clear of the hair without further edits.
Shape EarShape(const CharacterLook& look) {
    if (look.face == Face::PointyEars) return Grow(Polygon({{-0.3f, 0.5f}, {-0.74f, 0.72f}, {-0.36f, 0.28f}}), 0.025f);
    return Circle({-0.4f, 0.4f}, 0.1f);
}
// The opening that the hoods cut round the face. It is slightly lower than it is wide, and the
// hood trims are grown from the same shape so that they follow its edge.
Shape FaceHole() { return Ellipse(kFaceHole, {kFaceHoleRadius, kFaceHoleRadius * 0.97f}); }

// The hair over the top and the back of the head, leaving the face (and the ear) free.
Shape HairCap(const CharacterLook& look) {
    // A circle for the hair minus a slightly larger one moved forwards and down. What remains is a
    // crescent, thickest at the upper back and open over the face.
    const Shape cap = Subtract(Circle(kHeadCentre + glm::vec2(-0.03f, 0.035f), 0.5f), Circle(kHeadCentre + glm::vec2(0.17f, -0.21f), 0.52f));
    // The ear is grown by 0.035 before it is cut away, which leaves a gap between hair and ear.
    return Subtract(cap, Grow(EarShape(look), 0.035f));
}

// A girl's fringe: the whole top, scalloped over the forehead.
Shape Fringe(const CharacterLook& look) {
    std::vector<Shape> parts{HairCap(look)};
    // The box keeps only what lies above y = 0.70 (0.92 - 0.22), which gives the fringe a straight
    // lower edge for the scallops to hang from.
    const Shape top = Intersect(Circle(kHeadCentre + glm::vec2(0.0f, 0.05f), 0.5f), RoundBox({0.1f, 0.92f}, {0.6f, 0.22f}));
    parts.push_back(top);
    // The circles sit at x = -0.1, 0.05, 0.2 and 0.35, each 0.015 lower than the one before. Their
    // lowest points go from 0.635 to 0.59, below the straight edge at 0.70, and that makes the
    // scallops.
    for (int i = 0; i < 4; ++i) parts.push_back(Circle({-0.1f + 0.15f * static_cast<float>(i), 0.72f - 0.015f * static_cast<float>(i)}, 0.085f));
    // Trims the scallops and the top to a single round head outline.
    return Intersect(Union(parts), Circle(kHeadCentre + glm::vec2(0.0f, 0.04f), 0.51f));
}

// Draws the hair that lies over the head, onto a canvas the caller owns. DrawHairFront calls it
// before most hats so that the hat covers the hair; a Hidden style leaves the canvas untouched.
void DrawHair(Canvas& c, const CharacterLook& look) {
    const Ink& ink = LineInk();
    const Rgba hair = look.hair;
    // A pale streak at the upper back of the head. It is clipped to the hair shrunk by 0.04 so
    // that it never touches the outline, and it must be painted after the hair or the hair would
    // cover it.
    auto shine = [&](const Shape& s) {
        c.Fill(Intersect(Grow(s, -0.04f), Arc(kHeadCentre + glm::vec2(-0.02f, 0.02f), 0.38f, 95.0f, 140.0f, 0.045f)), Rgba{1, 1, 1, 0.35f});
    };
    switch (look.hairStyle) {
        case Hair::Hidden:
            return;
        case Hair::Short: {
            const Shape s = Union({HairCap(look), Tapered({0.0f, 0.86f}, 0.1f, {0.42f, 0.68f}, 0.02f)});
            DrawPart(c, s, hair, ink);
            shine(s);
            return;
        }
        case Hair::Spiky:
        case Hair::Rainbow: {
            std::vector<Shape> parts{HairCap(look)};
            // Each spike has its base 14 degrees either side of `a` and its tip 4 degrees further
            // back. The spikes are 24 degrees apart but 28 wide, so neighbours overlap: the first
            // spans 84 to 112 and the second starts at 108.
            for (float a : {98.0f, 122.0f, 146.0f, 170.0f})
                parts.push_back(Polygon({Polar(kHeadCentre, 0.4f, a - 14.0f), Polar(kHeadCentre, 0.66f, a + 4.0f), Polar(kHeadCentre, 0.4f, a + 14.0f)}));
            parts.push_back(Tapered({0.04f, 0.86f}, 0.1f, {0.44f, 0.7f}, 0.02f));
            const Shape s = Union(parts);
            // Rainbow hair has two forms, chosen by the skirt: spikes without one, a fringe with
            // one. HasHairBack makes the same test, so both have to change together. The outline,
            // bands and shading are separate steps because the fill has several colours; the bands
            // must come between the other two.
            if (look.hairStyle == Hair::Rainbow && look.bottom != Bottom::Skirt) {
                DrawOutline(c, s, ink);
                Bands(c, s, RainbowColours(), 1.12f, 0.1f);
                DrawShading(c, s, ink);
            } else if (look.hairStyle == Hair::Rainbow) {
                DrawOutline(c, Fringe(look), ink);
                Bands(c, Fringe(look), RainbowColours(), 1.0f, 0.07f);
                DrawShading(c, Fringe(look), ink);
            } else {
                DrawPart(c, s, hair, ink);
                shine(s);
            }
            return;
        }
        case Hair::Slick: {
            // A triangle with its point down at (0.2, 0.6) makes the hairline dip in the middle of
            // the forehead. It is then cut to a circle of radius 0.5 so that its upper corners
            // don't stick out of the head.
            const Shape peak = Polygon({{-0.02f, 0.8f}, {0.2f, 0.6f}, {0.34f, 0.8f}});
            const Shape s = Union({HairCap(look), Intersect(Grow(peak, 0.02f), Circle(kHeadCentre, 0.5f))});
            DrawPart(c, s, hair, ink);
            c.Fill(Intersect(Grow(s, -0.05f), Arc(kHeadCentre, 0.36f, 100.0f, 150.0f, 0.03f)), Rgba::Hex("#7986CB").WithAlpha(0.7f));
            return;
        }
        case Hair::FlatTop: {
            // The first box removes the cap between x = 0.4 and 0.6, which clears the front of the
            // face. The second adds the flat block, from y = 0.72 to 1.0.
            const Shape s = Union({Subtract(HairCap(look), RoundBox({0.5f, 0.5f}, {0.1f, 0.5f})), RoundBox({0.02f, 0.86f}, {0.45f, 0.14f}, 0.035f)});
            DrawPart(c, s, hair, ink);
            for (int i = 0; i < 4; ++i) {
                const float x = -0.28f + 0.18f * static_cast<float>(i);
                DrawLine(c, Capsule({x, 0.95f}, {x + 0.02f, 0.8f}, 0.008f), ink, 0.5f);
            }
            return;
        }
        case Hair::Ponytail:
        case Hair::Pigtails:
        case Hair::Bob:
        case Hair::Long: {
            const Shape s = Union({Fringe(look), Tapered({-0.1f, 0.9f}, 0.12f, {0.46f, 0.66f}, 0.03f)});
            // The added lock isn't limited by the trim inside Fringe, so the joined shape is
            // trimmed again, with a radius of 0.52 against 0.51 there.
            const Shape clipped = Intersect(s, Circle(kHeadCentre + glm::vec2(0.0f, 0.04f), 0.52f));
            DrawPart(c, clipped, hair, ink);
            shine(clipped);
            return;
        }
    }
}

}  // namespace

// A hat alone is enough, since DrawHairFront draws hats as well as hair.
bool HasHairFront(const CharacterLook& look) { return look.hairStyle != Hair::Hidden || look.hat != Headwear::None; }

// Has to agree with the cases in DrawHairBack: a style added there but not here would be reported
// as having no back layer. The hat is tested first because these four supply a back layer whatever
// the hair style is.
bool HasHairBack(const CharacterLook& look) {
    switch (look.hat) {
        case Headwear::DogHood:
        case Headwear::PenguinHood:
        case Headwear::SkullHood:
        case Headwear::MummyWrap:
            return true;
        default:
            break;
    }
    return look.hairStyle == Hair::Ponytail || look.hairStyle == Hair::Pigtails || look.hairStyle == Hair::Bob ||
           look.hairStyle == Hair::Long || (look.hairStyle == Hair::Rainbow && look.bottom == Bottom::Skirt);
}

Canvas DrawHead(const CharacterLook& look) {
    Canvas c = Part({{-0.8f, -0.1f}, {0.62f, 0.98f}});
    const Ink& ink = LineInk();
    const bool mummy = look.hat == Headwear::MummyWrap;
    const Shape ear = EarShape(look);
    // Skull and ear are joined before drawing, so a single outline runs round both and no line
    // crosses where they meet.
    const Shape head = Union({Skull(), ear});
    DrawPart(c, head, mummy ? look.hatColor : look.tone, ink);
    if (!mummy) {
        // The inner ear.
        if (look.face == Face::PointyEars)
            c.Fill(Grow(Polygon({{-0.36f, 0.5f}, {-0.62f, 0.65f}, {-0.38f, 0.36f}}), 0.01f), look.tone.Darker(0.18f));
        else
            c.Fill(Arc({-0.4f, 0.4f}, 0.045f, 40.0f, 280.0f, 0.025f), look.tone.Darker(0.25f));
    }
    if (mummy) {
        for (int i = 0; i < 6; ++i) {
            // The wraps start at y = -0.05 and rise in steps of 0.17 to 0.80. Adding 0.03 at the
            // right end of every second one varies the slope, so they don't look ruled.
            const float y = -0.05f + 0.17f * static_cast<float>(i);
            c.Fill(Intersect(Skull(), Capsule({-0.6f, y + 0.05f}, {0.6f, y - 0.06f + 0.03f * static_cast<float>(i % 2)}, 0.01f)), look.shirt2);
        }
        // The eye gap is painted after the wraps and hides those that cross it.
        const Shape gap = Ellipse({0.2f, 0.47f}, {0.27f, 0.13f});
        DrawOutline(c, gap, ink);
        c.Fill(gap, Rgba::Hex("#4E342E"));
    }
    // Tested before the mummy case, so a Skull face is painted even over wraps, while cheeks and
    // nose are left out for both.
    if (look.face == Face::Skull) {
        const Shape paint = Intersect(Skull(), Ellipse({0.2f, 0.38f}, {0.36f, 0.38f}));
        c.Fill(paint, Rgba::Hex("#F4F1EA"));
        for (glm::vec2 e : {kEyeBack, kEyeFront}) c.Fill(Ellipse(e + glm::vec2(0.0f, -0.01f), {0.105f, 0.115f}), Rgba::Hex("#37323E"));
        c.Fill(Polygon({{0.2f, 0.38f}, {0.26f, 0.38f}, {0.23f, 0.32f}}), Rgba::Hex("#37323E"));
    } else if (!mummy) {
        // Cheeks and a small nose on the profile.
        c.Fill(Circle({0.36f, 0.3f}, 0.06f), Rgba::Hex("#FF6F61").WithAlpha(0.3f));
        c.Fill(Circle({0.0f, 0.3f}, 0.055f), Rgba::Hex("#FF6F61").WithAlpha(0.22f));
        if (look.face == Face::RedNose) {
            DrawPart(c, Circle({0.45f, 0.36f}, 0.075f), Rgba::Hex("#E53935"), ink);
            c.Fill(Circle({0.43f, 0.39f}, 0.022f), Rgba{1, 1, 1, 0.8f});
        } else {
            // The nose is cut where it would pass 0.06 beyond the skull, which limits how far it
            // sticks out of the profile.
            const Shape nose = Ellipse({0.46f, 0.36f}, {0.05f, 0.045f});
            DrawPart(c, Intersect(nose, Grow(Skull(), 0.06f)), look.tone.Darker(0.06f), ink.Flat());
        }
    }
    if (look.face == Face::Stitches) {
        DrawLine(c, Capsule({-0.2f, 0.74f}, {0.14f, 0.78f}, 0.012f), ink);
        // Four short ticks at x = -0.16, -0.07, 0.02 and 0.11 cross the long seam, each leaning by
        // 0.01.
        for (int i = 0; i < 4; ++i) {
            const float x = -0.16f + 0.09f * static_cast<float>(i);
            DrawLine(c, Capsule({x, 0.71f}, {x + 0.01f, 0.82f}, 0.01f), ink);
        }
    }
    // An arc from 200 to 340 degrees covers the lower side of each eye position, leaving a faint
    // shadow under the eyes.
    if (look.face == Face::Pale)
        for (glm::vec2 e : {kEyeBack, kEyeFront}) c.Fill(Arc(e, 0.09f, 200.0f, 340.0f, 0.02f), Rgba::Hex("#9575CD").WithAlpha(0.5f));
    return c;
}

// Draws what lies behind the head. The hat is looked at first, and a hood or mummy wrap returns
// before any hair is drawn. Ask HasHairBack before calling: the Rainbow case here doesn't check
// for a skirt and would give long hair to the spiky form too.
Canvas DrawHairBack(const CharacterLook& look) {
    Canvas c = Part({{-0.95f, -0.5f}, {0.7f, 1.1f}});
    const Ink& ink = LineInk();
    switch (look.hat) {
        case Headwear::DogHood:
        case Headwear::PenguinHood:
        case Headwear::SkullHood:
            DrawPart(c, Circle(kHeadCentre + glm::vec2(-0.04f, -0.02f), 0.57f), look.hatColor.Darker(0.15f), ink);
            return c;
        case Headwear::MummyWrap:
            // Two loose bandage ends trail from the back of the head. The wraps round the head
            // itself are painted by DrawHead.
            DrawPart(c, Tapered({-0.36f, 0.62f}, 0.06f, {-0.78f, 0.44f}, 0.04f), look.hatColor, ink);
            DrawPart(c, Tapered({-0.38f, 0.56f}, 0.05f, {-0.7f, 0.26f}, 0.035f), look.hatColor.Darker(0.08f), ink);
            return c;
        default:
            break;
    }
    // A placeholder that is never painted: each style below either replaces it or returns the
    // blank canvas.
    Shape s = Circle({0.0f, 0.0f}, 0.0f);
    switch (look.hairStyle) {
        case Hair::Ponytail:
            s = SmoothUnion(Circle({-0.46f, 0.66f}, 0.17f), Tapered({-0.56f, 0.6f}, 0.16f, {-0.8f, 0.05f}, 0.06f), 0.06f);
            break;
        case Hair::Pigtails:
            s = Union({Circle({-0.5f, 0.5f}, 0.18f), Circle({0.5f, 0.62f}, 0.16f)});
            break;
        case Hair::Bob:
            s = Union({Circle(kHeadCentre + glm::vec2(-0.03f, 0.02f), 0.53f), RoundBox({-0.08f, 0.22f}, {0.5f, 0.2f}, 0.16f)});
            break;
        case Hair::Long:
        case Hair::Rainbow:
            s = Union({Circle(kHeadCentre + glm::vec2(-0.03f, 0.03f), 0.53f), RoundBox({-0.1f, 0.0f}, {0.5f, 0.42f}, 0.22f)});
            break;
        default:
            return c;
    }
    if (look.hairStyle == Hair::Rainbow) {
        DrawOutline(c, s, ink);
        // Bands of 0.24 stretch the six colours over the long hair. The last one starts at -0.2
        // and fills down to the tips at about -0.42.
        Bands(c, s, RainbowColours(), 1.0f, 0.24f);
        DrawShading(c, s, ink);
    } else {
        DrawPart(c, s, look.hair.Darker(0.08f), ink);
    }
    // The hair tie takes the hat colour even when there is no hat. It is painted last so that it
    // sits on top of the tail.
    if (look.hairStyle == Hair::Ponytail) DrawPart(c, Circle({-0.43f, 0.7f}, 0.07f), look.hatColor, ink);
    return c;
}

// Draws the hat together with the hair under it. The three hoods and the pumpkin skip DrawHair
// because they enclose the head; the other hats call it first and then paint over it.
Canvas DrawHairFront(const CharacterLook& look) {
    Canvas c = Part({{-0.95f, -0.05f}, {0.78f, 1.55f}});
    const Ink& ink = LineInk();
    const Rgba hat = look.hatColor;
    // A disc a little larger than the hair with the face opening cut out, so the face on the layer
    // below shows through.
    auto hood = [&](const Rgba& colour) {
        const Shape ring = Subtract(Circle(kHeadCentre + glm::vec2(0.0f, 0.02f), 0.53f), FaceHole());
        DrawPart(c, ring, colour, ink);
        return ring;
    };
    switch (look.hat) {
        case Headwear::DogHood: {
            // `side` mirrors the lean of the ears: the tips land at x = -0.30 and 0.26, outside
            // the ear centres at -0.22 and 0.22. The shared -0.02 moves both slightly backwards.
            for (float side : {-1.0f, 1.0f}) {
                const float x = side < 0 ? -0.22f : 0.22f;
                const Shape ear = Grow(Polygon({{x - 0.17f, 0.84f}, {x + side * 0.06f - 0.02f, 1.28f}, {x + 0.17f, 0.9f}}), 0.03f);
                DrawPart(c, ear, hat, ink);
                c.Fill(Grow(Polygon({{x - 0.08f, 0.9f}, {x + side * 0.05f - 0.02f, 1.17f}, {x + 0.09f, 0.92f}}), 0.01f), look.shirt2);
            }
            // The hood comes after the ears so that it covers their lower edges.
            hood(hat);
            c.Fill(Outline(FaceHole(), 0.06f), look.shirt2);
            DrawLine(c, Outline(FaceHole(), 0.02f), ink);
            return c;
        }
        case Headwear::PenguinHood: {
            hood(hat);
            // The opening is subtracted from its grown copy, which leaves a white ring 0.07 wide;
            // the two lines that follow ink its outer and inner edges.
            c.Fill(Subtract(Grow(FaceHole(), 0.07f), FaceHole()), Rgba::Hex("#FFFFFF"));
            DrawLine(c, Outline(Grow(FaceHole(), 0.07f), 0.02f), ink);
            DrawLine(c, Outline(FaceHole(), 0.02f), ink);
            for (float x : {0.06f, 0.3f}) {
                DrawPart(c, Circle({x, 0.86f}, 0.065f), Rgba::Hex("#FFFFFF"), ink.Flat());
                c.Fill(Circle({x + 0.015f, 0.855f}, 0.03f), Rgba::Hex("#111111"));
            }
            DrawPart(c, Grow(Polygon({{0.36f, 0.84f}, {0.62f, 0.78f}, {0.36f, 0.72f}}), 0.015f), Rgba::Hex("#FFA000"), ink);
            return c;
        }
        case Headwear::SkullHood: {
            hood(hat);
            // Crossed bones on the crown.
            for (float a : {35.0f, -35.0f}) {
                // The bone is built round the origin and turned there before it is moved to the
                // crown. Turning after the move would swing it about the origin, and the pair
                // would no longer cross at their middles.
                const Shape bone = Turned(Union({Capsule({-0.12f, 0.0f}, {0.12f, 0.0f}, 0.025f), Circle({-0.13f, 0.025f}, 0.03f), Circle({-0.13f, -0.025f}, 0.03f),
                                                 Circle({0.13f, 0.025f}, 0.03f), Circle({0.13f, -0.025f}, 0.03f)}),
                                          {0.0f, 0.0f}, a);
                c.Fill(Moved(bone, {0.06f, 0.86f}), look.shirt2);
            }
            return c;
        }
        case Headwear::Pumpkin: {
            const Shape shell = Subtract(Ellipse({0.04f, 0.47f}, {0.62f, 0.55f}), Ellipse(kFaceHole + glm::vec2(0.03f, 0.0f), {0.3f, 0.27f}));
            // The stem reaches down to about 0.94 and the shell up to 1.02, so the shell has to be
            // painted later to cover the foot of the stem.
            DrawPart(c, RoundBox({0.02f, 1.04f}, {0.05f, 0.1f}, 0.02f, -12.0f), Rgba::Hex("#6D4C41"), ink);
            DrawPart(c, Ellipse({0.16f, 1.05f}, {0.12f, 0.05f}), Rgba::Hex("#7CB342"), ink);
            DrawPart(c, shell, Paint::Vertical(hat.Lighter(0.15f), 1.0f, hat.Darker(0.1f), 0.0f), ink);
            // Ellipses of full height but reduced width make the ribs: half widths of 0.217 and
            // 0.446 inside the shell's 0.62. They meet at top and bottom like the grooves of a
            // pumpkin, and clipping to the shell keeps them out of the face opening.
            for (float k : {0.35f, 0.72f})
                c.Fill(Intersect(Outline(Ellipse({0.04f, 0.47f}, {0.62f * k, 0.55f}), 0.016f), shell), hat.Darker(0.3f));
            return c;
        }
        case Headwear::HockeyMask:
            DrawHair(c, look);
            {
                const Shape mask = Ellipse({0.12f, 0.86f}, {0.3f, 0.17f});
                // The mask is worn pushed up on the forehead, centred at y = 0.86, and tilted
                // about its own centre so that it stays in place.
                const Shape tilted = Turned(mask, {0.12f, 0.86f}, -10.0f);
                DrawLine(c, Arc(kHeadCentre, 0.47f, 150.0f, 175.0f, 0.03f), ink);
                DrawPart(c, tilted, hat, ink);
                // The row of holes drops 0.012 for each 0.08 forwards, so it slants along with the
                // tilted mask.
                for (int i = 0; i < 5; ++i)
                    c.Fill(Circle({-0.06f + 0.08f * static_cast<float>(i), 0.9f - 0.012f * static_cast<float>(i)}, 0.018f), Rgba::Hex("#424242"));
                for (float x : {-0.06f, 0.26f})
                    c.Fill(Polyline({{x - 0.05f, 0.78f}, {x, 0.83f}, {x + 0.05f, 0.78f}}, 0.025f), Rgba::Hex("#D32F2F"));
            }
            return c;
        case Headwear::SantaHat: {
            DrawHair(c, look);
            const Shape cone = Grow(Polygon({{-0.44f, 0.82f}, {0.48f, 0.86f}, {0.1f, 1.22f}, {-0.5f, 1.12f}, {-0.72f, 0.9f}}), 0.03f);
            DrawPart(c, cone, hat, ink);
            std::vector<Shape> fur;
            // Balls 0.17 across stand 0.155 apart, so each overlaps the next. They are joined into
            // one shape before drawing, which puts ink round the whole fur band and not round each
            // ball.
            for (int i = 0; i < 7; ++i) fur.push_back(Circle({-0.46f + 0.155f * static_cast<float>(i), 0.82f + 0.006f * static_cast<float>(i)}, 0.085f));
            DrawPart(c, Union(fur), Rgba::Hex("#FFFFFF"), ink);
            DrawPart(c, Circle({-0.76f, 0.86f}, 0.11f), Rgba::Hex("#FFFFFF"), ink);
            return c;
        }
        case Headwear::ElfHat: {
            DrawHair(c, look);
            const Shape cone = Grow(Polygon({{-0.4f, 0.84f}, {0.46f, 0.88f}, {-0.1f, 1.3f}, {-0.52f, 1.42f}}), 0.02f);
            DrawPart(c, cone, Paint::Vertical(hat.Lighter(0.12f), 1.4f, hat, 0.8f), ink);
            std::vector<glm::vec2> zig;
            // Nine points from x = -0.44 to 0.48 switch between 0.93 and 0.86. The even ones are
            // high, so the zigzag starts and ends on a peak.
            for (int i = 0; i <= 8; ++i) zig.push_back({-0.44f + 0.115f * static_cast<float>(i), i % 2 ? 0.86f : 0.93f});
            DrawPart(c, Union({RoundBox({0.03f, 0.84f}, {0.48f, 0.05f}, 0.04f), Polyline(zig, 0.05f)}), Rgba::Hex("#C62828"), ink);
            DrawPart(c, Circle({-0.55f, 1.42f}, 0.075f), Rgba::Hex("#FBC02D"), ink);
            return c;
        }
        case Headwear::Antlers: {
            DrawHair(c, look);
            for (float x : {-0.16f, 0.22f}) {
                // The beam and its two branches are joined first so that no outline cuts across
                // the forks.
                const Shape antler = Union({Capsule({x, 0.86f}, {x - 0.06f, 1.28f}, 0.035f), Capsule({x - 0.03f, 1.06f}, {x + 0.1f, 1.18f}, 0.03f),
                                            Capsule({x - 0.05f, 1.18f}, {x - 0.2f, 1.26f}, 0.028f)});
                DrawPart(c, antler, hat, ink);
            }
            DrawPart(c, Arc(kHeadCentre, 0.46f, 50.0f, 150.0f, 0.055f), Rgba::Hex("#C62828"), ink);
            return c;
        }
        case Headwear::Cap: {
            DrawHair(c, look);
            const Shape dome = Intersect(Circle(kHeadCentre + glm::vec2(-0.01f, 0.05f), 0.5f), RoundBox({0.0f, 1.0f}, {0.7f, 0.34f}));
            // The peak goes on before the dome, which then covers its rear end.
            DrawPart(c, Turned(Ellipse({0.46f, 0.68f}, {0.24f, 0.05f}), {0.46f, 0.68f}, -6.0f), hat.Darker(0.2f), ink);
            DrawPart(c, dome, Paint::Vertical(hat.Lighter(0.12f), 1.0f, hat, 0.7f), ink);
            c.Fill(Star({0.16f, 0.82f}, 0.07f, 0.03f, 5), Rgba::Hex("#FFFFFF"));
            DrawPart(c, Ellipse({0.0f, 0.99f}, {0.05f, 0.025f}), hat.Darker(0.15f), ink.Flat());
            return c;
        }
        case Headwear::Bow: {
            DrawHair(c, look);
            const glm::vec2 at{-0.2f, 0.92f};
            DrawPart(c, Grow(Polygon({at, at + glm::vec2(-0.22f, 0.12f), at + glm::vec2(-0.2f, -0.12f)}), 0.03f), hat, ink);
            DrawPart(c, Grow(Polygon({at, at + glm::vec2(0.22f, 0.14f), at + glm::vec2(0.2f, -0.1f)}), 0.03f), hat, ink);
            // The knot comes last to hide the point where the two loops meet.
            DrawPart(c, Circle(at, 0.055f), hat.Darker(0.12f), ink);
            return c;
        }
        case Headwear::Bolts: {
            DrawHair(c, look);
            for (glm::vec2 at : {glm::vec2(-0.46f, 0.18f), glm::vec2(0.48f, 0.17f)}) {
                DrawPart(c, RoundBox(at, {0.08f, 0.04f}, 0.015f), Rgba::Hex("#9E9E9E"), ink);
                // The sign of x sends each bolt head outwards: the left one to -0.54, the right
                // one to 0.56.
                DrawPart(c, RoundBox(at + glm::vec2(at.x < 0 ? -0.08f : 0.08f, 0.0f), {0.025f, 0.065f}, 0.01f), Rgba::Hex("#BDBDBD"), ink);
            }
            return c;
        }
        case Headwear::Sweatband: {
            DrawHair(c, look);
            // The band is clipped to a circle 0.02 larger than the skull, so it stands slightly
            // proud of the head. The stripe below uses the same turn and pivot; change both
            // together or they stop being parallel.
            const Shape band = Intersect(Circle(kHeadCentre, kHeadRadius + 0.02f), Turned(RoundBox({0.05f, 0.69f}, {0.6f, 0.055f}), {0.05f, 0.69f}, -5.0f));
            DrawPart(c, band, hat, ink);
            c.Fill(Intersect(band, Turned(RoundBox({0.05f, 0.69f}, {0.6f, 0.014f}), {0.05f, 0.69f}, -5.0f)), look.shirt);
            return c;
        }
        // There is nothing to add over the hair here, as the mummy's wraps are on the head and
        // back layers.
        case Headwear::MummyWrap:
        case Headwear::None:
            DrawHair(c, look);
            return c;
    }
    // Every case above returns, so only a hat value without a case gets here, and it yields a
    // blank canvas.
    return c;
}

// Draws body and clothes from the waist up to the neck, plus a skirt if there is one. The base
// colours go on first, the pattern for `look.top` over them, and the shading last so that it falls
// across the pattern as well.
Canvas DrawTorso(const CharacterLook& look, bool girl) {
    Canvas c = Part({{-0.42f, -0.3f}, {0.42f, 0.66f}});
    const Ink& ink = LineInk();
    const Shape body = Grow(Polygon({{-0.18f, -0.02f}, {0.19f, -0.02f}, {0.15f, 0.5f}, {-0.14f, 0.5f}}), 0.07f);
    // A Dress gets the skirt shape whatever `look.bottom` says, and its lower half then takes the
    // shirt colour instead of the trousers colour.
    const bool skirt = look.bottom == Bottom::Skirt || look.top == Top::Dress;
    const Shape skirtShape = Grow(Polygon({{-0.19f, 0.14f}, {0.2f, 0.14f}, {0.32f, -0.16f}, {-0.31f, -0.16f}}), 0.04f);
    const Shape whole = skirt ? Union({body, skirtShape}) : body;
    // The outline goes round body and skirt together and lies under the fills.
    DrawOutline(c, whole, ink);
    c.Fill(body, look.shirt);
    const Rgba lower = look.top == Top::Dress ? look.shirt : look.trousers;
    if (skirt) {
        c.Fill(skirtShape, lower);
        // Pleats.
        for (float x : {-0.16f, 0.0f, 0.16f}) c.Fill(Intersect(skirtShape, Capsule({x * 0.6f, 0.1f}, {x * 1.15f, -0.2f}, 0.01f)), lower.Darker(0.2f));
        DrawLine(c, Outline(skirtShape, 0.001f), ink, 0.0f);
    } else {
        // The trousers cover the body up to y = 0.07 (-0.02 + 0.09). The hem line is drawn at that
        // height and shirtPart begins there, so the three numbers must move together.
        const Shape waist = Intersect(body, RoundBox({0.0f, -0.02f}, {0.5f, 0.09f}));
        c.Fill(waist, lower);
        DrawLine(c, Intersect(Grow(body, 0.01f), RoundBox({0.0f, 0.07f}, {0.5f, 0.012f})), ink, 0.8f);
    }
    // The area that shirt patterns are clipped to. With a skirt, the skirt is shrunk by 0.005
    // before it is cut away, so the pattern overlaps its edge slightly and leaves no thin gap.
    const Shape shirtPart = skirt ? Subtract(body, Grow(skirtShape, -0.005f)) : Intersect(body, RoundBox({0.0f, 0.4f}, {0.5f, 0.33f}));
    switch (look.top) {
        case Top::Tee:
            break;
        case Top::Star:
            c.Fill(Star({0.05f, 0.3f}, 0.11f, 0.05f, 5), look.shirt2);
            break;
        case Top::Stripes:
            for (int i = 0; i < 4; ++i) c.Fill(Intersect(shirtPart, RoundBox({0.0f, 0.45f - 0.12f * static_cast<float>(i)}, {0.5f, 0.03f})), look.shirt2);
            break;
        case Top::Rainbow:
            // Bands of 0.09 from 0.62 put the start of the last colour at 0.17, low on the shirt.
            Bands(c, shirtPart, RainbowColours(), 0.62f, 0.09f);
            break;
        case Top::Belly:
            c.Fill(Intersect(body, Ellipse({0.06f, 0.2f}, {0.15f, 0.26f})), look.shirt2);
            break;
        case Top::Suit:
            // The title is compared as exact text, here and in the limb functions. Renaming a look
            // therefore changes its drawing without any error: a Suit under another title gets the
            // tattered jacket.
            if (look.title == "Santa") {
                c.Fill(Intersect(shirtPart, RoundBox({0.06f, 0.3f}, {0.05f, 0.4f})), look.shirt2);
                DrawPart(c, Intersect(Grow(body, 0.0f), RoundBox({0.0f, 0.13f}, {0.5f, 0.045f})), Rgba::Hex("#212121"), ink.Flat());
                DrawPart(c, RoundBox({0.06f, 0.13f}, {0.06f, 0.05f}, 0.01f), Rgba::Hex("#FBC02D"), ink);
            } else {
                // A patched, tattered jacket.
                c.Fill(Intersect(shirtPart, Polygon({{0.0f, 0.52f}, {0.12f, 0.52f}, {0.08f, 0.25f}})), Rgba::Hex("#ECEFF1"));
                DrawPart(c, RoundBox({-0.08f, 0.3f}, {0.06f, 0.06f}, 0.01f, 8.0f), look.shirt2, ink);
                std::vector<glm::vec2> hem;
                // The torn edge is nine points across the body, alternating between 0.15 and 0.1,
                // clipped so that the ends don't leave the jacket.
                for (int i = 0; i <= 8; ++i) hem.push_back({-0.26f + 0.065f * static_cast<float>(i), i % 2 ? 0.1f : 0.15f});
                DrawLine(c, Intersect(Polyline(hem, 0.02f), body), ink, 0.8f);
            }
            break;
        case Top::Bandage:
            for (int i = 0; i < 6; ++i) {
                const float y = -0.05f + 0.11f * static_cast<float>(i);
                c.Fill(Intersect(body, Capsule({-0.4f, y + 0.04f}, {0.4f, y - 0.03f}, 0.009f)), look.shirt2);
            }
            break;
        case Top::Ribs:
            c.Fill(RoundBox({0.03f, 0.3f}, {0.025f, 0.19f}, 0.02f), look.shirt2);
            // The ribs get shorter as they go down: half widths of 0.15, 0.135 and 0.12 at heights
            // 0.42, 0.32 and 0.22. Their middle point is 0.09 above the ends, which bends them
            // into arches.
            for (int i = 0; i < 3; ++i) {
                const float y = 0.42f - 0.1f * static_cast<float>(i);
                const float w = 0.15f - 0.015f * static_cast<float>(i);
                c.Fill(Curve({0.03f - w, y - 0.04f}, {0.03f, y + 0.05f}, {0.03f + w, y - 0.04f}, 0.035f), look.shirt2);
            }
            break;
        case Top::Jersey: {
            c.Fill(Intersect(shirtPart, Polygon({{-0.06f, 0.57f}, {0.16f, 0.57f}, {0.05f, 0.42f}})), look.shirt2);
            // The number 10.
            const glm::vec2 at{0.05f, 0.26f};
            c.Fill(Capsule(at + glm::vec2(-0.085f, 0.075f), at + glm::vec2(-0.085f, -0.075f), 0.022f), look.shirt2);
            c.Fill(Ellipse(at + glm::vec2(0.04f, 0.0f), {0.055f, 0.085f}), look.shirt2);
            // The hole in the zero is a smaller ellipse in the shirt colour, so it has to follow
            // the larger one and match whatever the shirt was filled with.
            c.Fill(Ellipse(at + glm::vec2(0.04f, 0.0f), {0.022f, 0.05f}), look.shirt);
            break;
        }
        case Top::Vest:
            // The two panels leave a gap between about x = 0 and 0.12, where the shirt colour
            // shows through as the shirt under the vest.
            c.Fill(Intersect(shirtPart, Polygon({{-0.3f, 0.6f}, {-0.02f, 0.6f}, {0.0f, 0.1f}, {-0.3f, 0.1f}})), look.shirt2);
            c.Fill(Intersect(shirtPart, Polygon({{0.14f, 0.6f}, {0.4f, 0.6f}, {0.4f, 0.1f}, {0.12f, 0.1f}})), look.shirt2);
            DrawPart(c, Union({Polygon({{0.05f, 0.52f}, {-0.06f, 0.58f}, {-0.06f, 0.46f}}), Polygon({{0.05f, 0.52f}, {0.16f, 0.58f}, {0.16f, 0.46f}})}), Rgba::Hex("#111111"), ink.Flat());
            for (int i = 0; i < 2; ++i) c.Fill(Circle({0.06f, 0.36f - 0.1f * static_cast<float>(i)}, 0.02f), Rgba::Hex("#FBC02D"));
            break;
        case Top::Tunic: {
            DrawPart(c, Intersect(Grow(body, 0.0f), RoundBox({0.0f, 0.14f}, {0.5f, 0.04f})), Rgba::Hex("#4E342E"), ink.Flat());
            DrawPart(c, RoundBox({0.06f, 0.14f}, {0.055f, 0.05f}, 0.01f), look.shirt2, ink);
            std::vector<glm::vec2> zig;
            for (int i = 0; i <= 8; ++i) zig.push_back({-0.26f + 0.065f * static_cast<float>(i), i % 2 ? 0.04f : 0.0f});
            DrawLine(c, Intersect(Polyline(zig, 0.015f), body), ink, 0.6f);
            c.Fill(Intersect(shirtPart, RoundBox({0.05f, 0.55f}, {0.4f, 0.04f})), Rgba::Hex("#C62828"));
            break;
        }
        case Top::Sweater: {
            std::vector<glm::vec2> zig;
            for (int i = 0; i <= 10; ++i) zig.push_back({-0.3f + 0.06f * static_cast<float>(i), i % 2 ? 0.26f : 0.34f});
            c.Fill(Intersect(shirtPart, Polyline(zig, 0.045f)), look.shirt2);
            c.Fill(Intersect(shirtPart, Star({0.06f, 0.46f}, 0.055f, 0.025f, 5)), look.shirt2);
            break;
        }
        case Top::Hockey:
            for (float y : {0.15f, 0.4f}) c.Fill(Intersect(shirtPart, RoundBox({0.0f, y}, {0.5f, 0.045f})), look.shirt2);
            c.Fill(Intersect(shirtPart, Polygon({{-0.04f, 0.57f}, {0.14f, 0.57f}, {0.05f, 0.47f}})), Rgba::Hex("#F5F5F5"));
            break;
        case Top::Leaves:
            for (float x : {-0.1f, 0.05f, 0.2f}) c.Fill(Intersect(shirtPart, Capsule({x, 0.5f}, {x, 0.1f}, 0.012f)), look.shirt.Darker(0.25f));
            for (int i = 0; i < 4; ++i) {
                const float x = -0.2f + 0.13f * static_cast<float>(i);
                // The leaves at the neck turn 20 degrees one way and then the other, each about
                // its own centre so that the spacing of 0.13 is kept.
                DrawPart(c, Turned(Ellipse({x, 0.55f}, {0.08f, 0.045f}), {x, 0.55f}, i % 2 ? 20.0f : -20.0f), look.shirt2, ink);
            }
            break;
        case Top::Dress:
            DrawPart(c, Union({Turned(Ellipse({-0.04f, 0.56f}, {0.1f, 0.05f}), {-0.04f, 0.56f}, 15.0f),
                               Turned(Ellipse({0.14f, 0.56f}, {0.1f, 0.05f}), {0.14f, 0.56f}, -15.0f)}),
                     look.shirt2.Lighter(0.5f), ink);
            c.Fill(Intersect(skirtShape, RoundBox({0.0f, -0.14f}, {0.5f, 0.025f})), look.shirt2.Lighter(0.3f));
            break;
    }
    if (look.title == "Football kit" && girl) {
        // The girl's kit has shorts under the shirt, not a skirt: nothing to add.
    }
    DrawShading(c, whole, ink);
    return c;
}

// The arm lies along +x with the shoulder at the origin. Bandages and bones are painted over the
// sleeve but before the shading, which then covers them too.
Canvas DrawArm(const CharacterLook& look) {
    Canvas c = Part({{-0.14f, -0.14f}, {0.44f, 0.14f}});
    const Ink& ink = LineInk();
    // The rounded end adds its radius of 0.075 to the straight part, so the arm ends 0.035 beyond
    // kArmLength.
    const Shape arm = Capsule({0.0f, 0.0f}, {kArmLength - 0.04f, 0.0f}, 0.075f);
    const bool shortSleeve = look.top == Top::Tee || look.top == Top::Star || look.top == Top::Jersey || look.top == Top::Dress;
    // The flipper replaces the whole arm and returns at once, so sleeve details, bandages and
    // bones don't apply to it.
    if (look.top == Top::Belly && look.title == "Penguin") {
        DrawPart(c, Tapered({0.0f, 0.0f}, 0.095f, {kArmLength - 0.02f, 0.0f}, 0.06f), look.sleeve, ink);
        return c;
    }
    DrawOutline(c, arm, ink);
    if (shortSleeve) {
        c.Fill(arm, look.tone);
        // The sleeve ends at x = 0.15, where the hem line is drawn. The arm is grown by 0.01 so
        // that the cloth looks slightly thicker than the skin.
        c.Fill(Intersect(Grow(arm, 0.01f), RoundBox({0.0f, 0.0f}, {0.15f, 0.2f})), look.sleeve);
        DrawLine(c, Intersect(Grow(arm, 0.005f), RoundBox({0.15f, 0.0f}, {0.012f, 0.2f})), ink, 0.7f);
    } else {
        c.Fill(arm, look.sleeve);
        // The three stripes use colours 0, 2 and 4 of the six: red, yellow and blue. A fourth
        // stripe would ask for index 6, past the end of the list.
        if (look.top == Top::Rainbow)
            for (int i = 0; i < 3; ++i)
                c.Fill(Intersect(arm, RoundBox({0.06f + 0.1f * static_cast<float>(i), 0.0f}, {0.025f, 0.2f})), RainbowColours()[static_cast<std::size_t>(i * 2)]);
        if (look.top == Top::Suit && look.title == "Santa") c.Fill(Intersect(Grow(arm, 0.01f), RoundBox({kArmLength - 0.06f, 0.0f}, {0.04f, 0.2f})), look.shirt2);
        if (look.top == Top::Hockey) c.Fill(Intersect(arm, RoundBox({0.18f, 0.0f}, {0.035f, 0.2f})), look.shirt2);
        if (look.top == Top::Sweater) c.Fill(Intersect(arm, RoundBox({kArmLength - 0.07f, 0.0f}, {0.03f, 0.2f})), look.shirt2);
    }
    if (look.bandagedLimbs)
        for (int i = 0; i < 4; ++i) {
            const float x = 0.02f + 0.08f * static_cast<float>(i);
            c.Fill(Intersect(arm, Capsule({x, -0.1f}, {x + 0.05f, 0.1f}, 0.008f)), look.shirt2);
        }
    // A shaft with two knobs at each end forms a bone, painted on top of the clothing.
    if (look.bonyLimbs) {
        const Shape bone = Union({Capsule({0.04f, 0.0f}, {kArmLength - 0.08f, 0.0f}, 0.018f), Circle({0.03f, 0.02f}, 0.025f), Circle({0.03f, -0.02f}, 0.025f),
                                  Circle({kArmLength - 0.07f, 0.02f}, 0.025f), Circle({kArmLength - 0.07f, -0.02f}, 0.025f)});
        c.Fill(bone, look.shirt2);
    }
    DrawShading(c, arm, ink);
    return c;
}

Canvas DrawHand(const CharacterLook& look) {
    Canvas c = Part({{-0.13f, -0.13f}, {0.14f, 0.13f}});
    const Ink& ink = LineInk();
    // Palm and thumb are joined before drawing, so no line separates them.
    const Shape hand = Union({Circle({0.02f, 0.0f}, 0.078f), Circle({0.0f, 0.065f}, 0.032f)});
    DrawPart(c, hand, look.hand, ink);
    if (look.bandagedLimbs) c.Fill(Intersect(hand, Capsule({-0.05f, -0.06f}, {0.08f, 0.06f}, 0.008f)), look.shirt2);
    return c;
}

// The leg lies along +x from the hip at the origin, with the toes towards +y. A clockwise quarter
// turn makes it hang down with the toes pointing forwards.
Canvas DrawLeg(const CharacterLook& look) {
    Canvas c = Part({{-0.14f, -0.14f}, {kLegLength + 0.2f, 0.26f}});
    const Ink& ink = LineInk();
    const Shape leg = Capsule({0.0f, 0.0f}, {kLegLength, 0.0f}, 0.088f);
    const Shape shoe = Union({Ellipse({kLegLength + 0.045f, 0.05f}, {0.07f, 0.15f}), RoundBox({kLegLength + 0.08f, 0.04f}, {0.03f, 0.15f}, 0.03f)});
    // One outline goes round leg and shoe, but they are filled and shaded one after the other. The
    // shoe comes second so that it covers the end of the leg, including socks and trim.
    DrawOutline(c, Union({leg, shoe}), ink);
    const bool bare = look.bareLegs;
    c.Fill(leg, bare ? look.tone : look.trousers);
    // Shorts reach x = 0.2 and are grown by 0.012 so that they stand out from the leg.
    if (look.bottom == Bottom::Shorts) c.Fill(Intersect(Grow(leg, 0.012f), RoundBox({0.0f, 0.0f}, {0.2f, 0.3f})), look.trousers);
    if (look.bottom == Bottom::Shorts && look.title == "Football kit") {
        // Long socks.
        c.Fill(Intersect(leg, RoundBox({kLegLength, 0.0f}, {0.16f, 0.3f})), look.trousers2);
        // The stripe spans 0.16 to 0.12 before the ankle, exactly the top of the sock, which
        // begins 0.16 before it. It must follow the sock fill or it would be hidden.
        c.Fill(Intersect(leg, RoundBox({kLegLength - 0.14f, 0.0f}, {0.02f, 0.3f})), look.trousers);
    } else if (bare) {
        // Other bare legs get short white socks, 0.07 high above the ankle and partly covered by
        // the shoe later.
        c.Fill(Intersect(leg, RoundBox({kLegLength, 0.0f}, {0.07f, 0.3f})), Rgba::Hex("#FFFFFF"));
    }
    if (look.bottom == Bottom::Tights)
        for (int i = 0; i < 4; ++i) c.Fill(Intersect(leg, RoundBox({0.06f + 0.1f * static_cast<float>(i), 0.0f}, {0.025f, 0.3f})), look.trousers2);
    if (look.bandagedLimbs)
        for (int i = 0; i < 5; ++i) {
            const float x = 0.0f + 0.08f * static_cast<float>(i);
            c.Fill(Intersect(leg, Capsule({x, -0.1f}, {x + 0.05f, 0.1f}, 0.008f)), look.trousers2);
        }
    if (look.bonyLimbs) {
        const Shape bone = Union({Capsule({0.06f, 0.0f}, {kLegLength - 0.06f, 0.0f}, 0.02f), Circle({0.05f, 0.022f}, 0.027f), Circle({0.05f, -0.022f}, 0.027f),
                                  Circle({kLegLength - 0.05f, 0.022f}, 0.027f), Circle({kLegLength - 0.05f, -0.022f}, 0.027f)});
        c.Fill(bone, look.shirt2);
    }
    // The trim begins 0.06 before the ankle and the shoe about 0.025 before it, so a narrow cuff
    // stays visible once the shoe is painted.
    if (look.top == Top::Suit && look.title == "Santa" && !bare)
        c.Fill(Intersect(leg, RoundBox({kLegLength - 0.02f, 0.0f}, {0.04f, 0.3f})), look.trousers2);
    DrawShading(c, leg, ink);
    c.Fill(shoe, look.shoes);
    // Darkens the far edge of the shoe, from 0.09 beyond the ankle, as the sole. The shoe is grown
    // by 0.01 so that the sole sticks out a little.
    c.Fill(Intersect(Grow(shoe, 0.01f), RoundBox({kLegLength + 0.105f, 0.04f}, {0.015f, 0.3f})), look.shoes.Darker(0.35f));
    if (look.title == "Elf") c.Fill(Circle({kLegLength + 0.01f, 0.21f}, 0.03f), Rgba::Hex("#FBC02D"));
    DrawShading(c, shoe, ink);
    return c;
}

// Draws the piece worn behind the body. A look with neither cape nor tail gets a blank canvas.
Canvas DrawBack(const CharacterLook& look) {
    Canvas c = Part({{-0.75f, -0.62f}, {0.5f, 1.15f}});
    const Ink& ink = LineInk();
    if (look.back == Back::Cape) {
        const Shape cape = Grow(Polygon({{-0.22f, 0.56f}, {0.2f, 0.56f}, {0.3f, -0.5f}, {-0.56f, -0.5f}}), 0.04f);
        DrawPart(c, cape, look.backColor, ink);
        // A strip along the front side of the cape shows the lining colour, clipped so that it
        // can't pass the cape's edge.
        c.Fill(Intersect(cape, Polygon({{0.12f, 0.56f}, {0.3f, 0.56f}, {0.36f, -0.55f}, {0.14f, -0.55f}})), look.backColor2);
        const Shape collar = Grow(Polygon({{-0.3f, 0.5f}, {-0.48f, 1.0f}, {-0.1f, 0.7f}, {0.12f, 0.7f}, {0.34f, 0.98f}, {0.28f, 0.5f}}), 0.02f);
        // The collar covers the top of the cape, and its two points rise to about y = 1.0 on
        // either side of the head.
        DrawPart(c, collar, look.backColor, ink);
        // The collar is shrunk by 0.045 so that a border of the outer colour remains round the
        // lining, and the box limits the lining to y = 0.5 and above.
        c.Fill(Intersect(Grow(collar, -0.045f), RoundBox({0.0f, 0.8f}, {0.6f, 0.3f})), look.backColor2);
    } else if (look.back == Back::Tail) {
        // The round tip is joined to the curve so that the outline runs unbroken; the smaller
        // circle in the second colour then sits inside the tip.
        const Shape tail = Union({Curve({-0.12f, 0.04f}, {-0.55f, 0.0f}, {-0.5f, 0.42f}, 0.15f), Circle({-0.5f, 0.42f}, 0.085f)});
        DrawPart(c, tail, look.backColor, ink);
        c.Fill(Circle({-0.5f, 0.44f}, 0.07f), look.backColor2);
    }
    return c;
}

}  // namespace brimlo::art
