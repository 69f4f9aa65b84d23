// The lobby's and shop's own pictures ("Lobby/..."): the three backgrounds, the pill and round
// buttons with their icons, the cards, the lock, the ribbon, the "used" pill and the ad icon.
// Flat shapes in pixels (y down), each a lit face over a darker lip so that it reads as pressable.
#include "ArtBook.h"
#include "SampledPicture.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace brimlo::art {
namespace flat {
namespace {

constexpr double kPi = std::numbers::pi;
const Colour kWhite{255, 255, 255};
const Colour kLockLine{70, 70, 90};

// Files a finished picture under "Lobby/", so callers pass the bare name. Each drawing helper
// below paints into its own SampledPicture and ends with this call, which stores the pixels
// unlisted.
void Add(Book& book, const std::string& name, const SampledPicture& picture) {
    book.files.AddPicture("Lobby/" + name, picture.width(), picture.height(), picture.ToRgba8(), ArtFiles::Listing::Unlisted);
}

// Eight pixels of width are enough because the colour changes with y alone. The corner radius of 0
// keeps the edges filled, so the strip can be stretched sideways without gaps.
void Background(Book& book, const std::string& name, const Colour& top, const Colour& bottom) {
    SampledPicture p(8, 256);
    p.Paint(RoundRect(0, 0, 8, 256, 0), Vertical(top, bottom, 0, 256));
    Add(book, name, p);
}

// Paints lip, face and gloss in that order. The face ends 8 pixels above the lip, and that strip
// is what shows as the button's thickness: at h = 132 the face stops at y = 122 and the lip at
// 130. A null highlight means the gradient starts from the face colour mixed a quarter of the way
// to white.
void PillButton(Book& book, const std::string& name, int w, int h, const Colour& face,
                const Colour& lip, const Colour* highlight = nullptr) {
    SampledPicture p(w, h);
    const double r = h * 0.32;
    p.Paint(RoundRect(2, 6, w - 2, h - 2, r), lip);
    p.Paint(RoundRect(2, 2, w - 2, h - 10, r),
            Vertical(highlight ? *highlight : Mix(face, kWhite, 0.25), face, 2, h - 10));
    // The gloss is a faint white band inset by 0.6 of the corner radius to stay clear of the
    // curved corners. At h = 132 it runs from y = 8 to about 47.5.
    p.Paint(RoundRect(r * 0.6, 8, w - r * 0.6, h * 0.36, h * 0.12), kWhite, 0.18);
    Add(book, name, p);
}

// Icons are drawn in white into a disc of radius r centred at (cx, cy).
using Icon = std::function<void(SampledPicture&, double cx, double cy, double r)>;

// Stacks a lip, a white rim and a coloured face. At size 200 the rim has radius 95 and the face
// 89, which leaves 6 pixels of white all round. The icon receives the face's centre and radius
// rather than the picture's, so it stays centred on the face and scales with it.
void RoundButton(Book& book, const std::string& name, int size, const Colour& face,
                 const Colour& lip, const Icon& icon) {
    SampledPicture p(size, size);
    const double c = size / 2.0, r = size / 2.0 - 2;
    p.Paint(Disc(c, c + 3, r), lip);
    p.Paint(Disc(c, c - 1, r - 3), kWhite);
    p.Paint(Disc(c, c - 1, r - 9), Vertical(Mix(face, kWhite, 0.25), face, 0, size));
    icon(p, c, c - 1, r - 9);
    Add(book, name, p);
}

void BagIcon(SampledPicture& p, double cx, double cy, double r) {
    const double s = r * 0.9;
    // With y pointing down, the angles from -pi to 0 cover the upper half of the ring, which makes
    // the handle. Its ends sit 0.04 s below the top edge of the bag, so the two white shapes join
    // without a gap.
    p.Paint(Ring(cx, cy - s * 0.18, s * 0.2, s * 0.32, -kPi, 0), kWhite);
    p.Paint(RoundRect(cx - s * 0.5, cy - s * 0.22, cx + s * 0.5, cy + s * 0.55, s * 0.1), kWhite);
}

// Squares 0.28 s wide stand 0.38 s apart, leaving gaps of 0.1 s. On the 200 pixel button s is
// about 80, so the squares are about 22 pixels wide with 8 between them.
void GridIcon(SampledPicture& p, double cx, double cy, double r) {
    const double s = r * 0.9;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double x = cx + (i - 1) * s * 0.38, y = cy + (j - 1) * s * 0.38;
            p.Paint(RoundRect(x - s * 0.14, y - s * 0.14, x + s * 0.14, y + s * 0.14, s * 0.05),
                    kWhite);
        }
}

// The direction is 1 for right and -1 for left. It is folded into s, which scales x offsets only,
// so -1 mirrors the arrow while its heights, taken from r, stay as they are. The lambda copies the
// direction because it runs after this function has returned.
Icon ArrowIcon(int direction) {
    return [direction](SampledPicture& p, double cx, double cy, double r) {
        const double s = r * 0.8 * direction;
        p.Paint(Polygon({{cx + s * 0.5, cy},
                         {cx - s * 0.1, cy - r * 0.5},
                         {cx - s * 0.1, cy - r * 0.2},
                         {cx - s * 0.5, cy - r * 0.2},
                         {cx - s * 0.5, cy + r * 0.2},
                         {cx - s * 0.1, cy + r * 0.2},
                         {cx - s * 0.1, cy + r * 0.5}}),
                kWhite);
    };
}

void Lock(Book& book, const std::string& name, int size) {
    SampledPicture p(size, size);
    const double s = size / 2.0;
    // The shackle is the upper half of a ring centred on the body's top edge. The dark body
    // follows, then a yellow one inset by 0.1 s, so the dark colour is left as an outline.
    p.Paint(Ring(s, s * 0.8, s * 0.34, s * 0.52, -kPi, 0), kLockLine);
    p.Paint(RoundRect(s * 0.22, s * 0.8, s * 1.78, s * 1.86, s * 0.18), kLockLine);
    p.Paint(RoundRect(s * 0.32, s * 0.9, s * 1.68, s * 1.76, s * 0.12), Colour{255, 196, 60});
    p.Paint(Disc(s, s * 1.25, s * 0.14), kLockLine);
    p.Paint(RoundRect(s * 0.94, s * 1.25, s * 1.06, s * 1.55, s * 0.04), kLockLine);
    Add(book, name, p);
}

void Card(Book& book, const std::string& name, int w, int h, const Colour& face,
          const Colour& rim) {
    SampledPicture p(w, h);
    // The shorter side sets the radius, so a wide card and a tall one are rounded in proportion:
    // 150 by 220 gives 18 pixels and 220 by 100 gives 12.
    const double r = std::min(w, h) * 0.12;
    // The shadow lies 6 pixels lower than the rim that covers it, so only its bottom strip shows.
    // The height h therefore includes those 6 pixels, and the face stops at h - 12 to leave a rim
    // of 6 on every side.
    p.Paint(RoundRect(0, 6, w, h, r), Colour{0, 0, 0}, 0.22);
    p.Paint(RoundRect(0, 0, w, h - 6, r), rim);
    p.Paint(RoundRect(6, 6, w - 6, h - 12, r * 0.8), face);
    Add(book, name, p);
}

void Ribbon(Book& book, const std::string& name, int w, int h) {
    SampledPicture p(w, h);
    const Colour fold{200, 70, 60};
    // The tails go first because the band must cover their inner ends: they reach in to 0.16 w and
    // the band begins at 0.1 w. The last point, at 0.06 w, cuts the notch into the outer edge.
    p.Paint(Polygon({{0, h * 0.3},
                     {w * 0.16, h * 0.3},
                     {w * 0.16, h * 0.9},
                     {0, h * 0.9},
                     {w * 0.06, h * 0.6}}),
            fold);
    // The right tail mirrors the left, each x being w minus its counterpart. The cast is needed
    // because an int variable may not narrow to double inside braces.
    p.Paint(Polygon({{static_cast<double>(w), h * 0.3},
                     {w * 0.84, h * 0.3},
                     {w * 0.84, h * 0.9},
                     {static_cast<double>(w), h * 0.9},
                     {w * 0.94, h * 0.6}}),
            fold);
    p.Paint(RoundRect(w * 0.1, h * 0.08, w * 0.9, h * 0.8, h * 0.12),
            Vertical({255, 120, 100}, {232, 76, 61}, 0, h));
    p.Paint(RoundRect(w * 0.13, h * 0.14, w * 0.87, h * 0.22, h * 0.04), kWhite, 0.25);
    Add(book, name, p);
}

void CheckPill(Book& book, const std::string& name, int w, int h) {
    SampledPicture p(w, h);
    p.Paint(RoundRect(0, 0, w, h, h / 2.0), Colour{39, 174, 96});
    const double c = h / 2.0;
    // Both strokes share the point (0.9 c, 1.3 c), so the tick has no gap at its corner. Its
    // measures come from the height alone, which keeps it at the left end however wide the pill
    // is.
    p.Paint(Segment(c * 0.6, c, c * 0.9, c * 1.3, h * 0.12), kWhite);
    p.Paint(Segment(c * 0.9, c * 1.3, c * 1.45, c * 0.65, h * 0.12), kWhite);
    Add(book, name, p);
}

void AdIcon(Book& book, const std::string& name, int size) {
    SampledPicture p(size, size);
    const double s = size;
    p.Paint(RoundRect(s * 0.06, s * 0.18, s * 0.94, s * 0.82, s * 0.12), kWhite);
    p.Paint(Polygon({{s * 0.4, s * 0.32}, {s * 0.68, s * 0.5}, {s * 0.4, s * 0.68}}),
            Colour{230, 126, 34});
    Add(book, name, p);
}

}  // namespace
}  // namespace flat

void DrawLobby(Book& book) {
    using namespace flat;
    Background(book, "Background_Lobby", {104, 206, 250}, {46, 118, 214});
    Background(book, "Background_Shop", {160, 120, 240}, {84, 58, 176});
    Background(book, "Background_Levels", {92, 212, 170}, {32, 128, 150});
    // The play button's face is a light grey, and the usual quarter mix would lift 236 only to
    // about 241. Passing white outright gives its gradient a visible range.
    const Colour playHighlight{255, 255, 255};
    PillButton(book, "Button_Play", 360, 132, {236, 236, 236}, {150, 150, 150}, &playHighlight);
    PillButton(book, "Button_Green", 280, 104, {72, 196, 92}, {40, 140, 60});
    PillButton(book, "Button_Orange", 280, 104, {250, 152, 40}, {196, 100, 20});
    const Colour blue{64, 148, 236}, blueLip{32, 92, 176};
    const Colour purple{150, 96, 230}, purpleLip{96, 56, 168};
    RoundButton(book, "Button_Shop", 200, purple, purpleLip, BagIcon);
    RoundButton(book, "Button_Levels", 200, {40, 170, 140}, {20, 110, 90}, GridIcon);
    RoundButton(book, "Button_Back", 144, {232, 76, 61}, {160, 40, 30}, ArrowIcon(-1));
    RoundButton(book, "Button_Prev", 144, blue, blueLip, ArrowIcon(-1));
    RoundButton(book, "Button_Next", 144, blue, blueLip, ArrowIcon(1));
    Card(book, "Card_Skin", 150, 220, {255, 255, 255}, {222, 214, 246});
    Card(book, "Card_Level", 220, 100, {255, 255, 255}, {200, 236, 226});
    Card(book, "Card_Panel", 200, 200, {255, 255, 255}, {230, 230, 240});
    Lock(book, "Lock", 96);
    Ribbon(book, "Ribbon", 420, 130);
    CheckPill(book, "Used", 200, 72);
    AdIcon(book, "Icon_Ad", 64);
}

}  // namespace brimlo::art
