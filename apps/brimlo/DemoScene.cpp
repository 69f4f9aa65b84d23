/*
 * Builds a fixed demonstration scene: a walled tilemap with two skeleton characters, a turning
 * shape, an aim line and a particle effect, and a canvas with a top bar, a slider and a button.
 * BuildDemoScene makes the world first and the UI second. Motion afterwards comes from the
 * components: Spinner and AimSweep work in Update, and a looping tween moves the slider. World and
 * UI meet in one place, where a click on the button finds the confetti object by its name and
 * plays it.
 */
#include "DemoScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

#include <cmath>
#include <vector>

namespace brimlo {
namespace {

using namespace engine;

constexpr float kHalfWidth = 3.5f;  // inner walls at x = +-3.5

// A bevelled square tile image, generated once.
std::shared_ptr<const Sprite> TileSprite(const char* name, Color face, Color edge) {
    // The name is the key: a later call with the same name gets the first image back, whatever
    // colours it passes, so each colour pair needs a name of its own.
    if (!Textures::Has(name)) {
        // Filled with 255 because the loop writes only red, green and blue; alpha keeps this value
        // and the tile is opaque.
        std::vector<std::uint8_t> px(32 * 32 * 4, 255);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The rim is three pixels wide on each side: 0 to 2 and 29 to 31.
                const bool rim = x < 3 || y < 3 || x > 28 || y > 28;
                const Rgba8 c = Rgba8::From(rim ? edge : face);
                std::uint8_t* p = &px[static_cast<std::size_t>((y * 32 + x) * 4)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        Textures::Register(std::make_shared<Texture>(name, 32, 32, std::move(px)));
    }
    // At 32 pixels per unit the 32-pixel image is one world unit wide.
    return Sprite::FromTexture(Textures::Get(name), 32.0f);
}

// `size` is the wanted width in world units: dividing it by the sprite's own width gives the
// scale, and using that for y as well keeps the proportions. The sprite name must resolve, since
// its size is read straight after it is set.
SpriteRenderer* Shape(const char* name, const char* sprite, glm::vec2 at, float size, Color color, int order,
                      GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->SetSprite(sprite);
    s->color = color;
    s->sortingOrder = order;
    const float native = s->sprite()->worldSize().x;
    go->transform().SetLocalPosition({at, 0});
    go->transform().SetLocalScale({size / native, size / native, 1});
    return s;
}

// A character: one of the game's skeletons, playing a looping animation.
GameObject* Character(const char* name, const char* skeleton, const char* animation, glm::vec2 feet, bool faceLeft) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition({feet, 0});
    // A scale of -1 mirrors the object about its own origin, so the feet stay where they were put.
    if (faceLeft) go->transform().SetLocalScale({-1, 1, 1});
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(Resources::Require<SkeletonData>(std::string("skeletons/") + skeleton));
    anim->SetLoop(true);
    anim->SetAnimationName(animation);
    return go;
}

class Spinner final : public Component {
public:
    float degreesPerSecond = -180.0f;

protected:
    // Multiplying by the frame time keeps the speed independent of the frame rate: -180 is a full
    // turn in two seconds, or 3 degrees a frame at 60 frames a second.
    void Update() override { transform().SetLocalAngle(transform().localAngle() + degreesPerSecond * Time::deltaTime()); }
};

// Sweeps the aim back and forth and lays the predicted path: straight, mirrored off the side walls.
class AimSweep final : public Component {
public:
    glm::vec2 origin{0.3f, -6.2f};
    float topY = 2.6f;

protected:
    void Update() override {
        // Needs a LineRenderer on the same object, which BuildWorld adds before this component.
        auto* line = gameObject().GetComponent<LineRenderer>();
        // Swings between 62 and 118 degrees, one full sweep taking about 7.9 seconds. The
        // direction thus always points upwards, which the division by d.y below relies on.
        const float angle = glm::radians(90.0f + 28.0f * std::sin(static_cast<float>(Time::time()) * 0.8f));
        glm::vec2 p = origin, d{std::cos(angle), std::sin(angle)};
        std::vector<glm::vec3> pts{{p, 0}};
        // Each pass adds one straight piece, ending at a side wall or at topY. At 62 degrees the
        // path leaves (0.3, -6.2), meets the right side at about (3.3, -0.56), turns back and ends
        // at the top near x = 1.62.
        for (int bounce = 0; bounce < 4 && p.y < topY; ++bounce) {
            const float wall = d.x > 0 ? kHalfWidth - 0.2f : -kHalfWidth + 0.2f;
            // A nearly vertical aim would divide by almost zero; the huge distance makes the top
            // win instead.
            float t = std::abs(d.x) > 1e-4f ? (wall - p.x) / d.x : 1e9f;
            const float tTop = (topY - p.y) / d.y;
            if (tTop < t) t = tTop;
            p += d * t;
            pts.emplace_back(p, 0);
            d.x = -d.x;
        }
        line->SetPositions(std::move(pts));
    }
};

// Sorting orders layer the scene: shapes at 1, the aim line at 5 and the confetti at 8.
void BuildWorld() {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8.6f;
    camera->backgroundColor = Color::FromBytes(142, 202, 230);

    auto wall = std::make_shared<Tile>("Wall", TileSprite("DemoWall", Color::FromBytes(124, 92, 196),
                                                          Color::FromBytes(84, 58, 150)));
    auto themed = std::make_shared<Tile>("Toilet_Wall", TileSprite("DemoWallToilet", Color::FromBytes(96, 170, 190),
                                                                   Color::FromBytes(60, 124, 148)));
    TileAssets::Register(wall, "PurpleTile");
    TileAssets::Register(themed, "PurpleTile");
    auto* grid = GameObject::Create("Grid");
    // With cells one unit wide, column 0 covers x from -4.5 to -3.5 and column 8 from 3.5 to 4.5,
    // which gives the inner walls of kHalfWidth. Moving the grid or changing its width means
    // changing that constant too.
    grid->transform().SetPosition({-4.5f, -9.0f, 0});
    auto* map = grid->AddComponent<Tilemap>();
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 9; ++x)
            if (x == 0 || x == 8 || y == 0 || y == 17) map->SetTile({x, y}, wall);
    // Two ledges inside the ring. Row 11 covers y from 2 to 3, so the Receiver placed at y = 3
    // stands on the right one, just as the Thrower at y = -8 stands on the floor row.
    for (int x = 1; x < 4; ++x) map->SetTile({x, 9}, wall);
    for (int x = 5; x < 8; ++x) map->SetTile({x, 11}, wall);
    // Re-tiled for the theme: the plain wall becomes its Toilet variant.
    map->SwapTile(wall.get(), themed);

    Character("Thrower", "Boy", "Idle Paper", {0, -8.0f}, false);
    Character("Receiver", "Girl", "Idle Popup", {2.0f, 3.0f}, true);
    auto* saw = Shape("Saw", "White", {1.9f, -1.6f}, 1.1f, Color::FromBytes(90, 90, 100), 1);
    saw->gameObject().AddComponent<Spinner>();
    // Replaces the even scale Shape worked out, so the 0.4 has no say in the final size. For a
    // sprite 0.04 units wide and high, the factors 40 and 8.75 give a plate of 1.6 by 0.35.
    Shape("Plate", "White", {-2.0f, -2.5f}, 0.4f, Color::FromBytes(230, 230, 240), 1)
        ->transform()
        .SetLocalScale({1.6f / 0.04f, 0.35f / 0.04f, 1});

    auto* aim = GameObject::Create("AimLine");
    auto* line = aim->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.12f;
    line->startColor = Color{0, 1, 0, 1};
    line->endColor = Color{0, 1, 0, 0.6f};
    line->SetTexture("Dash");
    line->textureScale = {1.0f / 0.25f, 1};
    line->sortingOrder = 5;
    aim->AddComponent<AimSweep>();

    // The button's listener looks this object up by name, so a new name has to be changed there as
    // well.
    auto* confetti = GameObject::Create("Confetti");
    confetti->transform().SetPosition({2.0f, 5.4f, 0});
    auto* fx = confetti->AddComponent<ParticleSystem>();
    fx->settings = ParticleSettings::Confetti();
    fx->settings.direction = -90.0f;
    fx->settings.spread = 160.0f;
    fx->settings.speed = 6.0f;
    fx->sortingOrder = 8;
}

// Where the anchors coincide on an axis, `size` is the length itself; where they are apart, it is
// added to the stretched span. The top bar's {0, 150} therefore means full width and 150 high.
RectTransform* Panel(const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                     glm::vec2 size) {
    auto* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(GameObject* parent, const char* text, float size, Color color) {
    auto* rt = Panel("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

void BuildUi() {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* safe = Panel("SafeArea", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe->FitToSafeArea();

    auto* bar = Panel("TopBar", &safe->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 150});
    // The pivot on the top edge makes the bar hang down from its anchor; a centred one would leave
    // 75 of its 150 units above the safe area.
    bar->pivot = {0.5f, 1.0f};
    bar->gameObject().AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.2f, 0.55f};
    Label(&bar->gameObject(), "LEVEL 1", 64, Color::White());

    auto* progress = Panel("WinPointProcessSlider", &safe->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -200}, {700, 36});
    progress->gameObject().AddComponent<Image>()->color = Color{0, 0, 0, 0.35f};
    auto* slider = progress->gameObject().AddComponent<Slider>();
    slider->SetInteractable(false);
    auto* fillArea = Panel("Fill Area", &progress->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Both anchors lie on the left edge and the size is zero, so the fill has no width of its own
    // and depends on the slider it is given to as fillRect.
    auto* fill = Panel("Fill", &fillArea->gameObject(), {0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill->gameObject().AddComponent<Image>()->color = Color::FromBytes(255, 214, 64);
    slider->fillRect = fill;
    slider->SetValue(0.4f);
    // Runs from the 0.4 set above to 0.8 and back, 1.5 seconds each way, without end.
    UITweens::Value(*slider, 0.8f, 1.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);

    auto* play = Panel("PlayButton", &safe->gameObject(), {1, 0}, {1, 0}, {-210, 110}, {300, 120});
    play->gameObject().AddComponent<Image>()->color = Color::FromBytes(76, 175, 80);
    auto* button = play->gameObject().AddComponent<Button>();
    Label(&play->gameObject(), "PLAY", 60, Color::White());

    auto* speaker = play->gameObject().AddComponent<AudioSource>();
    speaker->clip = AudioClip::Tone("Tap", 660.0f, 0.12f, AudioClip::Wave::Square, 0.25f);
    // The captured speaker sits on the button's own object, to which AddTo also ties the listener.
    // The confetti is looked up at each click instead, and nothing is played if it is gone.
    button->onClick().AddListener([speaker] {
        speaker->Play();
        if (auto* fx = GameObject::Find("Confetti")) fx->GetComponent<ParticleSystem>()->Play();
    }).AddTo(play->gameObject());
}

}  // namespace

// Adds to what is already there and clears nothing: a second call makes a second set of objects,
// though the tile textures are reused.
void BuildDemoScene() {
    BuildWorld();
    BuildUi();
}

}  // namespace brimlo
