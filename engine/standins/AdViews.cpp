/*
 * Builds the two ad overlays out of ordinary UI objects: a full-screen panel with a countdown and
 * a close button, and a banner strip along the bottom. Both start from Root, which supplies the
 * canvas, and hang their parts on it with Element and Label. The views keep no time and decide
 * nothing: the seconds come in through SetSecondsLeft, the button runs the given callback, and an
 * overlay stays until Close destroys its root.
 */
#include "engine/standins/AdViews.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

// Above every canvas the game authors; a full-screen ad above the banner.
constexpr int kFullScreenSortingOrder = 30000;
constexpr int kBannerSortingOrder = 29000;
// The banner strip's height in canvas units.
constexpr float kBannerHeight = 160.0f;

GameObject* Element(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                    glm::vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

// The text's box is anchored to the whole parent with no offset, so the parent decides where it
// sits. It is no raycast target, which leaves presses to what lies under it, such as the Close
// button's image.
Text* Label(GameObject& parent, const char* name, std::string_view text, float fontSize, Color color) {
    GameObject* go = Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = go->AddComponent<Text>();
    t->text = std::string(text);
    t->fontSize = fontSize;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// The overlays' canvases scale against the default reference resolution, halfway between its
// width and its height.
constexpr float kOverlayMatch = 0.5f;

GameObject* Root(const char* name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    // Kept across scene loads, so a scene change does not remove an overlay; Close has to.
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    // HeightOn computes with this same match value and the default reference resolution. Changing
    // either here alone would make its result differ from the strip drawn.
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = kOverlayMatch;
    return root;
}

}  // namespace

FullScreenAdView FullScreenAdView::Open(std::string_view title, std::string_view placement, double seconds,
                                        std::function<void()> onClose) {
    GameObject* root = Root("AdOverlay", kFullScreenSortingOrder);
    // The panel catches every press, so nothing under the ad can be touched.
    GameObject* panel = Element("Panel", *root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<Image>()->color = Color{0.05f, 0.06f, 0.09f, 0.96f};

    Label(*Element("Title", *panel, {0, 0.5f}, {1, 0.5f}, {0, 320}, {0, 120}), "Text", title, 80, Color::White());
    Label(*Element("Placement", *panel, {0, 0.5f}, {1, 0.5f}, {0, 200}, {0, 80}), "Text", placement, 48,
          Color{0.7f, 0.75f, 0.85f, 1.0f});
    Text* countdown = Label(*Element("Countdown", *panel, {0, 0.5f}, {1, 0.5f}, {0, -40}, {0, 200}), "Text", "",
                            160, Color::FromBytes(255, 214, 64));

    GameObject* closeObject = Element("Close", *panel, {1, 1}, {1, 1}, {-170, -110}, {260, 110});
    closeObject->AddComponent<Image>()->color = Color{0.85f, 0.85f, 0.88f, 1.0f};
    auto* close = closeObject->AddComponent<Button>();
    Label(*closeObject, "Text", "Close", 48, Color{0.1f, 0.1f, 0.12f, 1.0f});
    // A press does not take the overlay down by itself; onClose has to start that.
    close->onClick().AddListener(std::move(onClose)).AddTo(closeObject);

    FullScreenAdView view{root, countdown, close};
    // The countdown label was created empty, so the first number is set here.
    view.SetSecondsLeft(seconds);
    return view;
}

void FullScreenAdView::SetSecondsLeft(double seconds) {
    // Rounded up and held at 0 or more: 4.2 shows 5, 0.3 shows 1, and -2 shows 0.
    if (Text* t = countdown.Get()) t->text = std::to_string(static_cast<long long>(std::ceil(std::max(0.0, seconds))));
}

void FullScreenAdView::Close() {
    if (GameObject* go = root.Get()) Destroy(go);
    root = {};
    countdown = {};
    close = {};
}

float BannerAdView::HeightOn(glm::vec2 screen) {
    // A scale of 0.5, for example, gives 160 * 0.5 = 80.
    return kBannerHeight * CanvasScaler::ScaleFor(screen, CanvasScaler().referenceResolution, kOverlayMatch);
}

BannerAdView BannerAdView::Open(std::string_view text) {
    GameObject* root = Root("AdBanner", kBannerSortingOrder);
    GameObject* strip = Element("Strip", *root, {0, 0}, {1, 0}, {0, kBannerHeight / 2.0f}, {0, kBannerHeight});
    auto* image = strip->AddComponent<Image>();
    image->color = Color{0.92f, 0.92f, 0.95f, 1.0f};
    image->raycastTarget = false;  // the strip does not take the touches meant for the game
    Label(*strip, "Text", text, 44, Color{0.2f, 0.2f, 0.25f, 1.0f});
    return BannerAdView{root};
}

void BannerAdView::Close() {
    if (GameObject* go = root.Get()) Destroy(go);
    // The cleared handle leaves a second Close nothing to destroy.
    root = {};
}

}  // namespace engine
