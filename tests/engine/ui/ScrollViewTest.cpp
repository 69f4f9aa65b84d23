// A scroll view of buttons: dragging scrolls it and clicks nothing, a tap still clicks, the ends
// hold, letting go glides, and what scrolls out of the mask is neither drawn nor hit.
#include "support/engine/UiFixture.h"

#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StackLayout.h"

#include <vector>

namespace {

using namespace engine;

// A 600x300 viewport centred on the 1080x1920 screen (x 240..840, y 810..1110) holding a row of
// 200x200 buttons 20 apart, laid out from its left edge.
class ScrollView : public brimlo::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* view = Box("Viewport", {0, 0}, {600, 300});
        view->gameObject().AddComponent<RectMask>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        content = Element("Content", &view->gameObject(), {0, 0}, {0, 200});
        content->anchorMin = content->anchorMax = content->pivot = {0.0f, 0.5f};
        layout = content->gameObject().AddComponent<StackLayout>();
        layout->axis = StackLayout::Axis::Horizontal;
        layout->spacing = 20.0f;
        scroll->content = content;
        for (int i = 0; i < 5; ++i) AddButton();
        layout->Apply();
    }

    Button* AddButton() {
        const int index = static_cast<int>(buttons.size());
        Image* img = Box("Item", {0, 0}, {200, 200}, &content->gameObject());
        auto* b = img->gameObject().AddComponent<Button>();
        clicks.push_back(0);
        listeners.push_back(b->onClick().AddListener([this, index] { ++clicks[static_cast<std::size_t>(index)]; }));
        buttons.push_back(b);
        return b;
    }

    // Finger down at `from`, moved to `to` in `steps` frames, lifted there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Input::FeedPointerDown(from);
        driver.Frame();
        for (int i = 1; i <= steps; ++i) {
            Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            driver.Frame();
        }
        Input::FeedPointerUp(to);
        driver.Frame();
    }

    // The first button's centre on screen, at the start.
    const glm::vec2 first{340, 960};
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    StackLayout* layout = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> clicks;
    std::vector<Subscription> listeners;
};

TEST_F(ScrollView, TheLayoutLinesUpActiveChildrenAndFitsTheContent) {
    EXPECT_EQ(content->sizeDelta.x, 5 * 200 + 4 * 20);
    const Rect third = buttons[2]->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(third.min, glm::vec2(240 + 2 * 220, 860));

    buttons[1]->gameObject().SetActive(false);
    layout->Apply();
    EXPECT_EQ(content->sizeDelta.x, 4 * 200 + 3 * 20);
    EXPECT_EQ(buttons[2]->gameObject().GetComponent<RectTransform>()->ScreenRect().min.x, 240 + 220);
}

TEST_F(ScrollView, ADragThatStartsOnAButtonScrollsAndClicksNothing) {
    scroll->inertia = false;
    Drag(first, first - glm::vec2(300, 0));
    EXPECT_NEAR(content->anchoredPosition.x, -300.0f, 1e-3f);
    EXPECT_EQ(clicks, std::vector<int>(5, 0));
    EXPECT_EQ(buttons[0]->gameObject().GetComponent<Image>()->tint(), buttons[0]->normalColor);  // no longer shown pressed
    EXPECT_FALSE(EventSystem::isDragging());
    // Across the axis nothing moves.
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollView, AShortTapStillClicksTheButtonUnderIt) {
    Drag(first, first + glm::vec2(EventSystem::dragThreshold() - 2.0f, 0), 2);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(ScrollView, TheContentNeverLeavesTheViewportUncovered) {
    const float overflow = 5 * 200 + 4 * 20 - 600;
    Drag(first, first - glm::vec2(2000, 0));
    scroll->StopMovement();
    EXPECT_NEAR(content->anchoredPosition.x, -overflow, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-5f);
    Drag({500, 960}, {2500, 960});
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 1e-3f);

    scroll->SetNormalizedPosition({0.5f, 0.0f});
    EXPECT_NEAR(content->anchoredPosition.x, -overflow / 2, 1e-3f);
    scroll->ScrollBy({NAN, 0});
    EXPECT_NEAR(content->anchoredPosition.x, -overflow / 2, 1e-3f);
}

TEST_F(ScrollView, ContentSmallerThanTheViewportStaysAtItsStart) {
    for (int i = 2; i < 5; ++i) buttons[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    layout->Apply();
    Drag({700, 960}, {300, 960});
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
    EXPECT_EQ(scroll->normalizedPosition().x, 0.0f);
}

TEST_F(ScrollView, LettingGoGlidesOnSlowsDownAndStopsAtTheEnd) {
    // 40 pixels a frame at 60 frames a second.
    Drag({800, 960}, {640, 960}, 4);
    const float released = content->anchoredPosition.x;
    EXPECT_LT(scroll->velocity().x, -1000.0f);
    driver.Frame();
    const float step1 = released - content->anchoredPosition.x;
    driver.Frame();
    EXPECT_GT(step1, 0.0f);
    for (int i = 0; i < 600 && scroll->velocity().x != 0.0f; ++i) driver.Frame();
    EXPECT_EQ(scroll->velocity().x, 0.0f);
    EXPECT_GE(content->anchoredPosition.x, -480.0f - 1e-3f);
    EXPECT_LT(content->anchoredPosition.x, released);

    // Without inertia it stops where the finger left it.
    scroll->SetNormalizedPosition({0, 0});
    scroll->inertia = false;
    Drag({800, 960}, {640, 960}, 4);
    const float held = content->anchoredPosition.x;
    driver.Frame();
    EXPECT_EQ(content->anchoredPosition.x, held);
}

TEST_F(ScrollView, WhatTheMaskCutsOffIsNeitherHitNorDrawn) {
    scroll->ScrollBy({-100, 0});
    // The first button now spans x 140..340; its left part lies outside the viewport.
    const auto hitsAt = [](glm::vec2 p) { return EventSystem::RaycastAll(p); };
    EXPECT_TRUE(hitsAt({180, 960}).empty());
    ASSERT_FALSE(hitsAt({300, 960}).empty());
    EXPECT_EQ(hitsAt({300, 960}).front(), &buttons[0]->gameObject());

    // Drawn cut to the viewport (output rows count from the top); entries wholly outside it add
    // nothing.
    DrawList frame;
    Graphics::BuildFrame(frame, {1080, 1920});
    const ClipRect view{{240, 810}, {840, 1110}};
    std::size_t clippedQuads = 0;
    for (const DrawCommand& c : frame.commands)
        if (c.clip) {
            EXPECT_EQ(*c.clip, view);
            clippedQuads += c.vertexCount / 4;
        }
    // The viewport itself, and the buttons at 140..340, 360..560, 580..780 and 800..1000; the
    // fifth starts at 1020.
    EXPECT_EQ(clippedQuads, 1u + 4u);
}

TEST_F(ScrollView, AnImageTurnsAboutItsPivot) {
    Image* bar = Box("Bar", {0, 400}, {200, 100});
    bar->transform().SetLocalAngle(90.0f);
    DrawList frame;
    Graphics::BuildFrame(frame, {1080, 1920});
    // Centred at (540, 1360) on screen, i.e. row 560 from the top; turned a quarter it is 100
    // wide and 200 tall. Its quad is the last one drawn.
    ASSERT_GE(frame.vertices.size(), 4u);
    const Vertex* v = &frame.vertices[frame.vertices.size() - 4];
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 4; ++i) {
        lo = glm::min(lo, v[i].position);
        hi = glm::max(hi, v[i].position);
    }
    EXPECT_NEAR(lo.x, 490.0f, 1e-3f);
    EXPECT_NEAR(hi.x, 590.0f, 1e-3f);
    EXPECT_NEAR(lo.y, 460.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 660.0f, 1e-3f);
}

}  // namespace
