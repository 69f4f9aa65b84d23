#pragma once
// A 1080x1920 screen with one scaled canvas, and helpers to build UI elements on it.
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace brimlo::test {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::SetScreenSize({1080, 1920});
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    }
    void TearDown() override {
        engine::Input::SetScreenSize({1080, 1920});
        EngineFixture::TearDown();
    }

    // An element centred at `at` (canvas units from the parent's centre) of the given size.
    engine::RectTransform* Element(const char* name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetParent(&(parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return rt;
    }
    engine::Image* Box(const char* name, glm::vec2 at, glm::vec2 size, engine::GameObject* parent = nullptr) {
        return Element(name, parent, at, size)->gameObject().AddComponent<engine::Image>();
    }
    // A tap: down in one frame, up in the next.
    void Tap(glm::vec2 screen) {
        engine::Input::FeedPointerDown(screen);
        driver.Frame();
        engine::Input::FeedPointerUp(screen);
        driver.Frame();
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

}  // namespace brimlo::test
