// The interface pictures the screens are built from: buttons, icons, panels, the settings
// buttons named "ButtonUI/Setting_Button_Sound_" / "..._Vibrate_" + "On" / "Off", level buttons,
// the end-of-level banner and progress bar of each theme, the spinning light behind a reward, the
// wordmark. Images are stretched over their rectangles, so each is drawn at the size it is meant
// to be shown at (listed in content/sprites/README.md).
#include "ArtBook.h"
#include "Emblems.h"
#include "Themes.h"

#include <cmath>
#include <numbers>

namespace brimlo::art {
namespace {

// The same value as the default Ink::line, for dark details that are filled directly; change the
// two together to keep them matching.
const Rgba kLine = Rgba::Hex("#2E2142");

// A picture w x h pixels whose units are pixels / 100, centred.
Canvas Ui(int w, int h) {
    // Dividing by 200 gives half the size in units: a 360 x 140 picture runs from -1.8 to 1.8
    // across and from -0.7 to 0.7 up.
    const glm::vec2 half{static_cast<float>(w) / 200.0f, static_cast<float>(h) / 200.0f};
    return Canvas::Sized(w, h, {-half, half});
}

// Zero shade and light make DrawShading do nothing, so DrawPart with this ink gives just an
// outline and a fill.
Ink UiInk(float width = 0.06f) {
    Ink i;
    i.width = width;
    i.rim = 0.08f;
    i.shade = 0.0f;
    i.light = 0.0f;
    return i;
}

// A chunky button face: a darker base below, the face with a gradient and a gloss on top.
void ButtonFace(Canvas& c, const Shape& face, const Rgba& colour, float depth) {
    // The base hangs below the face by depth, so callers raise the face a little to keep the whole
    // button centred. For Pill, the top with its outline is at 0.05 + 0.5 + 0.06 = 0.61 and the
    // bottom at 0.05 - 0.5 - 0.1 - 0.06 = -0.61, inside the canvas's 0.7.
    const Ink ink = UiInk();
    const Shape base = Moved(face, {0.0f, -depth});
    // Face and base share one outline, drawn first, so no dark line separates them.
    DrawOutline(c, Union({face, base}), ink);
    c.Fill(base, colour.Darker(0.35f));
    const Box2 b = face.bounds;
    c.Fill(face, Paint::Vertical(colour.Lighter(0.25f), b.max.y, colour.Darker(0.05f), b.min.y));
    // The gloss is the slightly shrunken face minus a copy of itself lowered by 42% of the face's
    // height, which leaves a pale band along the top that follows the curve of the face.
    c.Fill(Subtract(Grow(face, -0.05f), Moved(Grow(face, -0.05f), {0.0f, -b.Size().y * 0.42f})), Rgba{1, 1, 1, 0.22f});
}

// Built once and shared by reference. The names end up in the sprite names that DrawInterface
// writes, so renaming a colour renames two sprites.
const std::vector<std::pair<std::string, Rgba>>& ButtonColours() {
    static const std::vector<std::pair<std::string, Rgba>> c = {{"Green", Rgba::Hex("#5CC94B")}, {"Blue", Rgba::Hex("#3D9BE9")},
                                                                {"Orange", Rgba::Hex("#FF9F1C")}, {"Red", Rgba::Hex("#F25757")},
                                                                {"Purple", Rgba::Hex("#9B5DE5")}, {"Grey", Rgba::Hex("#A7A3B5")}};
    return c;
}

// Icons: white shapes with the dark outline, in a box from -1 to 1.
Canvas IconCanvas() { return Canvas::Sized(128, 128, {{-1.0f, -1.0f}, {1.0f, 1.0f}}); }

// The outline adds 0.1 all round, so a shape has to stay within 0.9 of the centre or the canvas
// edge cuts its outline.
void Icon(Canvas& c, const Shape& s, const Rgba& fill = Rgba::Hex("#FFFFFF")) {
    const Ink ink = UiInk(0.1f);
    DrawOutline(c, s, ink);
    c.Fill(s, fill);
}

// Points to the right and is centred on x 0, which lets "Previous" get its arrow by mirroring this
// one about that line.
Shape ArrowRight() {
    return Union({Capsule({-0.62f, 0.0f}, {0.3f, 0.0f}, 0.15f), Grow(Polygon({{0.1f, 0.45f}, {0.68f, 0.0f}, {0.1f, -0.45f}}), 0.06f)});
}

// The default 8 gives four bars, at 0, 45, 90 and 135 degrees. The count must be even: 7 would
// give only three bars at steps of about 51 degrees, leaving the teeth uneven.
Shape Gear(float teeth = 8) {
    std::vector<Shape> parts{Circle({0.0f, 0.0f}, 0.5f)};
    // Each bar through the centre makes two teeth.
    for (int i = 0; i < static_cast<int>(teeth) / 2; ++i)
        parts.push_back(RoundBox({0.0f, 0.0f}, {0.15f, 0.72f}, 0.05f, 360.0f / teeth * static_cast<float>(i)));
    // The hole is cut after the union because the bars run through the centre and would fill it
    // again.
    return Subtract(Union(parts), Circle({0.0f, 0.0f}, 0.2f));
}

Shape Speaker() {
    return Union({RoundBox({-0.45f, 0.0f}, {0.16f, 0.2f}, 0.05f), Grow(Polygon({{-0.42f, 0.15f}, {0.0f, 0.5f}, {0.0f, -0.5f}, {-0.42f, -0.15f}}), 0.05f)});
}

Shape Phone() { return Subtract(RoundBox({0.0f, 0.0f}, {0.28f, 0.48f}, 0.1f), RoundBox({0.0f, 0.03f}, {0.18f, 0.32f}, 0.03f)); }

// Draws the whole set afresh on every call. The names are looked up elsewhere: LevelButton
// searches for "UI/Icon_Lock", and DrawInterface fetches "UI/Icon_Check" and "UI/Icon_Ad" for its
// badges.
std::vector<std::pair<std::string, Canvas>> Icons() {
    std::vector<std::pair<std::string, Canvas>> out;
    auto icon = [&](const std::string& name, auto&& draw) {
        Canvas c = IconCanvas();
        draw(c);
        out.push_back({"UI/Icon_" + name, std::move(c)});
    };
    icon("Play", [](Canvas& c) { Icon(c, Grow(Polygon({{-0.35f, 0.55f}, {0.6f, 0.0f}, {-0.35f, -0.55f}}), 0.08f)); });
    icon("Next", [](Canvas& c) { Icon(c, ArrowRight()); });
    icon("Previous", [](Canvas& c) { Icon(c, Mirrored(ArrowRight(), 0.0f)); });
    icon("Replay", [](Canvas& c) {
        // The arc sweeps 310 degrees, from -200 (the same direction as 160) to 110, leaving a gap
        // at the upper left; the triangle sits over the end at 160 degrees as the arrowhead.
        Icon(c, Union({Arc({0.0f, -0.02f}, 0.5f, -200.0f, 110.0f, 0.26f), Grow(Polygon({{-0.7f, 0.22f}, {-0.3f, 0.62f}, {-0.18f, 0.1f}}), 0.04f)}));
    });
    icon("Home", [](Canvas& c) {
        Icon(c, Union({Grow(Polygon({{-0.7f, 0.05f}, {0.0f, 0.68f}, {0.7f, 0.05f}}), 0.05f), RoundBox({0.0f, -0.28f}, {0.46f, 0.38f}, 0.06f)}));
        // The door is filled without an outline, and its foot meets that of the walls: -0.4 - 0.26
        // and -0.28 - 0.38 are both -0.66.
        c.Fill(RoundBox({0.0f, -0.4f}, {0.13f, 0.26f}, 0.05f), Rgba::Hex("#7E6B9E"));
    });
    icon("Settings", [](Canvas& c) { Icon(c, Gear()); });
    icon("Shop", [](Canvas& c) {
        Icon(c, Grow(Polygon({{-0.3f, 0.62f}, {-0.72f, 0.34f}, {-0.55f, 0.05f}, {-0.38f, 0.14f}, {-0.38f, -0.62f}, {0.38f, -0.62f}, {0.38f, 0.14f},
                              {0.55f, 0.05f}, {0.72f, 0.34f}, {0.3f, 0.62f}, {0.14f, 0.5f}, {-0.14f, 0.5f}}),
                     0.04f));
    });
    icon("Tip", [](Canvas& c) {
        Icon(c, Union({Circle({0.0f, 0.18f}, 0.48f), RoundBox({0.0f, -0.42f}, {0.22f, 0.2f}, 0.06f)}), Rgba::Hex("#FFE45C"));
        c.Fill(RoundBox({0.0f, -0.46f}, {0.24f, 0.03f}), kLine);
        c.Fill(Arc({-0.1f, 0.25f}, 0.25f, 110.0f, 170.0f, 0.08f), Rgba{1, 1, 1, 0.8f});
    });
    icon("Skip", [](Canvas& c) {
        Icon(c, Union({Grow(Polygon({{-0.7f, 0.45f}, {-0.05f, 0.0f}, {-0.7f, -0.45f}}), 0.05f), Grow(Polygon({{0.0f, 0.45f}, {0.65f, 0.0f}, {0.0f, -0.45f}}), 0.05f)}));
    });
    icon("Ad", [](Canvas& c) {
        Icon(c, Subtract(RoundBox({0.0f, 0.0f}, {0.72f, 0.5f}, 0.16f), Grow(Polygon({{-0.16f, 0.24f}, {0.26f, 0.0f}, {-0.16f, -0.24f}}), 0.03f)));
    });
    icon("Close", [](Canvas& c) { Icon(c, Union({Capsule({-0.45f, -0.45f}, {0.45f, 0.45f}, 0.17f), Capsule({-0.45f, 0.45f}, {0.45f, -0.45f}, 0.17f)})); });
    icon("Check", [](Canvas& c) { Icon(c, Polyline({{-0.55f, 0.0f}, {-0.15f, -0.4f}, {0.6f, 0.45f}}, 0.3f)); });
    icon("Lock", [](Canvas& c) {
        // The half ring ends at y 0.2, above the body's top at 0.13, so two short legs carry it
        // down into the body. An arc takes its full width and a capsule its radius, so 0.16 and
        // 0.08 give the same thickness.
        Icon(c, Union({Arc({0.0f, 0.2f}, 0.3f, 0.0f, 180.0f, 0.16f), Capsule({-0.3f, 0.2f}, {-0.3f, 0.0f}, 0.08f), Capsule({0.3f, 0.2f}, {0.3f, 0.0f}, 0.08f),
                       RoundBox({0.0f, -0.25f}, {0.5f, 0.38f}, 0.08f)}),
             Rgba::Hex("#FFC93C"));
        c.Fill(Union({Circle({0.0f, -0.18f}, 0.09f), RoundBox({0.0f, -0.33f}, {0.04f, 0.12f})}), kLine);
    });
    icon("Star", [](Canvas& c) { Icon(c, Grow(Star({0.0f, -0.03f}, 0.7f, 0.32f, 5), 0.05f), Rgba::Hex("#FFD23F")); });
    icon("Gift", [](Canvas& c) {
        Icon(c, Union({RoundBox({0.0f, -0.25f}, {0.55f, 0.38f}, 0.05f), RoundBox({0.0f, 0.22f}, {0.65f, 0.14f}, 0.05f),
                       Grow(Polygon({{0.0f, 0.36f}, {-0.42f, 0.72f}, {-0.5f, 0.38f}}), 0.04f), Grow(Polygon({{0.0f, 0.36f}, {0.42f, 0.72f}, {0.5f, 0.38f}}), 0.04f)}),
             Rgba::Hex("#FF6B6B"));
        c.Fill(RoundBox({0.0f, -0.05f}, {0.1f, 0.68f}), Rgba::Hex("#FFD23F"));
    });
    icon("Music_On", [](Canvas& c) {
        Icon(c, Union({Ellipse({-0.32f, -0.42f}, {0.22f, 0.17f}), Ellipse({0.38f, -0.3f}, {0.22f, 0.17f}), Capsule({-0.14f, -0.4f}, {-0.14f, 0.5f}, 0.07f),
                       Capsule({0.56f, -0.28f}, {0.56f, 0.62f}, 0.07f), Grow(Polygon({{-0.14f, 0.52f}, {0.56f, 0.66f}, {0.56f, 0.44f}, {-0.14f, 0.3f}}), 0.03f)}));
    });
    icon("Music_Off", [](Canvas& c) {
        // The same note as in "Music_On", written out again in grey: a change to one shape belongs
        // in both.
        Icon(c, Union({Ellipse({-0.32f, -0.42f}, {0.22f, 0.17f}), Ellipse({0.38f, -0.3f}, {0.22f, 0.17f}), Capsule({-0.14f, -0.4f}, {-0.14f, 0.5f}, 0.07f),
                       Capsule({0.56f, -0.28f}, {0.56f, 0.62f}, 0.07f), Grow(Polygon({{-0.14f, 0.52f}, {0.56f, 0.66f}, {0.56f, 0.44f}, {-0.14f, 0.3f}}), 0.03f)}),
             Rgba::Hex("#CFCBD9"));
        // A second Icon call gives the strike its own dark outline, which sets it off from the
        // note beneath.
        Icon(c, Capsule({-0.7f, 0.7f}, {0.7f, -0.7f}, 0.1f), Rgba::Hex("#F25757"));
    });
    icon("Hand", [](Canvas& c) {
        // A pointing hand for the tutorial, the finger up.
        Icon(c, Union({RoundBox({0.05f, -0.3f}, {0.42f, 0.4f}, 0.22f), Capsule({-0.08f, 0.0f}, {-0.08f, 0.72f}, 0.15f), Capsule({-0.42f, -0.1f}, {-0.55f, 0.15f}, 0.13f)}),
             Rgba::Hex("#FAD2B0"));
        c.Fill(RoundBox({0.05f, -0.78f}, {0.4f, 0.12f}, 0.05f), Rgba::Hex("#3D9BE9"));
    });
    return out;
}

// The settings buttons: a round face with the icon; "Off" greys it and strikes it through.
Canvas SettingButton(const Shape& icon, bool on, const Rgba& onColour = Rgba::Hex("#5CC94B")) {
    // The caller passes the same state to the shape function and to this one: the first drops the
    // waves or shakes, this one greys the button and strikes it through. onColour has no effect
    // when off.
    Canvas c = Ui(144, 144);
    const Rgba face = on ? onColour : Rgba::Hex("#A7A3B5");
    ButtonFace(c, Circle({0.0f, 0.04f}, 0.6f), face, 0.06f);
    // Scaling comes before the outline, so the line stays 0.05 units, or 5 pixels, wide whatever
    // the icon's scale.
    const Shape s = Moved(Scaled(icon, {0.0f, 0.0f}, 0.56f), {0.0f, 0.05f});
    DrawOutline(c, s, UiInk(0.05f));
    c.Fill(s, on ? Rgba::Hex("#FFFFFF") : Rgba::Hex("#E4E1EA"));
    if (!on) {
        const Shape slash = Capsule({-0.38f, 0.44f}, {0.38f, -0.32f}, 0.065f);
        DrawOutline(c, slash, UiInk(0.05f));
        c.Fill(slash, Rgba::Hex("#F25757"));
    }
    return c;
}

// When off, only the bare speaker is left; SettingButton adds the strike.
Shape SoundShape(bool on) {
    std::vector<Shape> parts{Speaker()};
    if (on)
        for (float r : {0.3f, 0.55f}) parts.push_back(Arc({0.05f, 0.0f}, r, -45.0f, 45.0f, 0.12f));
    return Union(parts);
}

Shape VibrateShape(bool on) {
    std::vector<Shape> parts{Phone()};
    if (on)
        for (float side : {-1.0f, 1.0f}) {
            // The sign of side mirrors the zigzag, giving one on each side of the phone, clear of
            // its edge at 0.28.
            parts.push_back(Polyline({{side * 0.45f, 0.3f}, {side * 0.58f, 0.15f}, {side * 0.45f, 0.0f}, {side * 0.58f, -0.15f}, {side * 0.45f, -0.3f}}, 0.08f));
        }
    return Union(parts);
}

Canvas Pill(const Rgba& colour) {
    Canvas c = Ui(360, 140);
    // A corner radius equal to the half height of 0.5 turns the ends into half circles.
    ButtonFace(c, RoundBox({0.0f, 0.05f}, {1.68f, 0.5f}, 0.5f), colour, 0.1f);
    return c;
}

Canvas RoundButton(const Rgba& colour) {
    Canvas c = Ui(160, 160);
    ButtonFace(c, Circle({0.0f, 0.05f}, 0.66f), colour, 0.07f);
    return c;
}

Canvas Panel(int w, int h, const Rgba& header) {
    Canvas c = Ui(w, h);
    // The margins leave room for the outline and the shadow. At 720 x 900, half is 3.52 by 4.38:
    // the outline's top is at 0.04 + 4.38 + 0.07 = 4.49, just inside 4.5, and its sides at 3.59,
    // just inside 3.6.
    const glm::vec2 half{static_cast<float>(w) / 200.0f - 0.08f, static_cast<float>(h) / 200.0f - 0.12f};
    const Shape box = RoundBox({0.0f, 0.04f}, half, 0.45f);
    c.Fill(Moved(box, {0.0f, -0.08f}), kLine);
    DrawOutline(c, box, UiInk(0.07f));
    c.Fill(box, Rgba::Hex("#FFF8EE"));
    // A header colour with zero alpha means no header, which is how "UI/Panel_Plain" is made.
    if (header.a > 0.0f) {
        // The header box is centred on the panel's top edge, so only its lower 0.85 falls inside;
        // the intersection gives it the panel's rounded corners. It ends at half.y - 0.81, where
        // the dark seam below is centred to cover the edge.
        const Shape top = Intersect(box, RoundBox({0.0f, half.y + 0.04f}, {half.x + 1.0f, 0.85f}));
        c.Fill(top, Paint::Vertical(header.Lighter(0.2f), half.y, header, half.y - 0.85f));
        c.Fill(Intersect(box, RoundBox({0.0f, half.y - 0.81f}, {half.x + 1.0f, 0.04f})), kLine);
    }
    // Filled last, so this inner frame also runs across the header.
    c.Fill(Outline(Grow(box, -0.14f), 0.04f), Rgba::Hex("#F1E3CF"));
    return c;
}

Canvas Ribbon(const Rgba& colour, int theme) {
    // The end-of-level banner: a ribbon with folded tails, its band left plain for the title the
    // panel writes across it; the theme shows in its colour and in a faint pattern of its sign.
    Canvas c = Ui(512, 160);
    const Ink ink = UiInk(0.045f);
    for (float side : {-1.0f, 1.0f}) {
        const Shape tail = Grow(Polygon({{side * 1.7f, 0.12f}, {side * 2.5f, 0.12f}, {side * 2.26f, -0.22f}, {side * 2.5f, -0.56f}, {side * 1.7f, -0.56f}}), 0.02f);
        // Tails, folds and stars come before the band, which then covers the tails' inner ends and
        // makes them seem to pass behind it.
        DrawPart(c, tail, colour.Darker(0.3f), ink);
        DrawPart(c, Grow(Polygon({{side * 1.75f, -0.56f}, {side * 1.98f, -0.56f}, {side * 1.75f, -0.36f}}), 0.01f), colour.Darker(0.55f), ink.Flat());
        c.Fill(Star({side * 2.12f, -0.22f}, 0.11f, 0.045f, 5), Rgba::Hex("#FFE45C"));
    }
    const Shape band = Grow(Polygon({{-2.02f, 0.5f}, {2.02f, 0.5f}, {1.92f, -0.36f}, {-1.92f, -0.36f}}), 0.04f);
    DrawOutline(c, band, ink);
    c.Fill(band, Paint::Vertical(colour.Lighter(0.18f), 0.55f, colour.Darker(0.12f), -0.4f));
    // The signs go on a canvas of their own, so that they can be turned into one white silhouette
    // and laid on faintly in a single step; their overlapping parts then do not show as brighter
    // patches.
    Canvas pattern = Ui(512, 160);
    // Scaling the flat ink by 0 removes the outline too. Odd signs sit higher, on the left as
    // well: -3 % 2 is -1, which still counts as true.
    for (int i = -4; i <= 4; ++i) DrawEmblem(pattern, theme, {0.48f * static_cast<float>(i), (i % 2 ? 0.12f : 0.02f)}, 0.32f, ink.Flat().Scaled(0.0f));
    c.Draw(pattern.Silhouette(Rgba::Hex("#FFFFFF")), Place({0.0f, 0.0f}), 0.1f);
    // Both stripes are made wider than the band and clipped to it, so they end exactly on its
    // slanted sides.
    c.Fill(Intersect(band, RoundBox({0.0f, 0.42f}, {3.0f, 0.035f})), Rgba{1, 1, 1, 0.35f});
    c.Fill(Intersect(band, RoundBox({0.0f, -0.3f}, {3.0f, 0.025f})), colour.Darker(0.35f).WithAlpha(0.6f));
    return c;
}

// The progress bar is a sliced image (its 24-pixel ends kept whole, the middle stretched), so both
// pictures are 96 by 48 pills without figures in the middle.
Canvas ProgressTrack(const ThemeLook& t) {
    Canvas c = Ui(96, 48);
    // With its 0.03 outline the track fills the canvas to the edge: 0.45 + 0.03 = 0.48 and 0.21 +
    // 0.03 = 0.24. Each round end plus outline is 0.24 units, exactly the 24 pixels that are not
    // stretched.
    const Shape track = RoundBox({0.0f, 0.0f}, {0.45f, 0.21f}, 0.21f);
    DrawOutline(c, track, UiInk(0.03f));
    c.Fill(track, Paint::Vertical(Rgba::Hex("#2E2742"), 0.21f, Rgba::Hex("#4A4064"), -0.21f));
    c.Fill(Intersect(track, Moved(Grow(track, -0.02f), {0.0f, -0.05f})), Rgba::Hex("#5B4F7A").WithAlpha(0.5f));
    (void)t;
    return c;
}

Canvas ProgressFill(int theme) {
    Canvas c = Ui(96, 48);
    const Rgba colour = theme == 0 ? Rgba::Hex("#2FB3C9") : theme == 1 ? Rgba::Hex("#7ED957") : theme == 2 ? Rgba::Hex("#FFB02E") : Rgba::Hex("#FF8A3D");
    // Smaller than the track by 0.02 at the ends and 0.03 above and below, so a dark margin shows
    // around it. The curve ends 23 pixels in from the canvas edge, inside the unstretched part.
    const Shape bar = RoundBox({0.0f, 0.0f}, {0.43f, 0.18f}, 0.18f);
    c.Fill(bar, Paint::Vertical(colour.Lighter(0.3f), 0.18f, colour.Darker(0.12f), -0.18f));
    c.Fill(Intersect(bar, RoundBox({0.0f, 0.08f}, {0.36f, 0.035f}, 0.03f)), Rgba{1, 1, 1, 0.45f});
    return c;
}

// Kind 1 is the locked button, 2 the current one with an inner frame, and 0 the ordinary one.
Canvas LevelButton(int kind) {
    Canvas c = Ui(180, 180);
    const Rgba colour = kind == 0 ? Rgba::Hex("#FF9F1C") : kind == 1 ? Rgba::Hex("#A7A3B5") : Rgba::Hex("#5CC94B");
    ButtonFace(c, RoundBox({0.0f, 0.05f}, {0.76f, 0.72f}, 0.22f), colour, 0.08f);
    if (kind == 1) {
        // Starts blank and is replaced by a copy of the matching icon, since the list lives only
        // as long as the loop. If the name were changed in Icons alone, the button would silently
        // show no lock.
        Canvas lock = IconCanvas();
        for (auto& [name, icon] : Icons())
            if (name == "UI/Icon_Lock") lock = icon;
        c.Draw(lock, Place({0.0f, 0.06f}, 0.0f, glm::vec2(0.55f)));
    }
    if (kind == 2) c.Fill(Outline(RoundBox({0.0f, 0.05f}, {0.62f, 0.58f}, 0.15f), 0.05f), Rgba{1, 1, 1, 0.8f});
    return c;
}

Canvas LightRays() {
    Canvas c = Ui(512, 512);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. Each is 2 x 0.12 radians wide, about 14 degrees, which
        // leaves gaps of about 16.
        const float a = 30.0f * static_cast<float>(i);
        const float r = a * std::numbers::pi_v<float> / 180.0f, w = 0.12f;
        const Shape ray = Polygon({{0.0f, 0.0f}, {2.6f * std::cos(r - w), 2.6f * std::sin(r - w)}, {2.6f * std::cos(r + w), 2.6f * std::sin(r + w)}});
        // The colour fades to nothing at 2.5, before the ray's outer edge at about 2.58 and the
        // canvas border at 2.56, so neither shows as a hard cut.
        c.Fill(ray, Paint::Radial(Rgba::Hex("#FFF4B8").WithAlpha(0.9f), {0.0f, 0.0f}, Rgba::Hex("#FFE45C").WithAlpha(0.0f), 2.5f));
    }
    c.Fill(Circle({0.0f, 0.0f}, 1.2f), Paint::Radial(Rgba::Hex("#FFFFFF").WithAlpha(0.9f), {0.0f, 0.0f}, Rgba::Hex("#FFF4B8").WithAlpha(0.0f), 1.2f));
    return c.Blurred(2);
}

// The floating joystick: a ring with four arrows where the finger went down, and a knob under it.
Canvas JoystickRing() {
    Canvas c = Ui(256, 256);
    c.Fill(Circle({0.0f, 0.0f}, 1.2f), Rgba::Hex("#FFFFFF").WithAlpha(0.18f));
    c.Fill(Arc({0.0f, 0.0f}, 1.16f, 0.0f, 360.0f, 0.1f), Rgba::Hex("#FFFFFF").WithAlpha(0.9f));
    // A thin dark line along the middle of the white ring, from 1.14 to 1.18 within 1.11 to 1.21.
    c.Fill(Arc({0.0f, 0.0f}, 1.16f, 0.0f, 360.0f, 0.04f), kLine.WithAlpha(0.5f));
    for (int i = 0; i < 4; ++i) {
        // One arrow pointing right, turned about the centre to 0, 90, 180 and 270 degrees.
        const Shape arrow = Turned(Grow(Polygon({{0.78f, 0.16f}, {0.98f, 0.0f}, {0.78f, -0.16f}}), 0.03f), {0.0f, 0.0f}, 90.0f * static_cast<float>(i));
        c.Fill(arrow, Rgba::Hex("#FFFFFF").WithAlpha(0.9f));
    }
    return c;
}

Canvas JoystickKnob() {
    Canvas c = Ui(128, 128);
    const Shape knob = Circle({0.0f, 0.0f}, 0.56f);
    DrawOutline(c, knob, UiInk(0.06f));
    c.Fill(knob, Paint::Radial(Rgba::Hex("#FFFFFF"), {-0.18f, 0.2f}, Rgba::Hex("#D8D2E6"), 0.7f));
    c.Fill(Ellipse({-0.15f, 0.22f}, {0.22f, 0.12f}), Rgba{1, 1, 1, 0.9f});
    return c;
}

Canvas Badge(const Rgba& colour, const Canvas& icon) {
    Canvas c = Ui(220, 80);
    ButtonFace(c, RoundBox({0.0f, 0.03f}, {1.0f, 0.3f}, 0.3f), colour, 0.05f);
    // Expects an icon drawn in the box from -1 to 1: scaled by 0.3 it is exactly as tall as the
    // face.
    c.Draw(icon, Place({0.0f, 0.04f}, 0.0f, glm::vec2(0.3f)));
    return c;
}

Canvas Card() {
    Canvas c = Ui(260, 320);
    const Shape box = RoundBox({0.0f, 0.03f}, {1.2f, 1.5f}, 0.22f);
    c.Fill(Moved(box, {0.0f, -0.06f}), kLine.WithAlpha(0.8f));
    DrawOutline(c, box, UiInk(0.05f));
    c.Fill(box, Paint::Vertical(Rgba::Hex("#FFFFFF"), 1.5f, Rgba::Hex("#EDE6F7"), -1.5f));
    c.Fill(Circle({0.0f, 0.3f}, 0.95f), Rgba::Hex("#E2D8F2"));
    return c;
}

}  // namespace

// The order matters in one place: the icons must be added before the two badges, which read their
// pictures back from files by name.
void DrawInterface(Book& book) {
    ArtFiles& files = book.files;
    files.AddSprite("ButtonUI/Setting_Button", SettingButton(Gear(), true, Rgba::Hex("#3D9BE9")));
    for (bool on : {true, false}) {
        const std::string state = on ? "On" : "Off";
        files.AddSprite("ButtonUI/Setting_Button_Sound_" + state, SettingButton(SoundShape(on), on));
        files.AddSprite("ButtonUI/Setting_Button_Vibrate_" + state, SettingButton(VibrateShape(on), on));
    }
    for (auto& [name, icon] : Icons()) files.AddSprite(name, icon);
    for (const auto& [name, colour] : ButtonColours()) {
        files.AddSprite("UI/Button_" + name, Pill(colour));
        files.AddSprite("UI/Button_Round_" + name, RoundButton(colour));
    }
    files.AddSprite("UI/Panel", Panel(720, 900, Rgba::Hex("#9B5DE5")));
    files.AddSprite("UI/Panel_Plain", Panel(720, 900, Rgba{0, 0, 0, 0}));
    files.AddSprite("UI/Popup", Panel(640, 720, Rgba::Hex("#FF9F1C")));
    files.AddSprite("UI/Card", Card());
    files.AddSprite("UI/LevelButton", LevelButton(0));
    files.AddSprite("UI/LevelButton_Locked", LevelButton(1));
    files.AddSprite("UI/LevelButton_Current", LevelButton(2));
    files.AddSprite("UI/LightRays", LightRays());
    files.AddSprite("UI/Joystick_Ring", JoystickRing());
    files.AddSprite("UI/Joystick_Knob", JoystickKnob());
    files.AddSprite("UI/UsedLabel", Badge(Rgba::Hex("#5CC94B"), files.Sprite("UI/Icon_Check")));
    files.AddSprite("UI/AdBadge", Badge(Rgba::Hex("#FF9F1C"), files.Sprite("UI/Icon_Ad")));
    {
        Canvas logo = Ui(1000, 330);
        // At height 2.4 a wordmark unit becomes 2.4 / 1.9, about 1.26, so the letters span some
        // 7.2 of the canvas's 10 units and leave room for borders and tilt.
        DrawWordmark(logo, {0.0f, 0.0f}, 2.4f);
        files.AddSprite("UI/Logo", logo);
    }
    const auto& themes = Themes();
    // The index doubles as the theme number for Ribbon, ProgressFill and, through Ribbon,
    // DrawEmblem. Themes() must therefore hold at least four entries in the order those functions
    // use, or a theme's files would get another one's sign and colours.
    for (int i = 0; i < 4; ++i) {
        const ThemeLook& t = themes[static_cast<std::size_t>(i)];
        const Rgba ribbon = i == 0 ? Rgba::Hex("#2FB3C9") : i == 1 ? Rgba::Hex("#43A047") : i == 2 ? Rgba::Hex("#2E5AA8") : Rgba::Hex("#E07A2E");
        files.AddSprite("UI/EndGame_" + t.name, Ribbon(ribbon, i));
        files.AddSprite("UI/ProgressBackground_" + t.name, ProgressTrack(t));
        files.AddSprite("UI/ProgressFill_" + t.name, ProgressFill(i));
    }
}

}  // namespace brimlo::art
