/*
 * Checks the path from canvas units to screen pixels. The scaler cases call ScaleFor on a bare
 * scaler, so the blend is tested apart from a canvas; the Layout cases place elements on the
 * fixture's canvas and compare ScreenRect with rectangles worked out by hand. Screen y grows
 * upward.
 */
#include "support/engine/UiFixture.h"

#include "engine/modules/EngineReset.h"
#include "engine/ui/Screen.h"

namespace {

using brimlo::test::UiFixture;
using engine::Rect;

struct ScaleCase {
    const char* name;
    glm::vec2 screen;
    float match;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

// The expected scale is 2 to the blended log2 ratios: 540x1170 against 1080x1920 gives 0.5 and
// 0.609375, and halfway is their geometric mean 0.552, not the average 0.555.
TEST_P(CanvasScale, BlendsWidthAndHeightRatiosLogarithmically) {
    engine::CanvasScaler scaler;
    scaler.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(scaler.ScaleFor(GetParam().screen), GetParam().scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScale,
    ::testing::Values(ScaleCase{"Reference", {1080, 1920}, 0.3f, 1.0f},
                      ScaleCase{"WindowMatchWidth", {540, 1170}, 0.0f, 0.5f},
                      ScaleCase{"WindowMatchHeight", {540, 1170}, 1.0f, 1170.0f / 1920.0f},
                      ScaleCase{"WindowHalfway", {540, 1170}, 0.5f, 0.552013f},  // sqrt(0.5 * 0.609375)
                      ScaleCase{"TabletMatchWidth", {1536, 2048}, 0.0f, 1536.0f / 1080.0f},
                      ScaleCase{"MatchIsClamped", {540, 1170}, 3.0f, 1170.0f / 1920.0f}),
    [](const auto& info) { return std::string(info.param.name); });

using Layout = UiFixture;

TEST_F(Layout, AnchorsPivotAndPositionPlaceTheRectangle) {
    scaler->referenceResolution = {540, 960};  // the 1080x1920 screen is at scale 2
    // Stretched across the top with 20-unit margins and 100 high, pivot at its top.
    auto* bar = Element("Bar", nullptr, {0, -10}, {-40, 100});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1.0f};
    // In canvas units the width is 540 - 40 = 500, the top 960 - 10 = 950 and the bottom 850;
    // doubled, y runs from 1700 to 1900.
    EXPECT_EQ(bar->ScreenRect(), (Rect{{40, 1920 - 20 - 200}, {1040, 1900}}));
    EXPECT_EQ(bar->rectSize(), glm::vec2(500, 100));

    // A child at the bar's bottom-left corner, pivot bottom left, scaled by two about its pivot.
    auto* icon = Element("Icon", &bar->gameObject(), {5, 5}, {30, 20});
    icon->SetAnchors({0, 0}, {0, 0});
    icon->pivot = {0, 0};
    icon->transform().SetLocalScale({2, 2, 1});
    // The offset of 5 counts double from the corner (40, 1700); the 30x20 size doubles twice, for
    // canvas and local scale, to 120x80.
    EXPECT_EQ(icon->ScreenRect(), (Rect{{50, 1700 + 10}, {50 + 120, 1710 + 80}}));

    // Centre pivot: scaling keeps the centre in place.
    auto* mid = Element("Mid", nullptr, {0, 0}, {100, 50});
    mid->transform().SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_EQ(mid->ScreenRect(), (Rect{{540 - 150, 960 - 75}, {540 + 150, 960 + 75}}));
}

TEST_F(Layout, SafeAreaBecomesAnchors) {
    engine::Screen::SetSafeArea({{0, 102}, {1080, 1818}});
    auto* panel = Element("Safe", nullptr, {0, 0}, {0, 0});
    panel->FitToSafeArea();
    EXPECT_NEAR(panel->anchorMin.y, 102.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(panel->anchorMax.y, 1818.0f / 1920.0f, 1e-6f);
    EXPECT_EQ(panel->anchorMin.x, 0.0f);
    EXPECT_EQ(panel->anchorMax.x, 1.0f);
    EXPECT_EQ(panel->ScreenRect(), (Rect{{0, 102}, {1080, 1818}}));
    // The safe area is shared engine state, not the panel's, so it takes a reset to get the whole
    // screen back.
    engine::ResetEngine();
    EXPECT_EQ(engine::Screen::safeArea(), (Rect{{0, 0}, {1080, 1920}}));
}

}  // namespace
