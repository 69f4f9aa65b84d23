/*
 * Draws the contents of a content folder as one tall picture, using the engine without a window.
 * Each section asks the Sheet for cells, creates game objects at those places in the world and
 * leaves its captions with the Sheet. Only when the last section is done is the height known, so
 * the camera and the text labels are made after them. A single frame then brings the skeletons to
 * their moments, and the result is captured to the PNG.
 */
#include "ContactSheet.h"

#include "CharacterLook.h"
#include "Themes.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Transform.h"
#include "engine/setup/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileBase.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace brimlo::art {
namespace {

// One scale serves the image size, the camera and the labels, which keeps the captions beside
// their pictures. At 26 units wide the sheet is 2080 pixels across.
constexpr float kPixelsPerUnit = 80.0f;
constexpr float kWidth = 26.0f;  // units
constexpr float kMargin = 0.3f;
// Pose divides by this same step, so it must stay equal to the step the driver runs with.
constexpr double kFrame = 1.0 / 60.0;

engine::Color ColorOf(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }

// Lays items out left to right in rows, top down, in world units (y grows upwards, so rows go negative).
class Sheet {
public:
    // The position is in world units and marks the left end of the text at half its height, while
    // the size is in pixels.
    struct Label {
        glm::vec2 at;
        std::string text;
        float size;
    };

    // Takes 1.15 units of height. The first title starts from y = -0.3, puts its text at -1.0 and
    // leaves the next row to begin at -1.45.
    void Title(const std::string& text) {
        NewRow();
        y_ -= 0.35f;
        labels_.push_back({{kMargin, y_ - 0.35f}, text, 30.0f});
        y_ -= 0.8f;
    }
    // The next cell of the given size: its bottom-left corner.
    glm::vec2 Cell(glm::vec2 size) {
        // The second test lets an item wider than the sheet stay in a row that is still empty,
        // instead of wrapping without end in sight. Cells 4.6 wide start at 0.3, 5.05, 9.8, 14.55
        // and 19.3; the fifth ends at 23.9, inside the limit of 25.7, and a sixth would wrap.
        if (x_ + size.x > kWidth - kMargin && x_ > kMargin) NewRow();
        const glm::vec2 corner{x_, y_ - size.y};
        x_ += size.x + 0.15f;
        // Cells hang from the top of the row, so the tallest one decides how far down the next row
        // starts.
        rowHeight_ = std::max(rowHeight_, size.y);
        return corner;
    }
    void Caption(glm::vec2 at, const std::string& text) { labels_.push_back({at, text, 15.0f}); }
    // Calling this on an empty row moves nothing down, so a section may call it straight after a
    // title without leaving a gap.
    void NewRow() {
        if (rowHeight_ > 0.0f) y_ -= rowHeight_ + 0.25f;
        rowHeight_ = 0.0f;
        x_ = kMargin;
    }
    // Closes the last row first, as its height is not yet taken off y_. The result is negative,
    // and asking again gives the same value.
    float bottom() {
        NewRow();
        return y_ - kMargin;
    }
    const std::vector<Label>& labels() const { return labels_; }

private:
    float x_ = kMargin, y_ = -kMargin, rowHeight_ = 0.0f;
    std::vector<Label> labels_;
};

// Takes the bottom-left corner, as Sheet::Cell returns it, and places the sprite by its centre.
// The sections pass order -10 to keep panels behind the pictures, which use order 1.
engine::GameObject* Quad(glm::vec2 corner, glm::vec2 size, const engine::Color& color, int order) {
    auto* go = engine::GameObject::Create("Swatch");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite("White");
    r->color = color;
    r->sortingOrder = order;
    // "White" is 4 pixels: 0.04 units at the default density.
    go->transform().SetPosition(glm::vec3(corner + size * 0.5f, 0.0f));
    // A panel 4.6 units wide therefore gets an x scale of 115.
    go->transform().SetLocalScale({size.x / 0.04f, size.y / 0.04f, 1.0f});
    return go;
}

void SpriteIn(glm::vec2 corner, glm::vec2 box, const std::string& name) {
    auto sprite = engine::Sprites::Get(name);
    auto* go = engine::GameObject::Create(name);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingOrder = 1;
    const glm::vec2 size = sprite->worldSize();
    // The tighter side decides, so the proportions are kept, and small sprites grow to 1.6 times
    // at most. In a box of 1.8 by 1.3 a sprite of 0.9 by 0.5 could grow 2 or 2.6 times, and gets
    // 1.6.
    const float scale = std::min({box.x / size.x, box.y / size.y, 1.6f});
    go->transform().SetPosition(glm::vec3(corner + box * 0.5f, 0.0f));
    go->transform().SetLocalScale({scale, scale, 1.0f});
}

// Sets up a skeleton standing at the given point but does not move it to the wanted time itself;
// that happens in the one frame DrawContactSheet runs. The skin, the loop flag and the animation
// are set before Initialize so that it starts with them.
engine::SkeletonAnimation* Pose(glm::vec2 feet, const std::string& skeleton, const std::string& skin, const std::string& animation,
                                float time, bool loop, float scale = 1.0f) {
    auto* go = engine::GameObject::Create(skeleton);
    go->transform().SetPosition(glm::vec3(feet, 0.0f));
    go->transform().SetLocalScale({scale, scale, 1.0f});
    auto* s = go->AddComponent<engine::SkeletonAnimation>();
    s->SetSkeletonData(engine::Resources::Require<engine::SkeletonData>("skeletons/" + skeleton));
    s->SetInitialSkinName(skin);
    s->SetLoop(loop);
    s->SetAnimationName(animation);
    s->Initialize(true);
    // One frame of the loop advances every pose to its own moment.
    s->timeScale = static_cast<float>(time / kFrame);
    return s;
}

// Returns sprite names relative to the sprites folder and without the extension, such as fx/Name
// for Name.png in fx. Subfolders are not searched.
std::vector<std::string> PngsIn(const std::filesystem::path& content, const std::string& folder) {
    std::vector<std::string> out;
    const auto dir = content / "sprites" / folder;
    // A missing folder counts as an empty one, and SpritesSection then leaves out the title too.
    if (!std::filesystem::exists(dir)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") out.push_back(folder + "/" + e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the sheet the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void WallsSection(Sheet& sheet) {
    sheet.Title("Walls: the plain wall and each theme's, on the theme's camera colour");
    // The camera colours are picked by index, so the first four themes must stay in the order
    // Toilet, Football, Captain, Dog.
    const std::vector<std::pair<std::string, Rgba>> sets = {{"Wall", Rgba::Hex("#E0E0E0")}, {"Toilet_Wall", Themes()[0].camera},
                                                            {"Football_Wall", Themes()[1].camera}, {"Captain_Wall", Themes()[2].camera},
                                                            {"Dog_Wall", Themes()[3].camera}};
    for (const auto& [name, camera] : sets) {
        const glm::vec2 c = sheet.Cell({4.6f, 3.9f});
        Quad(c, {4.6f, 3.9f}, ColorOf(camera), -10);
        auto* go = engine::GameObject::Create(name);
        auto* map = go->AddComponent<engine::Tilemap>();
        go->transform().SetPosition(glm::vec3(c + glm::vec2(0.3f, 0.3f), 0.0f));
        auto tile = engine::TileAssets::Get("PurpleTile/" + name);
        for (int x = 0; x < 4; ++x) map->SetTile({x, 0}, tile);
        for (int y = 1; y < 3; ++y) {
            map->SetTile({0, y}, tile);
            map->SetTile({3, y}, tile);
        }
        // This ninth tile hangs inward from the right-hand column. The result is a cup with a
        // partly covered opening, which shows the tile with many different neighbours: ends,
        // corners, straight runs and an overhang.
        map->SetTile({2, 2}, tile);
        sheet.Caption(c + glm::vec2(0.1f, 3.6f), name);
    }
}

void SpritesSection(Sheet& sheet, const std::string& title, const std::vector<std::string>& names, glm::vec2 box, const Rgba& under) {
    if (names.empty()) return;
    sheet.Title(title);
    for (const std::string& name : names) {
        // The extra 0.35 units below the panel hold the caption. The sprite is then inset by 0.05
        // on each side of its box.
        const glm::vec2 c = sheet.Cell(box + glm::vec2(0.0f, 0.35f));
        Quad(c + glm::vec2(0.0f, 0.35f), box, ColorOf(under), -10);
        SpriteIn(c + glm::vec2(0.05f, 0.4f), box - 0.1f, name);
        // Without a slash, find returns npos and adding 1 wraps to 0, so "Saw" stays whole while
        // "props/Roll" becomes "Roll".
        std::string caption = name.substr(name.find('/') + 1);
        // The prefix is 15 characters long; the number must follow if the prefix changes.
        if (caption.rfind("Setting_Button_", 0) == 0) caption = caption.substr(15);
        sheet.Caption(c + glm::vec2(0.05f, 0.15f), caption);
    }
}

void SkinsSection(Sheet& sheet, const std::string& skeleton, const std::vector<CharacterLook>& looks) {
    sheet.Title(skeleton + ": every skin (the title it is styled after)");
    for (const CharacterLook& look : looks) {
        // Of the 2.95 units of height, the lower 0.45 hold two lines of text, the skin's name
        // above its title, and 2.5 are left for the figure.
        const glm::vec2 c = sheet.Cell({1.45f, 2.95f});
        Quad(c + glm::vec2(0.0f, 0.45f), {1.45f, 2.5f}, ColorOf(Rgba::Hex("#F3EEF8")), -10);
        Pose(c + glm::vec2(0.72f, 0.55f), skeleton, look.skin, "Idle", 0.0f, true, 0.95f);
        sheet.Caption(c + glm::vec2(0.05f, 0.3f), look.skin);
        sheet.Caption(c + glm::vec2(0.05f, 0.07f), look.title);
    }
}

void AnimationsSection(Sheet& sheet, const std::string& skeleton, const std::string& skin, const std::vector<std::pair<std::string, float>>& animations,
                       int frames) {
    sheet.Title(skeleton + " (" + skin + "): each animation at evenly spaced moments");
    for (const auto& [name, duration] : animations) {
        // Each animation starts its own row. After the label cell the moments begin at x = 3.05
        // and take 1.8 units each, so up to 12 fit before they would wrap below the label.
        sheet.NewRow();
        const glm::vec2 label = sheet.Cell({2.6f, 2.7f});
        sheet.Caption(label + glm::vec2(0.1f, 1.3f), name);
        for (int i = 0; i < frames; ++i) {
            // The end is left out, as a loop is back at its start there. Six moments of a 2 s
            // animation fall at 0, 0.33, 0.67, 1, 1.33 and 1.67 s.
            const float t = duration * static_cast<float>(i) / static_cast<float>(frames);
            const glm::vec2 c = sheet.Cell({1.65f, 2.7f});
            Quad(c, {1.65f, 2.7f}, ColorOf(Rgba::Hex("#F3EEF8")), -10);
            Pose(c + glm::vec2(0.85f, 0.15f), skeleton, skin, name, t, true, 0.95f);
            char when[16];
            std::snprintf(when, sizeof when, "%.2f s", t);
            sheet.Caption(c + glm::vec2(0.05f, 0.1f), when);
        }
    }
}

void RiggedPropsSection(Sheet& sheet) {
    sheet.Title("Animated props: the laser's button, the pipe mouths, the saw");
    const std::vector<std::tuple<std::string, std::string, float>> poses = {
        {"Button", "Button/Idle", 0.0f}, {"Button", "Button/Idle", 0.5f}, {"Button", "Button/Activated", 0.0f},
        {"Pipe", "Wind/Wind blows in", 0.0f}, {"Pipe", "Wind/Wind blows in", 0.3f}, {"Pipe", "Wind/Wind blows out", 0.0f},
        {"Pipe", "Wind/Wind blows out", 0.3f}, {"Saw", "Spin", 0.0f}, {"Saw", "Spin", 0.1f}};
    for (const auto& [skeleton, animation, time] : poses) {
        const glm::vec2 c = sheet.Cell({1.9f, 1.75f});
        Quad(c + glm::vec2(0.0f, 0.35f), {1.9f, 1.4f}, ColorOf(Rgba::Hex("#F3EEF8")), -10);
        // The panel runs from 0.35 to 1.75, so 1.05 puts the saw's origin at its middle; the other
        // props have theirs 0.3 lower.
        Pose(c + glm::vec2(0.95f, skeleton == "Saw" ? 1.05f : 0.75f), skeleton, "", animation, time, true, 1.0f);
        char when[64];
        // Only the last word is kept: "Wind/Wind blows in" gives "in 0.3 s". A name without a
        // space stays whole by the same npos wrap as in SpritesSection.
        std::snprintf(when, sizeof when, "%s %.1f s", animation.substr(animation.rfind(' ') + 1).c_str(), time);
        sheet.Caption(c + glm::vec2(0.05f, 0.15f), when);
    }
}

// The list comes from the loaded skeleton, so a newly added animation joins the sheet without a
// change here.
std::vector<std::pair<std::string, float>> AnimationsOf(const std::string& skeleton) {
    auto data = engine::Resources::Require<engine::SkeletonData>("skeletons/" + skeleton);
    std::vector<std::pair<std::string, float>> out;
    for (const std::string& name : data->AnimationNames()) out.push_back({name, data->FindAnimation(name)->duration});
    return out;
}

}  // namespace

int DrawContactSheet(const std::filesystem::path& content, const std::filesystem::path& png, std::ostream& err) {
    engine::Debug::SetEcho(false);
    // This comes before the sections, which look up sprites, tiles and skeletons by name.
    engine::Resources::SetRoot(content);
    engine::RegisterEngineComponents();
    engine::InstallSdlOffscreen();
    engine::HeadlessDriver loop(kFrame);
    Sheet sheet;
    // An exception from a section ends the run with its message and code 1, before any image is
    // captured.
    try {
        WallsSection(sheet);
        SpritesSection(sheet, "Backgrounds, one per theme", PngsIn(content, "backgrounds"), {2.7f, 4.8f}, Rgba::Hex("#FFFFFF"));
        SpritesSection(sheet, "Props", {"props/Roll", "props/Football", "props/Bee", "Saw", "LaserBeam", "Goal", "Plate_Toilet", "Plate_Football",
                                        "Plate_Captain", "Plate_Dog"},
                       {1.9f, 1.4f}, Rgba::Hex("#F3EEF8"));
        RiggedPropsSection(sheet);
        SpritesSection(sheet, "Particle sprites (tinted by each effect)", PngsIn(content, "fx"), {1.0f, 1.0f}, Rgba::Hex("#3A3150"));
        SpritesSection(sheet, "Settings buttons (ButtonUI)", PngsIn(content, "ButtonUI"), {1.4f, 1.4f}, Rgba::Hex("#FFF8EE"));
        SpritesSection(sheet, "Interface (UI/)", PngsIn(content, "UI"), {2.2f, 1.5f}, Rgba::Hex("#CFC6E0"));
        SpritesSection(sheet, "Theme pictures (the reward popup) and progress-reward pictures", Concat(PngsIn(content, "Themes"), PngsIn(content, "Rewards")),
                       {2.2f, 2.2f}, Rgba::Hex("#CFC6E0"));
        SpritesSection(sheet, "Shop pictures of the skins", PngsIn(content, "Skins"), {1.1f, 1.38f}, Rgba::Hex("#CFC6E0"));
        SkinsSection(sheet, "Boy", BoyLooks());
        SkinsSection(sheet, "Girl", GirlLooks());
        AnimationsSection(sheet, "Boy", "Skin5", AnimationsOf("Boy"), 6);
        AnimationsSection(sheet, "Girl", "Skin13", AnimationsOf("Girl"), 6);
        AnimationsSection(sheet, "Dog", "default", AnimationsOf("Dog"), 6);
    } catch (const std::exception& e) {
        err << "brimlo-art sheet: " << e.what() << "\n";
        return 1;
    }
    const float bottom = sheet.bottom();
    // The height is rounded up so the lowest strip is not cut: 8000.8 pixels become 8001.
    const glm::ivec2 size{static_cast<int>(kWidth * kPixelsPerUnit), static_cast<int>(std::ceil(-bottom * kPixelsPerUnit))};
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // This is half the visible height in units. Taking it from the rounded pixel height keeps the
    // scale at exactly 80 pixels per unit.
    camera->orthographicSize = static_cast<float>(size.y) / kPixelsPerUnit * 0.5f;
    camera->backgroundColor = engine::Color::White();
    // The sheet spans y from 0 down to bottom, so half of the negative bottom is its middle.
    cameraObject->transform().SetPosition({kWidth * 0.5f, bottom * 0.5f, -10.0f});

    auto* ui = engine::GameObject::Create("Labels");
    ui->AddComponent<engine::Canvas>();
    for (const Sheet::Label& l : sheet.labels()) {
        auto* go = engine::GameObject::Create("Label");
        go->transform().SetParent(&ui->transform(), false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->pivot = {0.0f, 0.5f};
        // World units become pixels counted from the lower left corner of the image. With bottom
        // at -100, a label at (0.3, -1) lands at (24, 7920).
        rect->anchoredPosition = {l.at.x * kPixelsPerUnit, (l.at.y - bottom) * kPixelsPerUnit};
        rect->sizeDelta = {1200.0f, l.size * 1.4f};
        auto* text = go->AddComponent<engine::Text>();
        text->text = l.text;
        text->fontSize = l.size;
        text->alignment = engine::TextAlignment::MiddleLeft;
        text->color = engine::Color::FromBytes(46, 33, 66);
    }
    // Run exactly once, after the last object exists and before the capture: the time scales set
    // in Pose count on it.
    loop.Frame();
    if (!engine::Graphics::CaptureToPng(png, size)) {
        err << "brimlo-art sheet: " << png.string() << " could not be written\n";
        return 1;
    }
    return 0;
}

}  // namespace brimlo::art
