#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/setup/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace {

using namespace engine;

// A 100x200 view of a 5x10 world (20 pixels per unit): a tile row, two overlapping sprites, a
// two-colour PNG sprite and its mirror, and a dashed line.
class OffscreenRender : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEngineComponents();
        InstallSdlOffscreen();
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 5.0f;
        cam->backgroundColor = Color::FromBytes(51, 102, 153);

        auto green = std::make_shared<Tile>("Grass", Sprites::Get("White"), Color{0, 1, 0, 1});
        auto* map = GameObject::Create("Grid")->AddComponent<Tilemap>();
        map->transform().SetPosition({-2.5f, -5.0f, 0});
        for (int x = 0; x < 5; ++x) map->SetTile({x, 0}, green);

        // Created first but sorted above the red one.
        Square("Blue", {0, 2}, {0, 0, 1, 1}, 1);
        Square("Red", {-1, 2}, {1, 0, 0, 1}, 0);

        if (!Textures::Has("test_red_blue"))
            Textures::Register(Texture::FromPng("test_red_blue", Resources::Root() / "test/render/sprites/red_blue.png"));
        Sprites::Register(Sprite::FromTexture(Textures::Get("test_red_blue"), 1.0f));
        auto* png = GameObject::Create("Png")->AddComponent<SpriteRenderer>();
        png->SetSprite("test_red_blue");
        png->transform().SetPosition({0, -1, 0});
        auto* mirrored = GameObject::Create("Mirrored")->AddComponent<SpriteRenderer>();
        mirrored->SetSprite("test_red_blue");
        mirrored->flipX = true;
        mirrored->transform().SetPosition({0, -3, 0});

        auto* line = GameObject::Create("Aim")->AddComponent<LineRenderer>();
        line->SetPositions({{-2.5f, -2, 0}, {2.5f, -2, 0}});
        line->startWidth = line->endWidth = 0.5f;
        line->startColor = line->endColor = Color{1, 0, 1, 1};
        line->SetTexture("Dash");
        line->textureScale = {1, 1};
    }

    SpriteRenderer* Square(const char* name, glm::vec2 at, Color c, int order) {
        auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        s->SetSprite("White");  // 4 pixels at 100 per unit: scale 50 makes it 2 units wide
        s->transform().SetPosition({at, 0});
        s->transform().SetLocalScale({50, 50, 1});
        s->color = c;
        s->sortingOrder = order;
        return s;
    }

    static void ExpectPixel(const SdlOffscreen& img, int x, int y, Rgba8 want) {
        const Rgba8 got = img.Pixel(x, y);
        EXPECT_TRUE(std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2)
            << "at (" << x << ", " << y << ") got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
            << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
    }
};

TEST_F(OffscreenRender, FixtureSceneHasItsColoursAtKnownPoints) {
    DrawList frame;
    Graphics::BuildFrame(frame, {100, 200});
    SdlOffscreen img(100, 200);
    ASSERT_TRUE(img.ok());
    img.Render(frame);

    const Rgba8 bg{51, 102, 153, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255},
        magenta{255, 0, 255, 255};
    ExpectPixel(img, 50, 10, bg);
    ExpectPixel(img, 20, 60, red);
    ExpectPixel(img, 40, 60, blue);  // overlap: the higher sorting order wins over creation order
    ExpectPixel(img, 60, 60, blue);
    ExpectPixel(img, 40, 120, red);  // PNG: left pixel red, right pixel blue
    ExpectPixel(img, 60, 120, blue);
    ExpectPixel(img, 40, 160, blue);  // mirrored
    ExpectPixel(img, 60, 160, red);
    ExpectPixel(img, 50, 190, green);
    ExpectPixel(img, 5, 140, magenta);  // dash, gap, dash: one repeat per world unit
    ExpectPixel(img, 15, 140, bg);
    ExpectPixel(img, 25, 140, magenta);
}

TEST_F(OffscreenRender, TheCanvasPaintsOverTheWorldWithText) {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {50, 100};  // scale 2 on 100x200
    auto* box = GameObject::Create("Badge");
    box->transform().SetParent(&canvasObject->transform());
    auto* rt = box->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {10, 10};  // 20x20 pixels in the top-left corner, over the blue sprite's row
    box->AddComponent<Image>()->color = Color{1, 1, 0, 1};
    auto* label = GameObject::Create("Label");
    label->transform().SetParent(&canvasObject->transform());
    label->AddComponent<RectTransform>()->sizeDelta = {50, 30};
    auto* text = label->AddComponent<Text>();
    text->text = "WWW";
    text->fontSize = 20;
    text->color = Color::White();

    DrawList frame;
    Graphics::BuildFrame(frame, {100, 200});
    SdlOffscreen img(100, 200);
    img.Render(frame);
    ExpectPixel(img, 10, 10, {255, 255, 0, 255});
    ExpectPixel(img, 30, 10, {51, 102, 153, 255});
    // The label is centred in a 100x60 box around the middle: some of its pixels are white.
    int white = 0;
    for (int y = 70; y < 130; ++y)
        for (int x = 0; x < 100; ++x) {
            const Rgba8 p = img.Pixel(x, y);
            white += p.r > 240 && p.g > 240 && p.b > 240;
        }
    EXPECT_GT(white, 50);
}

TEST_F(OffscreenRender, SkeletonsPaintTheirPosedAttachmentsInTheWorldAndOnTheCanvas) {
    // One bone turned a quarter: a 1x0.5 box stands upright; a circle of radius 0.5 beside it.
    auto data = SkeletonData::Parse(R"({
        "bones": [ { "name": "root" }, { "name": "post", "parent": "root", "rotation": 90 } ],
        "slots": [ { "name": "post", "bone": "post", "attachment": "box" },
                   { "name": "dot", "bone": "root", "attachment": "dot" } ],
        "skins": { "default": { "post": { "box": { "type": "box", "width": 1, "height": 0.5, "color": "#FF0000" } },
                                "dot": { "dot": { "type": "circle", "radius": 0.5, "x": -2.5, "color": "#FFFF00" } } } } })",
                                     "test skeleton");
    auto* world = GameObject::Create("Character")->AddComponent<SkeletonAnimation>();
    world->SetSkeletonData(data);
    world->transform().SetPosition({1.5f, 4.2f, 0});  // pixel (80, 16)

    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>()->sortingOrder = 0;
    canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {100, 200};  // scale 1
    auto* element = GameObject::Create("Portrait");
    element->transform().SetParent(&canvasObject->transform());
    auto* rt = element->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {70, 10};  // skeleton origin at pixel (70, 190)
    auto* ui = element->AddComponent<SkeletonGraphic>();
    ui->SetSkeletonData(data);
    ui->pixelsPerUnit = 4.0f;  // the circle: 4 pixels across, centred 10 pixels left of the origin
    driver.Frame();

    DrawList frame;
    Graphics::BuildFrame(frame, {100, 200});
    SdlOffscreen img(100, 200);
    img.Render(frame);
    const Rgba8 red{255, 0, 0, 255}, yellow{255, 255, 0, 255}, bg{51, 102, 153, 255}, green{0, 255, 0, 255};
    ExpectPixel(img, 80, 16, red);
    ExpectPixel(img, 80, 24, red);  // upright: 20 pixels tall
    ExpectPixel(img, 88, 16, bg);   // and 10 wide
    ExpectPixel(img, 30, 16, yellow);  // the circle, 2.5 units to the left
    ExpectPixel(img, 70, 190, red);    // the UI form over the tile row
    ExpectPixel(img, 60, 190, yellow);
    ExpectPixel(img, 66, 190, green);

    // The world form is drawn from the list of awake skeletons: hidden, disabled or destroyed
    // ones drop out of the frame, and a shown one comes back.
    auto worldPixel = [&] {
        Graphics::BuildFrame(frame, {100, 200});
        img.Render(frame);
        return img.Pixel(80, 16);
    };
    world->gameObject().SetActive(false);
    EXPECT_EQ(worldPixel(), bg);
    world->gameObject().SetActive(true);
    EXPECT_EQ(worldPixel(), red);
    world->SetEnabled(false);
    EXPECT_EQ(worldPixel(), bg);
    world->SetEnabled(true);
    Destroy(&world->gameObject());
    EXPECT_EQ(worldPixel(), bg);
}

TEST_F(OffscreenRender, CaptureWritesAPngOfTheRequestedSize) {
    const auto path = brimlo::test::TempPath("shot.png");
    std::filesystem::remove(path);
    ASSERT_TRUE(Graphics::CaptureToPng(path, {54, 117}));
    auto shot = Texture::FromPng("shot", path);
    EXPECT_EQ(shot->width(), 54);
    EXPECT_EQ(shot->height(), 117);
    std::filesystem::remove(path);

    EXPECT_FALSE(Graphics::CaptureToPng("/proc/no/such/dir/x.png", {10, 10}));
    EXPECT_TRUE(log.Contains("screenshot '/proc/no/such/dir/x.png'", LogLevel::Error));
}

TEST_F(OffscreenRender, TheRenderPhaseSubmitsOnlyActiveEnabledRenderers) {
    NullRenderBackend null;
    Graphics::SetBackend(&null);
    driver.Frame();
    const std::size_t all = null.lastTriangles;
    EXPECT_EQ(null.lastClear, Color::FromBytes(51, 102, 153));
    GameObject::Find("Red")->SetActive(false);
    GameObject::Find("Blue")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    driver.Frame();
    EXPECT_EQ(null.lastTriangles, all - 4);
    Graphics::SetBackend(nullptr);
}

TEST_F(OffscreenRender, ImagesAreLoadedOnceAndSharedAndMissingOnesAreContentErrors) {
    EXPECT_EQ(Sprites::Get("test_red_blue"), Sprites::Get("test_red_blue"));
    EXPECT_EQ(Sprites::Get("White")->texture, Textures::Get("White"));
    // A PNG from <content>/sprites/ by name, once.
    const auto root = Resources::Root();
    Resources::SetRoot(root / "test/render");
    auto fromFolder = Sprites::Get("red_blue");
    Resources::SetRoot(root);
    EXPECT_EQ(fromFolder->texture->width(), 2);
    EXPECT_EQ(fromFolder->rectSize, glm::vec2(2, 1));
    EXPECT_EQ(Sprites::Get("red_blue"), fromFolder);
    EXPECT_THROW(Sprites::Get("no_such_sprite"), ContentError);
    EXPECT_THROW(Texture::FromPng("bad", Resources::Root() / "test/render/missing.png"), ContentError);
}

TEST_F(OffscreenRender, AClipRectangleCutsQuadsBlitsAndTextAndEndsWithItsCommands) {
    DrawList frame;
    frame.Reset({100, 200}, Color::Black());
    const Rgba8 red{255, 0, 0, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
    const std::array<glm::vec2, 4> whole = {glm::vec2(0, 0), {100, 0}, {100, 200}, {0, 200}};
    frame.SetClip(ClipRect{{20, 30}, {60, 90}});
    frame.AddQuad(nullptr, whole, {0, 0}, {1, 1}, red);  // a blit
    TextItem label;
    label.text = "MMMMMMMM";
    label.fontSize = 40;
    label.rectMin = {0, 50};
    label.rectMax = {100, 130};  // across the clip's lower edge
    frame.AddText(label);
    frame.SetClip(std::nullopt);
    // Unclipped again: a turned quad goes through the triangle path.
    frame.AddQuad(nullptr, {glm::vec2(80, 150), {90, 160}, {80, 170}, {70, 160}}, {0, 0}, {1, 1}, white);
    frame.SetClip(ClipRect{{0, 0}, {0, 0}});
    frame.AddQuad(nullptr, whole, {0, 0}, {1, 1}, white);  // cut away entirely: not even recorded
    ASSERT_EQ(frame.commands.size(), 3u);

    SdlOffscreen img(100, 200);
    ASSERT_TRUE(img.ok());
    img.Render(frame);
    ExpectPixel(img, 40, 60, red);
    ExpectPixel(img, 10, 60, black);
    ExpectPixel(img, 40, 95, black);
    ExpectPixel(img, 80, 160, white);
    // The white label shows over the red inside the clip, and nowhere outside it.
    int inside = 0, outside = 0;
    for (int y = 50; y < 130; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool in = x >= 20 && x < 60 && y >= 30 && y < 90;
            (in ? inside : outside) += img.Pixel(x, y).g > 0 ? 1 : 0;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace

namespace {

using namespace engine;

TEST(OffscreenEdges, QuadsSharingAFractionalEdgeLeaveNoGapBetweenThem) {
    InstallSdlOffscreen();
    DrawList frame;
    frame.Reset({40, 20}, Color::Black());
    const Rgba8 white{255, 255, 255, 255};
    // Three textured quads side by side whose shared edges fall between pixels (a sliced image's
    // parts at a fractional scale).
    const float edges[] = {2.3f, 10.6f, 21.4f, 33.7f};
    std::vector<std::uint8_t> px(4 * 4 * 4, 255);
    px[3] = 254;  // not opaque throughout: drawn as a texture, not a plain fill
    auto texture = std::make_shared<Texture>("test edges", 4, 4, std::move(px));
    for (int i = 0; i < 3; ++i)
        frame.AddQuad(texture.get(), {glm::vec2(edges[i], 4), {edges[i + 1], 4}, {edges[i + 1], 16}, {edges[i], 16}},
                      {0.25f, 0.25f}, {0.75f, 0.75f}, white);
    SdlOffscreen img(40, 20);
    ASSERT_TRUE(img.ok());
    img.Render(frame);
    for (int x = 3; x < 33; ++x) EXPECT_EQ(img.Pixel(x, 10), white) << "column " << x;
    EXPECT_EQ(img.Pixel(1, 10), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(img.Pixel(35, 10), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
