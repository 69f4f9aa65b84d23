// Pictures that show the game's own figures: the theme pictures of the reward popup, the
// progress-reward pictures and the shop picture of every boy and girl skin, each posed from the
// same skeletons and sprites the game draws.
#include "ArtBook.h"
#include "CharacterLook.h"
#include "Emblems.h"
#include "Themes.h"

#include <cmath>

namespace brimlo::art {
namespace {

Canvas Ui(int w, int h) {
    const glm::vec2 half{static_cast<float>(w) / 200.0f, static_cast<float>(h) / 200.0f};
    return Canvas::Sized(w, h, {-half, half});
}

Ink PictureInk() {
    Ink i;
    i.width = 0.06f;
    i.rim = 0.08f;
    return i;
}

void Shadow(Canvas& c, glm::vec2 at, float width) { c.Fill(Ellipse(at, {width, width * 0.22f}), Rgba::Hex("#2E2142").WithAlpha(0.18f)); }

glm::mat3 Figure(glm::vec2 feet, float scale, bool mirrored = false) { return Place(feet, 0.0f, {mirrored ? -scale : scale, scale}); }

// The theme's two characters in the skins that theme dresses them in.
struct Cast {
    std::string boySkin, girlSkin;
    bool dog;
};

Cast CastOf(int theme) {
    switch (theme) {
        case 0:
            return {"Skin5", "Skin13", false};
        case 1:
            return {"Football_Skin1", "Football_Skin1", false};
        case 2:
            return {"Skin2", "Skin3", false};
        default:
            return {"Skin17", "", true};
    }
}

Canvas ThemePicture(const Book& book, int theme) {
    const ThemeLook& t = Themes()[static_cast<std::size_t>(theme)];
    // Drawn at 400 pixels and shrunk to the 256 the popup shows.
    Canvas c = Ui(400, 400);
    const Shape card = RoundBox({0.0f, 0.0f}, {1.9f, 1.9f}, 0.35f);
    Canvas inside = Ui(400, 400);
    inside.FillAll(t.camera);
    // A corner of the theme's background and a floor of its wall tiles.
    inside.Draw(book.files.Sprite("backgrounds/" + t.name), Place({0.0f, 0.0f}, 0.0f, glm::vec2(0.55f)));
    const Canvas& tile = book.files.Sprite("tiles/" + t.name + "_Wall");
    for (int i = -3; i <= 2; ++i) inside.Draw(tile, Place({0.4f + 0.8f * static_cast<float>(i), -1.6f}, 0.0f, glm::vec2(0.8f)));
    const Cast cast = CastOf(theme);
    Shadow(inside, {-0.85f, -1.2f}, 0.45f);
    Shadow(inside, {0.9f, -1.2f}, 0.45f);
    book.rig("Boy").DrawPose(inside, book.files, "Happy", 0.27f, cast.boySkin, Figure({-0.85f, -1.2f}, 0.95f));
    if (cast.dog)
        book.rig("Dog").DrawPose(inside, book.files, "Resuilt Win", 0.2f, "default", Figure({0.85f, -1.2f}, 1.0f, true));
    else
        book.rig("Girl").DrawPose(inside, book.files, "Resuilt Win", 0.5f, cast.girlSkin, Figure({0.9f, -1.2f}, 0.95f, true));
    DrawEmblem(inside, theme, {0.0f, 1.15f}, 0.9f, PictureInk());
    // Only what falls inside the card's rounded corners.
    Canvas mask = Ui(400, 400);
    mask.Fill(card, Rgba::Hex("#FFFFFF"));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.At(x, y) = inside.At(x, y) * mask.At(x, y).a;
    const Ink ink = PictureInk();
    c.Fill(Outline(card, 0.14f), Rgba::Hex("#FFFFFF"));
    c.Fill(Outline(Grow(card, 0.07f), 0.05f), ink.line);
    c.Fill(Outline(Grow(card, -0.07f), 0.04f), ink.line.WithAlpha(0.5f));
    Canvas small = Canvas::Sized(256, 256, c.units());
    small.Draw(c, Place({0.0f, 0.0f}));
    return small;
}

Canvas RewardPicture(int theme) {
    // A present wrapped in the theme's colours with its emblem on the lid.
    const ThemeLook& t = Themes()[static_cast<std::size_t>(theme)];
    Canvas c = Ui(256, 256);
    const Ink ink = PictureInk();
    c.Fill(Circle({0.0f, 0.0f}, 1.2f), Paint::Radial(Rgba::Hex("#FFF4B8").WithAlpha(0.9f), {0.0f, 0.0f}, Rgba::Hex("#FFF4B8").WithAlpha(0.0f), 1.25f));
    const Rgba paper = theme == 0 ? Rgba::Hex("#2FB3C9") : theme == 1 ? Rgba::Hex("#43A047") : theme == 2 ? Rgba::Hex("#2E5AA8") : Rgba::Hex("#E07A2E");
    const Rgba ribbon = theme == 1 ? Rgba::Hex("#FFFFFF") : Rgba::Hex("#FFD23F");
    const Shape box = RoundBox({0.0f, -0.45f}, {0.72f, 0.55f}, 0.06f);
    const Shape lid = RoundBox({0.0f, 0.2f}, {0.84f, 0.18f}, 0.06f);
    for (float side : {-1.0f, 1.0f})
        DrawPart(c, Grow(Polygon({{0.0f, 0.36f}, {side * 0.55f, 0.85f}, {side * 0.7f, 0.42f}}), 0.05f), ribbon, ink);
    DrawPart(c, box, paper, ink);
    c.Fill(Intersect(box, RoundBox({0.0f, -0.45f}, {0.14f, 0.7f})), ribbon);
    DrawPart(c, lid, paper.Lighter(0.12f), ink);
    c.Fill(Intersect(lid, RoundBox({0.0f, 0.2f}, {0.16f, 0.3f})), ribbon);
    DrawPart(c, Circle({0.0f, -0.45f}, 0.36f), Rgba::Hex("#FFFFFF"), ink);
    DrawEmblem(c, theme, {0.0f, -0.45f}, 0.6f, ink);
    for (glm::vec2 at : {glm::vec2(-0.95f, 0.75f), glm::vec2(0.95f, 0.9f), glm::vec2(1.0f, -0.3f)})
        c.Fill(Star(at, 0.16f, 0.05f, 4), Rgba::Hex("#FFFFFF"));
    (void)t;
    return c;
}

Canvas SkinPicture(const Book& book, const std::string& skeleton, const std::string& skin) {
    // 200 by 240 like the shop entry's picture frame.
    Canvas c = Ui(200, 240);
    c.Fill(Circle({0.0f, 0.12f}, 0.95f), Paint::Radial(Rgba::Hex("#FFFFFF"), {-0.25f, 0.4f}, Rgba::Hex("#E2D8F2"), 1.1f));
    Shadow(c, {0.0f, -1.02f}, 0.46f);
    book.rig(skeleton).DrawPose(c, book.files, "Idle", 0.0f, skin, Figure({0.0f, -1.06f}, 1.0f));
    return c;
}

}  // namespace

void DrawPictures(Book& book) {
    const auto& themes = Themes();
    for (int i = 0; i < 4; ++i) {
        book.files.AddSprite("Themes/" + themes[static_cast<std::size_t>(i)].name, ThemePicture(book, i));
        book.files.AddSprite("Rewards/" + themes[static_cast<std::size_t>(i)].name, RewardPicture(i));
    }
    for (const CharacterLook& look : BoyLooks()) book.files.AddSprite("Skins/Boy_" + look.skin, SkinPicture(book, "Boy", look.skin));
    for (const CharacterLook& look : GirlLooks()) book.files.AddSprite("Skins/Girl_" + look.skin, SkinPicture(book, "Girl", look.skin));
}

}  // namespace brimlo::art
