// The props: what is thrown (a paper roll, a football, a bee), the saw, the laser with its button,
// the pipe mouths, the moving plates of each theme and the goal. Sprites shown by a plain sprite
// renderer are drawn at the game's 100 pixels a unit, at the size their colliders have.
#include "ArtBook.h"
#include "Ink.h"
#include "Random.h"
#include "Themes.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace brimlo::art {
namespace {

constexpr float kSpritePpu = 100.0f;
// Parts of skeletons are drawn finer than plain sprites. SawBlade uses this scale too, so
// DrawProps resamples it for the saw's flat picture.
constexpr float kRigPpu = 128.0f;

Ink PropInk(float width = 0.035f) {
    Ink i;
    i.width = width;
    i.rim = 0.05f;
    return i;
}

// Exactly the pixels a sprite renderer shows at `units` world size.
Canvas SpriteCanvas(glm::vec2 units) {
    // Rounding guards against float products that land just below a whole number, where truncation
    // would lose a pixel. A plate of 1.6 by 0.3 units gives 160 by 30 pixels.
    const int w = static_cast<int>(std::lround(units.x * kSpritePpu)), h = static_cast<int>(std::lround(units.y * kSpritePpu));
    return Canvas::Sized(w, h, {-units * 0.5f, units * 0.5f});
}

// The roll end on, its loose sheet trailing behind (the sprite turns to face its flight, and its
// centre is the roll's, where the collider is).
Canvas Roll() {
    // The picture is symmetric about the origin although the sheet trails to the left only. The
    // empty right side is what keeps the roll's centre in the middle, so cropping it would shift
    // the sprite against its collider.
    Canvas c = Canvas::Sized(192, 96, {{-0.96f, -0.48f}, {0.96f, 0.48f}});
    const Ink ink = PropInk(0.04f);
    std::vector<glm::vec2> sheet;
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        // The wave is multiplied by t, so the sheet leaves the roll level and swings more towards
        // its loose end. It starts at (0, -0.34), inside the roll's radius of 0.44, where the roll
        // painted later hides the join.
        sheet.push_back({-t * 0.86f, -0.34f + 0.08f * std::sin(t * 7.0f) * t});
    }
    const Shape strip = Polyline(sheet, 0.2f);
    DrawPart(c, strip, Rgba::Hex("#F4F7FA"), ink);
    for (int i = 1; i < 5; ++i) {
        // Every fourth of the 21 points gives the tear lines at t = 0.2, 0.4, 0.6 and 0.8. They
        // are cut to the strip, so they cannot stick out past its edges.
        const glm::vec2 p = sheet[static_cast<std::size_t>(i * 4)];
        c.Fill(Intersect(strip, Capsule(p + glm::vec2(0.0f, -0.12f), p + glm::vec2(0.0f, 0.12f), 0.008f)), Rgba::Hex("#C9D1DB"));
    }
    const Shape roll = Circle({0.0f, 0.0f}, 0.44f);
    DrawPart(c, roll, Paint::Radial(Rgba::Hex("#FFFFFF"), {-0.12f, 0.12f}, Rgba::Hex("#D9E0E8"), 0.5f), ink);
    for (float r : {0.33f, 0.24f}) c.Fill(Arc({0.0f, 0.0f}, r, 0.0f, 360.0f, 0.012f), Rgba::Hex("#C9D1DB"));
    DrawPart(c, Circle({0.0f, 0.0f}, 0.17f), Rgba::Hex("#D7B98E"), ink.Flat());
    c.Fill(Circle({0.0f, 0.0f}, 0.09f), Rgba::Hex("#6D4C41"));
    return c;
}

Canvas Football() {
    Canvas c = Canvas::Sized(96, 96, {{-0.48f, -0.48f}, {0.48f, 0.48f}});
    const Ink ink = PropInk(0.04f);
    const Shape ball = Circle({0.0f, 0.0f}, 0.44f);
    // The outline, the fill and the shading are separate steps here, because the patches have to
    // go on between them: over the white and under the shading.
    DrawOutline(c, ball, ink);
    c.Fill(ball, Rgba::Hex("#FFFFFF"));
    const Rgba patch = Rgba::Hex("#2E2142");
    c.Fill(Intersect(ball, Star({0.0f, 0.0f}, 0.19f, 0.16f, 5)), patch);
    for (int i = 0; i < 5; ++i) {
        // Starts at 90 degrees and steps by 72, so one patch points straight up. Each is centred
        // at 0.5, beyond the ball's radius of 0.44, and the cut leaves only its inner part, as if
        // it wrapped round the edge. The seam runs from the middle patch out to it.
        const float a = std::numbers::pi_v<float> * (0.5f + 0.4f * static_cast<float>(i));
        const glm::vec2 d{std::cos(a), std::sin(a)};
        c.Fill(Intersect(ball, Circle(d * 0.5f, 0.17f)), patch);
        c.Fill(Intersect(ball, Capsule(d * 0.17f, d * 0.34f, 0.015f)), patch);
    }
    DrawShading(c, ball, ink);
    return c;
}

Canvas Bee() {
    // Flies towards +x: the sprite turns to its flight like the roll.
    Canvas c = Canvas::Sized(128, 96, {{-0.64f, -0.48f}, {0.64f, 0.48f}});
    const Ink ink = PropInk(0.04f);
    // The wings lean opposite ways about their roots at y = 0.1. They are painted before the body,
    // which then covers those roots.
    for (float dx : {-0.12f, 0.08f})
        DrawPart(c, Turned(Ellipse({dx, 0.28f}, {0.14f, 0.22f}), {dx, 0.1f}, dx < 0 ? 25.0f : -15.0f), Rgba::Hex("#E3F2FD").WithAlpha(0.85f), ink.Flat());
    const Shape body = Ellipse({-0.02f, -0.04f}, {0.4f, 0.28f});
    // Body and sting are outlined as one shape, so no ink line runs between them. The outlined
    // sting is slightly longer than the filled one.
    DrawOutline(c, Union({body, Polygon({{-0.38f, -0.06f}, {-0.58f, -0.1f}, {-0.38f, -0.16f}})}), ink);
    c.Fill(Polygon({{-0.38f, -0.06f}, {-0.56f, -0.1f}, {-0.38f, -0.16f}}), Rgba::Hex("#2E2142"));
    c.Fill(body, Rgba::Hex("#FFC928"));
    // The stripes are taller than the body and are cut to it, so their ends follow its curve.
    for (float x : {-0.22f, 0.0f}) c.Fill(Intersect(body, RoundBox({x, 0.0f}, {0.065f, 0.4f})), Rgba::Hex("#2E2142"));
    DrawShading(c, body, ink);
    c.Fill(Circle({0.24f, 0.04f}, 0.07f), Rgba::Hex("#FFFFFF"));
    c.Fill(Circle({0.26f, 0.04f}, 0.04f), Rgba::Hex("#2E2142"));
    c.Fill(Arc({0.28f, -0.1f}, 0.05f, 200.0f, 340.0f, 0.02f), Rgba::Hex("#2E2142"));
    for (float dx : {0.18f, 0.28f}) c.Fill(Curve({dx, 0.2f}, {dx + 0.06f, 0.34f}, {dx + 0.1f, 0.36f}, 0.02f), Rgba::Hex("#2E2142"));
    return c;
}

Canvas SawBlade() {
    Canvas c = Canvas::Covering({{-0.52f, -0.52f}, {0.52f, 0.52f}}, kRigPpu);
    const Ink ink = PropInk(0.035f);
    std::vector<glm::vec2> teeth;
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        // Each tooth adds a root at radius 0.36 and a tip at 0.48, and the tip comes 70% of the
        // way to the next root. With 14 teeth a step is about 25.7 degrees, 18 of them rising and
        // 7.7 falling, which gives the teeth their slant.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float b = a + 2.0f * std::numbers::pi_v<float> / static_cast<float>(n) * 0.7f;
        teeth.push_back(0.36f * glm::vec2(std::cos(a), std::sin(a)));
        teeth.push_back(0.48f * glm::vec2(std::cos(b), std::sin(b)));
    }
    const Shape blade = Polygon(teeth);
    DrawPart(c, blade, Paint::Radial(Rgba::Hex("#ECEFF1"), {-0.1f, 0.1f}, Rgba::Hex("#90A4AE"), 0.5f), ink);
    c.Fill(Arc({0.0f, 0.0f}, 0.28f, 0.0f, 360.0f, 0.02f), Rgba::Hex("#78909C"));
    for (int i = 0; i < 4; ++i) {
        // The angle is in radians, a quarter turn per glint, and the factor 57.3 turns it into the
        // degrees that Arc takes. The first glint runs from about 23 to 63 degrees.
        const float a = 1.5708f * static_cast<float>(i) + 0.4f;
        c.Fill(Arc({0.0f, 0.0f}, 0.2f, a * 57.3f, a * 57.3f + 40.0f, 0.05f), Rgba{1, 1, 1, 0.45f});
    }
    DrawPart(c, Circle({0.0f, 0.0f}, 0.12f), Rgba::Hex("#E53935"), ink);
    c.Fill(Circle({0.0f, 0.0f}, 0.04f), Rgba::Hex("#2E2142"));
    return c;
}

Canvas SawMount() {
    Canvas c = Canvas::Covering({{-0.2f, -0.2f}, {0.2f, 0.2f}}, kRigPpu);
    DrawPart(c, Circle({0.0f, 0.0f}, 0.1f), Rgba::Hex("#546E7A"), PropInk());
    c.Fill(Star({0.0f, 0.0f}, 0.06f, 0.05f, 6), Rgba::Hex("#90A4AE"));
    return c;
}

Canvas LaserBeam() {
    // Four units long like its trigger; the bright core is the trigger's 0.12 height.
    Canvas c = Canvas::Sized(400, 36, {{-2.0f, -0.18f}, {2.0f, 0.18f}});
    // The layers go from wide and faint to thin and bright, so each leaves the edges of the one
    // before showing as a glow.
    c.Fill(RoundBox({0.0f, 0.0f}, {1.85f, 0.14f}, 0.14f), Rgba::Hex("#FF1744").WithAlpha(0.22f));
    c.Fill(RoundBox({0.0f, 0.0f}, {1.85f, 0.1f}, 0.1f), Rgba::Hex("#FF1744").WithAlpha(0.35f));
    c.Fill(RoundBox({0.0f, 0.0f}, {1.9f, 0.06f}, 0.06f), Rgba::Hex("#FF5252"));
    c.Fill(RoundBox({0.0f, 0.0f}, {1.9f, 0.022f}, 0.022f), Rgba::Hex("#FFF1F1"));
    const Ink ink = PropInk(0.03f);
    // The beam ends at 1.9, the centre of each emitter head. The heads reach from 1.8 to 2.0 and
    // are painted last, so they hide the beam's ends.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 at{side * 1.9f, 0.0f};
        const Shape head = RoundBox(at, {0.1f, 0.15f}, 0.04f);
        DrawPart(c, head, Paint::Vertical(Rgba::Hex("#B0BEC5"), 0.15f, Rgba::Hex("#546E7A"), -0.15f), ink);
        // Negating side moves the lens towards the middle on both heads, so the two face each
        // other: on the left it is centred at -1.83 and on the right at 1.83.
        c.Fill(RoundBox(at + glm::vec2(-side * 0.07f, 0.0f), {0.03f, 0.07f}, 0.02f), Rgba::Hex("#FF5252"));
    }
    return c;
}

Canvas Plate(const ThemeLook& t, int theme) {
    Canvas c = SpriteCanvas({1.6f, 0.3f});
    const Ink ink = PropInk(0.03f);
    // The sizes are half extents, so the board measures 1.54 by 0.25 inside a canvas of 1.6 by
    // 0.3. The margin is room for the outline, and a larger board would have its ink cut off.
    const Shape board = RoundBox({0.0f, 0.0f}, {0.77f, 0.125f}, 0.06f);
    switch (theme) {
        case 0:  // a ceramic shelf with a blue edge
            DrawPart(c, board, Paint::Vertical(Rgba::Hex("#FFFFFF"), 0.13f, Rgba::Hex("#DDEAF0"), -0.13f), ink);
            c.Fill(Intersect(board, RoundBox({0.0f, -0.08f}, {0.8f, 0.04f})), t.accent);
            for (float x : {-0.55f, 0.55f}) c.Fill(Circle({x, 0.03f}, 0.03f), Rgba::Hex("#B0BEC5"));
            break;
        case 1:  // an advertising board: white and red
            DrawPart(c, board, Rgba::Hex("#FFFFFF"), ink);
            for (int i = 0; i < 4; ++i)
                c.Fill(Intersect(board, Turned(RoundBox({-0.6f + 0.4f * static_cast<float>(i), 0.0f}, {0.08f, 0.3f}), {-0.6f + 0.4f * static_cast<float>(i), 0.0f}, 30.0f)),
                       Rgba::Hex("#E53935"));
            // The shading goes over the stripes as well, which would otherwise cover it.
            DrawShading(c, board, ink);
            break;
        case 2: {  // a plank with a rope at each end
            DrawPart(c, board, Paint::Vertical(t.wallLight, 0.13f, t.wall, -0.13f), ink);
            DrawLine(c, Intersect(Curve({-0.7f, 0.0f}, {0.0f, 0.04f}, {0.7f, -0.01f}, 0.012f), board), ink, 0.4f);
            for (float x : {-0.62f, 0.62f}) {
                DrawPart(c, RoundBox({x, 0.0f}, {0.045f, 0.14f}, 0.02f), Rgba::Hex("#D7B98E"), ink);
                DrawLine(c, Capsule({x - 0.04f, 0.05f}, {x + 0.04f, 0.0f}, 0.008f), ink, 0.6f);
                DrawLine(c, Capsule({x - 0.04f, -0.03f}, {x + 0.04f, -0.08f}, 0.008f), ink, 0.6f);
            }
            break;
        }
        default: {  // a bone
            // Shaft and knobs are joined before drawing, so the ink follows the outside of the
            // bone and does not cross it where the parts overlap.
            const Shape bone = Union({RoundBox({0.0f, 0.0f}, {0.6f, 0.07f}, 0.05f), Circle({-0.64f, 0.055f}, 0.075f), Circle({-0.64f, -0.055f}, 0.075f),
                                      Circle({0.64f, 0.055f}, 0.075f), Circle({0.64f, -0.055f}, 0.075f)});
            DrawPart(c, bone, Paint::Vertical(Rgba::Hex("#FFFBF2"), 0.13f, Rgba::Hex("#EAD9BD"), -0.13f), ink);
            break;
        }
    }
    return c;
}

Canvas Goal() {
    // Seen from the front: posts, crossbar and net; 1.6 by 1.2 like its trigger box.
    Canvas c = SpriteCanvas({1.6f, 1.2f});
    const Ink ink = PropInk(0.03f);
    const Shape inside = RoundBox({0.0f, -0.05f}, {0.68f, 0.53f});
    c.Fill(inside, Rgba::Hex("#FFFFFF").WithAlpha(0.25f));
    // Seventeen steps of 0.085 span -0.68 to 0.68, the full width of the opening. Each step adds
    // two strings leaning opposite ways, which cross into a diamond mesh. They run past the top
    // and bottom and are cut to the opening.
    for (int i = -8; i <= 8; ++i) {
        const float x = 0.085f * static_cast<float>(i);
        c.Fill(Intersect(inside, Capsule({x - 0.2f, -0.7f}, {x + 0.2f, 0.7f}, 0.008f)), Rgba::Hex("#FFFFFF").WithAlpha(0.9f));
        c.Fill(Intersect(inside, Capsule({x + 0.2f, -0.7f}, {x - 0.2f, 0.7f}, 0.008f)), Rgba::Hex("#FFFFFF").WithAlpha(0.9f));
    }
    DrawLine(c, Outline(inside, 0.006f), ink, 0.4f);
    // The posts' outer edges lie at 0.72 + 0.055 = 0.775, exactly the crossbar's half length, so
    // the corners line up. As one shape the frame gets a single outline, and painting it after the
    // net covers the net's border.
    const Shape frame = Union({RoundBox({-0.72f, -0.02f}, {0.055f, 0.58f}, 0.04f), RoundBox({0.72f, -0.02f}, {0.055f, 0.58f}, 0.04f),
                               RoundBox({0.0f, 0.52f}, {0.775f, 0.055f}, 0.04f)});
    DrawOutline(c, frame, ink);
    c.Fill(frame, Rgba::Hex("#FFFFFF"));
    // Only the left post gets bands: six of them, 0.1 tall and 0.2 apart, starting at y = 0.42.
    // They are wider than the post and are cut to the frame.
    for (int i = 0; i < 6; ++i)
        c.Fill(Intersect(frame, RoundBox({-0.72f, 0.42f - 0.2f * static_cast<float>(i)}, {0.1f, 0.05f})), Rgba::Hex("#E53935"));
    DrawShading(c, frame, ink);
    return c;
}

// The laser's floor button: a metal base and a cap that glows until the roll presses it.
void ButtonRig(Book& book) {
    Rig rig;
    rig.AddBone("root", "", {0.0f, 0.0f});
    // The cap has a bone of its own, which also carries the glow, so the animations can move both
    // while the base stays on the root.
    rig.AddBone("cap", "root", {0.0f, 0.1f});
    rig.AddSlot("glow", "cap", "glow");
    rig.AddSlot("cap", "cap", "cap");
    rig.AddSlot("base", "root", "base");
    const Ink ink = PropInk(0.03f);
    Canvas base = Canvas::Covering({{-0.44f, -0.03f}, {0.44f, 0.16f}}, kRigPpu);
    const Shape plate = Union({RoundBox({0.0f, 0.05f}, {0.4f, 0.05f}, 0.03f), RoundBox({0.0f, 0.1f}, {0.3f, 0.03f}, 0.02f)});
    DrawPart(base, plate, Paint::Vertical(Rgba::Hex("#B0BEC5"), 0.13f, Rgba::Hex("#607D8B"), 0.0f), ink);
    for (float x : {-0.32f, 0.32f}) base.Fill(Circle({x, 0.05f}, 0.02f), Rgba::Hex("#37474F"));
    Canvas cap = Canvas::Covering({{-0.3f, -0.04f}, {0.3f, 0.22f}}, kRigPpu);
    // The box cuts the ellipse off below y = 0, giving the dome a flat underside; its top is at
    // 0.19.
    const Shape dome = Intersect(Ellipse({0.0f, 0.02f}, {0.24f, 0.17f}), RoundBox({0.0f, 0.12f}, {0.3f, 0.12f}));
    // Cap and glow are painted white because the animations tint them, red when idle and green
    // when activated. A coloured picture would mix with both tints.
    DrawPart(cap, dome, Rgba::Hex("#FFFFFF"), ink);
    cap.Fill(Ellipse({-0.08f, 0.12f}, {0.07f, 0.03f}), Rgba{1, 1, 1, 0.7f});
    Canvas glow = Canvas::Covering({{-0.45f, -0.15f}, {0.45f, 0.4f}}, kRigPpu);
    glow.Fill(Ellipse({0.0f, 0.08f}, {0.4f, 0.26f}), Rgba::Hex("#FFFFFF").WithAlpha(0.6f));
    glow = glow.Blurred(6);
    rig.Attach(book.files, "default", "base", "base", "props/button/base", base);
    rig.Attach(book.files, "default", "cap", "cap", "props/button/cap", cap);
    rig.Attach(book.files, "default", "glow", "glow", "props/button/glow", glow);
    const Rgba red = Rgba::Hex("#F44336"), green = Rgba::Hex("#4CAF50");
    RigAnimation& idle = rig.Animation("Button/Idle", 1.0f);
    // The first and last keys are equal in all three tracks, so the pulse can repeat without a
    // jump.
    idle.Tint("cap", {{0.0f, red}, {0.5f, red.Lighter(0.25f)}, {1.0f, red}});
    idle.Tint("glow", {{0.0f, red.WithAlpha(0.15f)}, {0.5f, red.WithAlpha(0.55f)}, {1.0f, red.WithAlpha(0.15f)}});
    idle.Move("cap", {{0.0f, {0.0f, 0.0f}}, {0.5f, {0.0f, 0.015f}}, {1.0f, {0.0f, 0.0f}}});
    RigAnimation& on = rig.Animation("Button/Activated", 1.0f);
    on.Tint("cap", {{0.0f, green}, {1.0f, green}});
    on.Tint("glow", {{0.0f, green.WithAlpha(0.5f)}, {1.0f, green.WithAlpha(0.2f)}});
    // Both keys hold the same offset and squash, so the cap is pressed from the first moment and
    // stays down; only the glow changes, fading from 0.5 to 0.2.
    on.Move("cap", {{0.0f, {0.0f, -0.07f}}, {1.0f, {0.0f, -0.07f}}});
    on.Scale("cap", {{0.0f, {1.08f, 0.7f}}, {1.0f, {1.08f, 0.7f}}});
    // The text has to be made before the rig is moved into the book, since a moved-from rig can no
    // longer be relied on to hold its bones.
    book.files.AddText("skeletons/Button.json", rig.ToJson());
    book.rigs.emplace("Button", std::move(rig));
}

// A pipe mouth opening upwards with gusts of air drawn into it or blown out of it.
void PipeRig(Book& book) {
    Rig rig;
    rig.AddBone("root", "", {0.0f, 0.0f});
    // One bone for each gust, at x = -0.22, 0 and 0.22, lets the three share a picture and still
    // travel out of step. The names built here must match those used for the slots and the
    // animations below.
    for (int i = 0; i < 3; ++i) rig.AddBone("gust" + std::to_string(i), "root", {-0.22f + 0.22f * static_cast<float>(i), 0.0f});
    rig.AddSlot("pipe", "root", "pipe");
    rig.AddSlot("ring", "root", "ring");
    for (int i = 0; i < 3; ++i) rig.AddSlot("gust" + std::to_string(i), "gust" + std::to_string(i), "gust");
    const Ink ink = PropInk(0.035f);
    Canvas pipe = Canvas::Covering({{-0.6f, -0.42f}, {0.6f, 0.46f}}, kRigPpu);
    const Shape body = RoundBox({0.0f, -0.15f}, {0.36f, 0.3f}, 0.03f);
    const Shape lip = RoundBox({0.0f, 0.28f}, {0.52f, 0.14f}, 0.07f);
    // The gradient runs from left to right, light to dark, so the flat box reads as a round pipe.
    DrawPart(pipe, body, Paint::Linear(Rgba::Hex("#4DB6AC"), {-0.36f, 0.0f}, Rgba::Hex("#00796B"), {0.36f, 0.0f}), ink);
    DrawPart(pipe, lip, Paint::Linear(Rgba::Hex("#80CBC4"), {-0.5f, 0.0f}, Rgba::Hex("#00897B"), {0.5f, 0.0f}), ink);
    pipe.Fill(Ellipse({0.0f, 0.36f}, {0.4f, 0.05f}), Rgba::Hex("#004D40"));
    pipe.Fill(RoundBox({-0.26f, -0.1f}, {0.05f, 0.25f}, 0.04f), Rgba{1, 1, 1, 0.3f});
    Canvas ring = Canvas::Covering({{-0.56f, 0.12f}, {0.56f, 0.45f}}, kRigPpu);
    ring.Fill(Outline(RoundBox({0.0f, 0.28f}, {0.49f, 0.11f}, 0.06f), 0.035f), Rgba::Hex("#FFFFFF"));
    Canvas gust = Canvas::Covering({{-0.1f, -0.3f}, {0.1f, 0.3f}}, kRigPpu);
    gust.Fill(Union({Capsule({0.0f, -0.22f}, {0.0f, 0.22f}, 0.035f)}), Rgba::Hex("#FFFFFF"));
    // The arrowhead is drawn pointing up, which suits air blowing out; the inward animation has to
    // turn it round.
    gust.Fill(Polygon({{-0.08f, 0.14f}, {0.0f, 0.26f}, {0.08f, 0.14f}}), Rgba::Hex("#FFFFFF"));
    rig.Attach(book.files, "default", "pipe", "pipe", "props/pipe/pipe", pipe);
    rig.Attach(book.files, "default", "ring", "ring", "props/pipe/ring", ring);
    for (int i = 0; i < 3; ++i) rig.Attach(book.files, "default", "gust" + std::to_string(i), "gust", "props/pipe/gust", gust);
    // In: the gusts come down into the mouth, pointing down; out: they rise, pointing up.
    for (bool in : {true, false}) {
        RigAnimation& a = rig.Animation(in ? "Wind/Wind blows in" : "Wind/Wind blows out", 0.9f);
        const Rgba tone = in ? Rgba::Hex("#4FC3F7") : Rgba::Hex("#FFB74D");
        a.Tint("ring", {{0.0f, tone}, {0.45f, tone.Lighter(0.4f)}, {0.9f, tone}});
        for (int i = 0; i < 3; ++i) {
            const std::string g = "gust" + std::to_string(i);
            // The phases are 0.3, 0.6 and 0, thirds of the 0.9 cycle, so the gusts are evenly
            // spread in time.
            const float phase = 0.3f * static_cast<float>((i + 1) % 3);
            RigAnimation::BoneTrack& track = a.bones[g];
            std::vector<std::pair<float, Rgba>> fade;
            // Nineteen keys, 0.05 apart, cover 0 to 0.9 inclusive. The last falls one whole cycle
            // after the first, so the loop closes where it began.
            for (int k = 0; k <= 18; ++k) {
                const float t = 0.05f * static_cast<float>(k);
                const float u = std::fmod(t + phase, 0.9f) / 0.9f;  // 0..1 along the gust's way
                // Looks one key ahead: next is smaller than u only on the key just before the
                // wrap.
                const float next = std::fmod(t + 0.05f + phase, 0.9f) / 0.9f;
                // For the first gust at t = 0.3, u is 0.6 / 0.9, about 0.67. Inward that puts it
                // at about 0.22 on its way down, outward at about 0.42 on its way up.
                const float along = in ? 0.55f - 0.5f * u : 0.05f + 0.55f * u;
                // Where the gust wraps round it jumps back at once rather than sweeping across.
                track.translate.push_back({t, {0.0f, along}, next < u});
                // The sine is 0 at both ends of the way and brings the opacity to 0.9 halfway, so
                // a gust has all but vanished when it jumps back.
                fade.push_back({t, tone.Lighter(0.5f).WithAlpha(0.9f * std::sin(u * std::numbers::pi_v<float>))});
            }
            // The keys already trace the sine closely, and easing between them would add a ripple,
            // so they are joined by straight lines.
            a.Tint(g, fade, Ease::Linear);
            if (in) a.Rotate(g, {{0.0f, 180.0f}, {0.9f, 180.0f}});
        }
    }
    book.files.AddText("skeletons/Pipe.json", rig.ToJson());
    book.rigs.emplace("Pipe", std::move(rig));
}

void SawRig(Book& book) {
    Rig rig;
    rig.AddBone("root", "", {0.0f, 0.0f});
    rig.AddBone("blade", "root", {0.0f, 0.0f});
    rig.AddSlot("blade", "blade", "blade");
    // The mount hangs on the root, not on the blade's bone, so it stays still while the blade
    // spins.
    rig.AddSlot("mount", "root", "mount");
    rig.Attach(book.files, "default", "blade", "blade", "props/saw/blade", SawBlade());
    rig.Attach(book.files, "default", "mount", "mount", "props/saw/mount", SawMount());
    rig.AllowQuarterTurns("blade");
    RigAnimation& a = rig.Animation("Spin", 0.5f);
    // One full turn per cycle ends where it started, and the linear ease keeps the speed even
    // across the seam; an eased turn would slow down at every repeat.
    a.Rotate("blade", {{0.0f, 0.0f}, {0.5f, -360.0f}}, Ease::Linear);
    book.files.AddText("skeletons/Saw.json", rig.ToJson());
    book.rigs.emplace("Saw", std::move(rig));
}

}  // namespace

void DrawProps(Book& book) {
    ArtFiles& files = book.files;
    files.AddSprite("props/Roll", Roll());
    files.AddSprite("props/Football", Football());
    files.AddSprite("props/Bee", Bee());
    files.AddSprite("LaserBeam", LaserBeam());
    files.AddSprite("Goal", Goal());
    // The saw's flat picture, for anything that shows it without its skeleton.
    Canvas saw = SpriteCanvas({1.0f, 1.0f});
    saw.Draw(SawBlade(), Place({0.0f, 0.0f}));
    files.AddSprite("Saw", saw);
    const auto& themes = Themes();
    // The index is both the place in Themes() and the case that Plate switches on, so reordering
    // the themes would give a plate another theme's design under its name.
    for (int i = 0; i < 4; ++i) files.AddSprite("Plate_" + themes[static_cast<std::size_t>(i)].name, Plate(themes[static_cast<std::size_t>(i)], i));
    ButtonRig(book);
    PipeRig(book);
    SawRig(book);
}

}  // namespace brimlo::art
