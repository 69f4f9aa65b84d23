// Every shipped level framed on the phone shapes the game meets: the walls between the top bar
// and the banner inside the safe area, and no character, goal, obstacle or fire point under a
// control of the in-game panel (the tip button at the height of its pulse) or the banner.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/standins/AdViews.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/app/App.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/visuals/LevelFraming.h"
#include "game/map/Map.h"
#include "game/map/MapInventory.h"
#include "game/ui/GamePlayingPanel.h"
#include "support/game/ScreensFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// Sizes are in pixels, width first.
struct Shape {
    const char* name;
    glm::vec2 size;
    float notch, homeBar;  // rows the safe area keeps from the top and the bottom
};

// From squat to very tall, with and without insets. On 9:19.5, for example, the safe area runs
// from row 60 up to row 2230 of 2340.
constexpr Shape kShapes[] = {
    {"9:16", {1080, 1920}, 0, 0},
    {"9:19.5", {1080, 2340}, 110, 60},
    {"9:21", {1080, 2520}, 130, 70},
    {"3:4", {1536, 2048}, 0, 0},
};

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Used for failure messages only; fractions of a pixel are cut off.
std::string Show(const engine::Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) + " .. " +
           std::to_string(static_cast<int>(r.max.x)) + "," + std::to_string(static_cast<int>(r.max.y)) + "]";
}

class LevelFraming : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A fatal failure here makes the framework skip the test body, so the body can rely on
        // play having been entered.
        ASSERT_TRUE(finger->EnterPlay());
    }
    void TearDown() override {
        // Screen size and safe area are process-wide and would otherwise carry the last shape into
        // later tests.
        engine::Input::SetScreenSize({1080, 1920});
        engine::Screen::ResetSafeArea();
        ScreensFixture::TearDown();
    }

    // The panel's controls as the player sees them while aiming: each button and the level
    // plate, the tip button grown to its pulse's scale about its centre.
    static std::vector<engine::Rect> Controls(const GamePlayingPanel& panel) {
        std::vector<engine::Rect> out;
        std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& go) {
            // Returning here also skips the children, which are not visible under an inactive
            // parent.
            if (!go.activeInHierarchy()) return;
            const auto* rt = go.GetComponent<engine::RectTransform>();
            const bool control = go.GetComponent<engine::Button>() || go.name() == "Level";
            if (rt && control) {
                engine::Rect r = rt->ScreenRect();
                if (panel.tip() && &go == &panel.tip()->gameObject()) {
                    const glm::vec2 c = (r.min + r.max) * 0.5f;
                    // ScreenRect already contains the scale of the current frame, so only the rest
                    // is applied. If the button stood at 1.1 and the pulse peaked at 1.2, it would
                    // grow by 1.2 / 1.1. The result is the same wherever in the pulse the frame
                    // fell.
                    const float grow = GamePlayingPanel::TIP_PULSE_SCALE / go.transform().localScale().x;
                    r = {c + (r.min - c) * grow, c + (r.max - c) * grow};
                }
                out.push_back(r);
            }
            for (const engine::Transform* child : go.transform().children()) visit(child->gameObject());
        };
        visit(panel.gameObject());
        return out;
    }

};

TEST_F(LevelFraming, EveryShippedLevelLiesClearOfTheControlsOnEveryPhoneShape) {
    int levels = 0;
    for (const Shape& shape : kShapes) {
        engine::Input::SetScreenSize(shape.size);
        // Rows count from the bottom, so the home bar raises the lower edge and the notch lowers
        // the upper one.
        engine::Screen::SetSafeArea({{0.0f, shape.homeBar}, {shape.size.x, shape.size.y - shape.notch}});
        const engine::Rect safe = engine::Screen::safeArea();
        const float banner = engine::BannerAdView::HeightOn(shape.size);
        // Ends when SelectMap refuses an order number, so new levels are covered without a change
        // here.
        for (int order = 1; PlayDriver::SelectMap(order, false); ++order) {
            loop->Frames(2);
            GamePlay* play = PlayDriver::Play();
            ASSERT_NE(play, nullptr);
            ASSERT_EQ(play->CurrentState.Value(), GamePlayState::Aiming);
            auto* panel = engine::GameObject::FindObjectOfType<GamePlayingPanel>();
            ASSERT_NE(panel, nullptr) << "the in-game panel is up while aiming";
            engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            ASSERT_NE(play->currentMap(), nullptr);
            const std::string where = std::string(shape.name) + " level " + std::to_string(order);
            SCOPED_TRACE(where);
            ++levels;

            WorldBox walls;
            std::vector<WorldBox> keep;
            CollectLevelBoxes(*play->currentMap(), walls, keep);
            ASSERT_FALSE(walls.Empty());
            ASSERT_GE(keep.size(), 3u) << "at least the thrower, its fire point and the receiver or goal";
            // Maps the lower and upper corner only, which is enough while the camera is not
            // rotated.
            auto onScreen = [camera](const WorldBox& b) {
                const glm::vec3 a = camera->WorldToScreenPoint({b.min, 0.0f});
                const glm::vec3 z = camera->WorldToScreenPoint({b.max, 0.0f});
                return engine::Rect{{a.x, a.y}, {z.x, z.y}};
            };
            const std::vector<engine::Rect> controls = Controls(*panel);
            float topBar = safe.max.y;
            // A control belongs to the top bar if its upper edge lies within 6 % of the screen
            // height below the safe top, which is 115 pixels on a height of 1920. The bar ends at
            // the lowest bottom edge among these.
            for (const engine::Rect& c : controls)
                if (c.max.y >= safe.max.y - 0.06f * shape.size.y) topBar = std::min(topBar, c.min.y);
            ASSERT_LT(topBar, safe.max.y) << "the top bar's buttons were found";

            const engine::Rect w = onScreen(walls);
            // Half a pixel of slack here and below absorbs rounding in the projection.
            EXPECT_GE(w.min.x, safe.min.x - 0.5f) << "walls " << Show(w);
            EXPECT_LE(w.max.x, safe.max.x + 0.5f) << "walls " << Show(w);
            // Whichever reaches higher, the banner or the inset at the bottom, sets the floor.
            EXPECT_GE(w.min.y, std::max(safe.min.y, banner) - 0.5f) << "the floor above the banner: walls " << Show(w);
            EXPECT_LE(w.max.y, topBar + 0.5f) << "the ceiling below the top bar: walls " << Show(w);
            // The level uses the room it has: at least 80 % of the band's width or height.
            EXPECT_GT(std::max((w.max.x - w.min.x) / (safe.max.x - safe.min.x),
                               (w.max.y - w.min.y) / (topBar - std::max(safe.min.y, banner))),
                      0.8f);
            // Every box is held against every control, since a framing that fits the walls can
            // still put a character under a button.
            for (const WorldBox& k : keep) {
                const engine::Rect r = onScreen(k);
                for (const engine::Rect& c : controls)
                    EXPECT_FALSE(Overlap(r, c)) << "something to see at " << Show(r) << " is under a control at " << Show(c);
            }
        }
    }
    // Four shapes with at least 40 levels each make 160. Without this a SelectMap that refused the
    // first order would end the loops at once and the test would pass unchecked.
    EXPECT_GE(levels, 4 * 40);
}

}  // namespace
}  // namespace game
