/*
 * Draws the swappable parts of a character's face, along with the tears, thought bubble, icons and
 * held things that go with it, each on its own small canvas. Eyes and brows share one box in the
 * head's space and mouths share another, so pictures of a kind replace each other without
 * shifting. The list makers wrap this in a small local helper that makes the canvas, runs a
 * drawing lambda and files the result under its name. Most features are built in layers: outline
 * first, then the fill over its inner part, then details clipped to the shape.
 */
#include "CharacterFace.h"

#include "CharacterBody.h"
#include "Ink.h"

namespace brimlo::art {
namespace {

using namespace body;

const Ink& FaceInk() {
    // Built on the first call and shared from then on, so every feature gets the same line: 0.022
    // units, about 2.8 pixels.
    static const Ink ink = [] {
        Ink i;
        i.width = 0.022f;
        i.rim = 0.03f;
        i.shade = 0.0f;
        i.light = 0.0f;
        return i;
    }();
    return ink;
}

// 0.62 by 0.4 units, which rounds up to 80 by 52 pixels. Eyes and brows both use it and so lie
// over each other pixel for pixel. A feature moved past the box is cut off.
Canvas FacePart() { return Canvas::Covering({{-0.12f, 0.3f}, {0.5f, 0.7f}}, kPixelsPerUnit); }
// Placed round kMouth at (0.22, 0.25), with room below for the open mouths.
Canvas MouthPart() { return Canvas::Covering({{0.02f, 0.1f}, {0.42f, 0.38f}}, kPixelsPerUnit); }

const Rgba kPupil = Rgba::Hex("#2E2142");
const Rgba kMouthRed = Rgba::Hex("#8E2A3B");
const Rgba kTongue = Rgba::Hex("#F47C8A");
const Rgba kTear = Rgba::Hex("#6EC6FF");

void Eye(Canvas& c, glm::vec2 at, glm::vec2 radii, float pupil, glm::vec2 look, float lid = 0.0f, float lidSlant = 0.0f) {
    const Shape white = Ellipse(at, radii);
    // The outline goes under the white, which then hides whatever ink falls inside the eye.
    DrawOutline(c, white, FaceInk());
    c.Fill(white, Rgba::Hex("#FFFFFF"));
    // Clipped to the white because a sideways look can push the pupil out: in "eyes_focus" 0.026 +
    // 0.05 = 0.076 exceeds the eye's half-width of 0.07.
    c.Fill(Intersect(white, Circle(at + look, pupil)), kPupil);
    // The glint follows the pupil, up and to the left of its centre, so the light seems to come
    // from one side wherever the eye looks.
    c.Fill(Circle(at + look + glm::vec2(-pupil * 0.3f, pupil * 0.45f), pupil * 0.38f), Rgba::Hex("#FFFFFF"));
    // Zero, the default, means no lid at all. At 0.5 the factor 1 - 2 * lid is 0, so the lid's
    // lower edge crosses the middle of the eye; at 0.34 it stays 0.029 above the middle of a 0.09
    // eye. The box is centred 0.3 above that edge because 0.3 is its half-height.
    if (lid > 0.0f) {
        // An eyelid from the top down to `lid` of the eye's height, tilted by `lidSlant`.
        const Shape cover = Intersect(Grow(white, 0.02f), Turned(RoundBox({at.x, at.y + radii.y * (1.0f - 2.0f * lid) + 0.3f}, {0.3f, 0.3f}), at, lidSlant));
        // The cover is grown beyond the white so that it also hides ink along the top of the eye.
        c.Fill(cover, Rgba::Hex("#F2B48C"));
        // Inks the lid's lower edge, turned by the same slant about the same point so that it
        // stays on that edge.
        DrawLine(c, Intersect(Grow(white, 0.01f), Turned(RoundBox({at.x, at.y + radii.y * (1.0f - 2.0f * lid)}, {0.3f, 0.012f}), at, lidSlant)), FaceInk());
    }
}

}  // namespace

std::vector<NamedPicture> DrawEyes() {
    std::vector<NamedPicture> out;
    const glm::vec2 r{0.07f, 0.09f};
    // Runs the same lambda for both eyes on one canvas. A lambda that must differ between them
    // tests e.x < 0.2, which holds for the back eye at 0.1 and not for the front one at 0.32;
    // moving the eyes across that value would break the mirroring.
    auto both = [&](const std::string& name, auto&& draw) {
        Canvas c = FacePart();
        draw(c, kEyeBack);
        draw(c, kEyeFront);
        out.push_back({name, std::move(c)});
    };
    both("eyes", [&](Canvas& c, glm::vec2 e) { Eye(c, e, r, 0.05f, {0.018f, -0.004f}); });
    // A larger white with a smaller pupil, 0.032 against 0.05, gives the stare.
    both("eyes_wide", [&](Canvas& c, glm::vec2 e) { Eye(c, e + glm::vec2(0.0f, 0.01f), r * 1.2f, 0.032f, {0.01f, 0.0f}); });
    both("eyes_up", [&](Canvas& c, glm::vec2 e) { Eye(c, e, r * 1.05f, 0.05f, {0.022f, 0.03f}); });
    // The lid slants by opposite angles on the two eyes, which keeps the expression symmetric
    // about the nose.
    both("eyes_sad", [&](Canvas& c, glm::vec2 e) { Eye(c, e, r, 0.048f, {0.01f, -0.028f}, 0.34f, e.x < 0.2f ? -18.0f : 18.0f); });
    both("eyes_bored", [&](Canvas& c, glm::vec2 e) { Eye(c, e, r, 0.048f, {0.02f, -0.022f}, 0.5f, 0.0f); });
    both("eyes_focus", [&](Canvas& c, glm::vec2 e) { Eye(c, e, r, 0.05f, {0.026f, 0.0f}, 0.3f, e.x < 0.2f ? 14.0f : -14.0f); });
    // The lower part of a circle, so a closed eye sags; the happy eye below uses the upper part
    // and arches instead.
    both("eyes_blink", [&](Canvas& c, glm::vec2 e) { c.Fill(Arc(e + glm::vec2(0.0f, 0.04f), 0.07f, 200.0f, 340.0f, 0.026f), kPupil); });
    both("eyes_happy", [&](Canvas& c, glm::vec2 e) { c.Fill(Arc(e + glm::vec2(0.0f, -0.04f), 0.065f, 20.0f, 160.0f, 0.03f), kPupil); });
    both("eyes_shut", [&](Canvas& c, glm::vec2 e) {
        // Squeezed tight: > <.
        const float s = e.x < 0.2f ? 1.0f : -1.0f;
        // The sign s mirrors the stroke, so both points aim at the nose.
        c.Fill(Polyline({e + glm::vec2(-0.06f * s, 0.05f), e + glm::vec2(0.05f * s, 0.0f), e + glm::vec2(-0.06f * s, -0.05f)}, 0.028f), kPupil);
    });
    both("eyes_dizzy", [&](Canvas& c, glm::vec2 e) {
        std::vector<glm::vec2> spiral;
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) / 40.0f;
            // The angle runs to 12 radians, nearly two turns, while the radius grows from 0.012 to
            // 0.072.
            const float a = t * 12.0f;
            spiral.push_back(e + (0.012f + 0.06f * t) * glm::vec2(std::cos(a), std::sin(a)));
        }
        c.Fill(Ellipse(e, r), Rgba::Hex("#FFFFFF"));
        DrawOutline(c, Ellipse(e, r), FaceInk());
        // White again after the outline, so that only the ink outside the eye remains; the spiral
        // has to come after it.
        c.Fill(Ellipse(e, r), Rgba::Hex("#FFFFFF"));
        c.Fill(Polyline(spiral, 0.018f), kPupil);
    });
    return out;
}

std::vector<NamedPicture> DrawBrows() {
    std::vector<NamedPicture> out;
    auto brows = [&](const std::string& name, float lift, float tilt) {
        Canvas c = FacePart();
        for (glm::vec2 e : {kEyeBack, kEyeFront}) {
            // Positive tilt raises the inner ends (sad), negative lowers them (cross).
            const float inner = e.x < 0.2f ? 1.0f : -1.0f;
            // 0.135 above the eye's centre, which clears the top of a normal eye by 0.045.
            const glm::vec2 at = e + glm::vec2(0.0f, 0.135f + lift);
            // With tilt 1.1 the back brow's left end goes to -0.043 and its right end to 0.023, so
            // the end by the nose is the higher one. The front brow gets the same two heights
            // swapped.
            const glm::vec2 a = at + glm::vec2(-0.055f, -0.01f - 0.03f * tilt * inner);
            const glm::vec2 b = at + glm::vec2(0.055f, -0.01f + 0.03f * tilt * inner);
            // The middle point is lifted by 0.02, so even a level brow has a slight arch.
            c.Fill(Curve(a, at + glm::vec2(0.0f, 0.02f), b, 0.028f), kPupil);
        }
        out.push_back({name, std::move(c)});
    };
    brows("brows", 0.0f, 0.0f);
    brows("brows_up", 0.05f, 0.2f);
    brows("brows_sad", 0.02f, 1.1f);
    brows("brows_cross", -0.02f, -1.1f);
    return out;
}

std::vector<NamedPicture> DrawMouths() {
    std::vector<NamedPicture> out;
    const glm::vec2 m = kMouth;
    // Like the eye helper, but with a single drawing, since there is one mouth.
    auto mouth = [&](const std::string& name, auto&& draw) {
        Canvas c = MouthPart();
        draw(c);
        out.push_back({name, std::move(c)});
    };
    // The circle's centre is above the mouth and only its lower part is drawn. The frown does the
    // reverse, with its centre below.
    mouth("mouth_smile", [&](Canvas& c) { c.Fill(Arc(m + glm::vec2(0.0f, 0.06f), 0.08f, 205.0f, 335.0f, 0.026f), kPupil); });
    mouth("mouth_grin", [&](Canvas& c) {
        // The box's top edge, 0.03 above the mouth point, cuts the circle flat and leaves a bowl
        // open below.
        const Shape open = Intersect(Circle(m + glm::vec2(0.0f, 0.035f), 0.1f), RoundBox(m + glm::vec2(0.0f, -0.07f), {0.2f, 0.1f}));
        DrawOutline(c, open, FaceInk());
        c.Fill(open, kMouthRed);
        c.Fill(Intersect(open, Circle(m + glm::vec2(0.01f, -0.08f), 0.06f)), kTongue);
        // The strip of teeth spans 0.013 to 0.037, and the clip trims it at the flat lip, at 0.03.
        c.Fill(Intersect(open, RoundBox(m + glm::vec2(0.0f, 0.025f), {0.2f, 0.012f})), Rgba::Hex("#FFFFFF"));
    });
    mouth("mouth_frown", [&](Canvas& c) { c.Fill(Arc(m + glm::vec2(0.0f, -0.07f), 0.075f, 35.0f, 145.0f, 0.026f), kPupil); });
    mouth("mouth_o", [&](Canvas& c) {
        const Shape o = Ellipse(m + glm::vec2(0.0f, -0.01f), {0.04f, 0.05f});
        DrawOutline(c, o, FaceInk());
        c.Fill(o, kMouthRed);
    });
    mouth("mouth_flat", [&](Canvas& c) { c.Fill(Capsule(m + glm::vec2(-0.05f, 0.0f), m + glm::vec2(0.05f, -0.008f), 0.014f), kPupil); });
    mouth("mouth_wail", [&](Canvas& c) {
        // Growing the four-cornered shape by 0.025 rounds its corners as well as enlarging it, so
        // the points given are smaller than the mouth seen.
        const Shape open = Grow(Polygon({m + glm::vec2(-0.06f, 0.02f), m + glm::vec2(0.06f, 0.02f), m + glm::vec2(0.09f, -0.08f), m + glm::vec2(-0.09f, -0.08f)}), 0.025f);
        DrawOutline(c, open, FaceInk());
        c.Fill(open, kMouthRed);
        c.Fill(Intersect(open, Ellipse(m + glm::vec2(0.0f, -0.1f), {0.07f, 0.04f})), kTongue);
    });
    mouth("mouth_teeth", [&](Canvas& c) {
        const Shape open = RoundBox(m + glm::vec2(0.0f, -0.01f), {0.085f, 0.035f}, 0.03f);
        DrawOutline(c, open, FaceInk());
        c.Fill(open, Rgba::Hex("#FFFFFF"));
        c.Fill(Intersect(open, RoundBox(m + glm::vec2(0.0f, -0.01f), {0.2f, 0.006f})), Rgba::Hex("#9E9E9E"));
        // Three upright gaps and the level one above make two rows of four teeth. They are longer
        // than the mouth is tall and rely on the clip.
        for (float x : {-0.04f, 0.0f, 0.04f}) c.Fill(Intersect(open, RoundBox(m + glm::vec2(x, -0.01f), {0.005f, 0.1f})), Rgba::Hex("#9E9E9E"));
    });
    mouth("mouth_tongue", [&](Canvas& c) {
        c.Fill(Capsule(m + glm::vec2(-0.05f, 0.005f), m + glm::vec2(0.05f, -0.005f), 0.013f), kPupil);
        // Drawn after the mouth line so that it covers the line's right end and seems to hang out
        // over it.
        const Shape tongue = Ellipse(m + glm::vec2(0.05f, -0.03f), {0.03f, 0.035f});
        DrawOutline(c, tongue, FaceInk());
        c.Fill(tongue, kTongue);
    });
    return out;
}

std::vector<NamedPicture> DrawFaceFx() {
    std::vector<NamedPicture> out;
    const Ink ink = FaceInk();
    // Takes a box for each picture, because these effects reach well beyond the shared face box,
    // down the cheeks or beside the head.
    auto fx = [&](const std::string& name, Box2 box, auto&& draw) {
        Canvas c = Canvas::Covering(box, kPixelsPerUnit);
        draw(c);
        out.push_back({name, std::move(c)});
    };
    auto drop = [&](Canvas& c, glm::vec2 at, float size) {
        // A circle with a triangle on top whose tip is 2.2 sizes above the centre, the joint
        // smoothed by a fifth of the size. A drop of 0.03 has its tip 0.066 up, so boxes need more
        // room above than below.
        const Shape d = SmoothUnion(Circle(at, size), Polygon({at + glm::vec2(-size * 0.8f, size * 0.4f), at + glm::vec2(0.0f, size * 2.2f), at + glm::vec2(size * 0.8f, size * 0.4f)}), size * 0.2f);
        DrawOutline(c, d, ink);
        c.Fill(d, kTear);
        c.Fill(Circle(at + glm::vec2(-size * 0.35f, size * 0.3f), size * 0.3f), Rgba{1, 1, 1, 0.8f});
    };
    fx("tears", {{-0.1f, 0.2f}, {0.5f, 0.5f}}, [&](Canvas& c) {
        drop(c, kEyeBack + glm::vec2(-0.03f, -0.12f), 0.03f);
        drop(c, kEyeFront + glm::vec2(0.04f, -0.13f), 0.032f);
    });
    // Two frames in the same box, so they can alternate without a jump.
    for (int frame = 0; frame < 2; ++frame)
        fx(frame == 0 ? "tears_stream_a" : "tears_stream_b", {{-0.2f, -0.25f}, {0.6f, 0.5f}}, [&](Canvas& c) {
            for (glm::vec2 e : {kEyeBack, kEyeFront}) {
                const float s = e.x < 0.2f ? -1.0f : 1.0f;
                // The foot of the stream sways one way in the first frame and the other in the
                // second, while its top stays fixed at the eye.
                const float wob = frame == 0 ? 0.02f : -0.02f;
                const Shape stream = Tapered(e + glm::vec2(0.02f * s, -0.06f), 0.03f, e + glm::vec2(0.06f * s + wob, -0.5f), 0.05f);
                DrawOutline(c, stream, ink);
                c.Fill(stream, kTear);
                c.Fill(Tapered(e + glm::vec2(0.01f * s, -0.08f), 0.008f, e + glm::vec2(0.04f * s + wob, -0.45f), 0.012f), Rgba{1, 1, 1, 0.7f});
                // The loose drop sways against the stream and moves from 0.58 to 0.52 below the
                // eye in the second frame.
                drop(c, e + glm::vec2(0.08f * s - wob, -0.58f + 0.06f * static_cast<float>(frame)), 0.026f);
            }
        });
    fx("sweat", {{-0.35f, 0.55f}, {0.0f, 0.95f}}, [&](Canvas& c) { drop(c, {-0.2f, 0.68f}, 0.045f); });
    fx("blush", {{-0.12f, 0.18f}, {0.5f, 0.42f}}, [&](Canvas& c) {
        for (glm::vec2 at : {glm::vec2(0.0f, 0.31f), glm::vec2(0.37f, 0.31f)}) {
            // Translucent, so the colour underneath shows through; the three slanted strokes go
            // over it.
            c.Fill(Ellipse(at, {0.075f, 0.045f}), Rgba::Hex("#FF5A6E").WithAlpha(0.55f));
            for (int i = 0; i < 3; ++i)
                c.Fill(Capsule(at + glm::vec2(-0.035f + 0.03f * static_cast<float>(i), -0.02f), at + glm::vec2(-0.02f + 0.03f * static_cast<float>(i), 0.02f), 0.007f),
                       Rgba::Hex("#E53950").WithAlpha(0.8f));
        }
    });
    fx("anger", {{-0.4f, 0.6f}, {-0.05f, 0.95f}}, [&](Canvas& c) {
        const glm::vec2 at{-0.22f, 0.78f};
        for (int i = 0; i < 4; ++i) {
            const float a = 45.0f + 90.0f * static_cast<float>(i);
            const glm::vec2 d = glm::vec2(std::cos(a * 0.0174533f), std::sin(a * 0.0174533f));
            // The four marks point along the diagonals. The middle point is pushed sideways by d
            // turned a quarter turn, so all of them bend the same way round.
            const Shape mark = Curve(at + d * 0.03f, at + d * 0.1f + glm::vec2(-d.y, d.x) * 0.03f, at + d * 0.13f, 0.03f);
            DrawOutline(c, mark, ink.Scaled(0.7f));
            c.Fill(mark, Rgba::Hex("#E53935"));
        }
    });
    return out;
}

Canvas DrawDizzyStars() {
    Canvas c = Canvas::Covering({{-0.45f, -0.18f}, {0.45f, 0.18f}}, kPixelsPerUnit);
    const Ink ink = FaceInk();
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0944f * static_cast<float>(i);
        // Three stars a third of a turn apart on a flattened ring, which makes it look seen from
        // the side. They sit at (0.33, 0) and about (-0.165, 0.087) and (-0.165, -0.087).
        const glm::vec2 at{0.33f * std::cos(a), 0.1f * std::sin(a)};
        const Shape s = Star(at, 0.085f, 0.038f, 5);
        DrawOutline(c, s, ink);
        c.Fill(s, Rgba::Hex("#FFD54F"));
    }
    return c;
}

Canvas DrawBubble() {
    Canvas c = Canvas::Covering({{-0.42f, -0.46f}, {0.42f, 0.38f}}, kPixelsPerUnit);
    Ink ink;
    ink.width = 0.03f;
    ink.shade = 0.1f;
    // The tail's two base corners lie inside the circle and only its tip sticks out. The union
    // comes before drawing, so no outline runs across the joint.
    const Shape bubble = Union({Circle({0.0f, 0.0f}, 0.34f), Polygon({{-0.2f, -0.2f}, {-0.34f, -0.42f}, {0.0f, -0.3f}})});
    DrawPart(c, bubble, Rgba::Hex("#FFFFFF"), ink);
    return c;
}

std::vector<NamedPicture> DrawBubbleIcons() {
    std::vector<NamedPicture> out;
    Ink ink;
    ink.width = 0.022f;
    ink.rim = 0.03f;
    auto icon = [&](const std::string& name, auto&& draw) {
        // Centred on (0, 0) like the bubble's circle. The half-width of 0.28 is less than that
        // circle's radius of 0.34, which leaves a white border.
        Canvas c = Canvas::Covering({{-0.28f, -0.28f}, {0.28f, 0.28f}}, kPixelsPerUnit);
        draw(c);
        out.push_back({name, std::move(c)});
    };
    icon("icon_paper", [&](Canvas& c) {
        // A paper roll end on, with its sheet hanging.
        DrawPart(c, RoundBox({0.05f, -0.1f}, {0.09f, 0.13f}, 0.03f), Rgba::Hex("#FFFFFF"), ink);
        // The roll goes over the sheet drawn before it, hiding the sheet's upper end so that it
        // seems to hang from behind.
        DrawPart(c, Circle({-0.02f, 0.04f}, 0.17f), Rgba::Hex("#FFFFFF"), ink);
        DrawPart(c, Circle({-0.02f, 0.04f}, 0.065f), Rgba::Hex("#D7B98E"), ink);
        c.Fill(Circle({-0.02f, 0.04f}, 0.03f), Rgba::Hex("#8D6E63"));
    });
    icon("icon_heart", [&](Canvas& c) {
        const Shape h = Heart({0.0f, 0.0f}, 0.4f);
        DrawPart(c, h, Rgba::Hex("#F44366"), ink);
    });
    icon("icon_dots", [&](Canvas& c) {
        for (int i = 0; i < 3; ++i) c.Fill(Circle({-0.14f + 0.14f * static_cast<float>(i), 0.0f}, 0.045f), Rgba::Hex("#5C5470"));
    });
    icon("icon_angry", [&](Canvas& c) {
        for (int i = 0; i < 4; ++i) {
            // The anger mark again, but in radians: 0.7854 is 45 degrees and 1.5708 is 90. It
            // reaches 0.2 from the centre instead of 0.13, so that it reads at icon size.
            const float a = 0.7854f + 1.5708f * static_cast<float>(i);
            const glm::vec2 d{std::cos(a), std::sin(a)};
            const Shape mark = Curve(d * 0.05f, d * 0.15f + glm::vec2(-d.y, d.x) * 0.05f, d * 0.2f, 0.05f);
            DrawOutline(c, mark, ink);
            c.Fill(mark, Rgba::Hex("#E53935"));
        }
    });
    return out;
}

Canvas DrawHeldRoll() {
    Canvas c = Canvas::Covering({{-0.2f, -0.2f}, {0.2f, 0.2f}}, kPixelsPerUnit);
    Ink ink;
    ink.width = 0.025f;
    ink.rim = 0.04f;
    // The bright centre is moved up and to the left, so the roll looks round.
    DrawPart(c, Circle({0.0f, 0.0f}, 0.15f), Paint::Radial(Rgba::Hex("#FFFFFF"), {-0.05f, 0.05f}, Rgba::Hex("#DDE3EA"), 0.2f), ink);
    // A thin ring about midway between the core and the rim suggests wound paper.
    c.Fill(Arc({0.0f, 0.0f}, 0.105f, 0.0f, 360.0f, 0.01f), Rgba::Hex("#C9D1DB"));
    DrawPart(c, Circle({0.0f, 0.0f}, 0.055f), Rgba::Hex("#D7B98E"), ink.Flat());
    c.Fill(Circle({0.0f, 0.0f}, 0.026f), Rgba::Hex("#6D4C41"));
    return c;
}

Canvas DrawHeldBall() {
    Canvas c = Canvas::Covering({{-0.2f, -0.2f}, {0.2f, 0.2f}}, kPixelsPerUnit);
    Ink ink;
    ink.width = 0.025f;
    ink.rim = 0.04f;
    const Shape ball = Circle({0.0f, 0.0f}, 0.16f);
    DrawOutline(c, ball, ink);
    c.Fill(ball, Rgba::Hex("#FFFFFF"));
    c.Fill(Intersect(ball, Star({0.0f, 0.0f}, 0.07f, 0.06f, 5)), Rgba::Hex("#2E2142"));
    for (int i = 0; i < 5; ++i) {
        // Starts at the top, 90 degrees, and steps by 72, a fifth of a turn.
        const float a = 1.5708f + 1.2566f * static_cast<float>(i);
        // The patches are centred outside the ball, at 0.19 against its radius of 0.16. With a
        // radius of 0.07 only the part from 0.12 outwards shows, cut off by the ball's edge.
        c.Fill(Intersect(ball, Circle({0.19f * std::cos(a), 0.19f * std::sin(a)}, 0.07f)), Rgba::Hex("#2E2142"));
    }
    // Comes last so that the shading lies over the dark patches as well as the white.
    DrawShading(c, ball, ink);
    return c;
}

}  // namespace brimlo::art
