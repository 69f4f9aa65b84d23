/*
 * Builds a text screen entirely in code, so showing it needs no scene or layout file. Show creates
 * a tagged camera and a canvas, has Wrap cut the message into lines, then stacks a title and one
 * text object per line around the middle of the screen.
 */
#include "game/app/BootErrorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr std::size_t kLineWidth = 44;  // characters that fit the 1080-wide reference canvas
constexpr std::size_t kMostLines = 30;
constexpr float kLineHeight = 46.0f;

engine::RectTransform* Element(const char* name, engine::GameObject& parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return go->AddComponent<engine::RectTransform>();
}

}  // namespace

void BootErrorScreen::Show(std::string_view message) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromBytes(24, 26, 32);

    engine::GameObject* root = engine::GameObject::Create("BootError");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;

    const std::vector<std::string> lines = Wrap(message, kLineWidth);
    // Half the height of the text block with two spare lines added. For 3 lines this is 0.5 * 46 *
    // 5 = 115, so the lines sit at 115, 69 and 23 and the title at 175.
    const float top = 0.5f * kLineHeight * static_cast<float>(lines.size() + 2);
    engine::RectTransform* title = Element("Title", *root);
    title->SetAnchors({0, 0.5f}, {1, 0.5f});
    title->anchoredPosition = {0, top + 60.0f};
    title->sizeDelta = {-80, 80};
    auto* titleText = title->gameObject().AddComponent<engine::Text>();
    titleText->text = "Brimlo cannot start";
    titleText->fontSize = 64;
    titleText->color = engine::Color::FromBytes(255, 214, 64);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::RectTransform* line = Element("Line", *root);
        line->SetAnchors({0, 0.5f}, {1, 0.5f});
        line->anchoredPosition = {0, top - kLineHeight * static_cast<float>(i)};
        line->sizeDelta = {-80, kLineHeight};
        auto* text = line->gameObject().AddComponent<engine::Text>();
        text->text = lines[i];
        text->fontSize = 34;
        text->alignment = engine::TextAlignment::MiddleLeft;
        text->color = engine::Color::White();
        text->raycastTarget = false;
    }
}

std::vector<std::string> BootErrorScreen::Wrap(std::string_view message, std::size_t width) {
    std::vector<std::string> lines;
    while (!message.empty() && lines.size() < kMostLines) {
        if (message.size() <= width) {
            lines.emplace_back(message);
            break;
        }
        // The search starts at index `width`, one past the last character that fits, so a space
        // there still gives a full line: with width 5, "hello world" becomes "hello" and "world".
        std::size_t cut = message.rfind(' ', width);
        // A word longer than the line, such as a file path, is split at the width. A cut of 0,
        // from a leading space, would add an empty line.
        if (cut == std::string_view::npos || cut == 0) cut = width;
        lines.emplace_back(message.substr(0, cut));
        message.remove_prefix(cut);
        while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
    }
    if (lines.size() == kMostLines && !message.empty()) lines.back() += " ...";
    return lines;
}

}  // namespace game
