// The input streams over the joystick and the pointer, and the fixed hint line.
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/gameplay/thrower/GameInput.h"
#include "game/gameplay/thrower/Tips.h"
#include "support/game/EconomyFixture.h"
#include "sdk/input/IHasInput.h"

#include <memory>
#include <vector>

namespace game {
namespace {

using test::EconomyFixture;

// Feeds pointer events through the static engine::Input and records what the three streams
// deliver. Values gather over the whole test, so a second gesture adds to the lists of the first.
class InputStreams : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        joystick = engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();
        input = std::make_shared<game::GameInput>(joystick);
        // The subscriptions are tied to this object and not to the input, so a test can drop the
        // input while the listeners remain.
        auto* owner = engine::GameObject::Create("Listener");
        input->MoveStream().Subscribe([this](const glm::vec3& v) { moves.push_back(v); }).AddTo(owner);
        input->FireStream().Subscribe([this](const bool& f) { fires.push_back(f); }).AddTo(owner);
        input->AimStream().Subscribe([this](const glm::vec3& p) { aims.push_back(p); }).AddTo(owner);
        // Entering the lobby happens in this frame, so a test must set its own app state after
        // SetUp or it would be overwritten.
        driver.Frame();  // the manager starts (and enters the lobby)
    }
    void TearDown() override {
        // Pointer state is static, so it is cleared here and a press cannot carry over into the
        // next test.
        engine::Input::Reset();
        EconomyFixture::TearDown();
    }
    void SetApp(sdk::GameState state) { manager->CurrentState->SetValue(state); }
    // Down at the middle, a drag to the right and up, a release: four frames.
    void Gesture() {
        // The press frame has the pointer held and the stick centred, the next two have it held
        // and deflected, and the last has it released. While playing, that makes three aims, two
        // moves and one fire.
        const glm::vec2 base = engine::Input::screenSize() * 0.5f;
        engine::Input::FeedPointerDown(base);
        driver.Frame();
        // PointerFor turns a wanted stick value into a screen point. The vector (0.6, 0.8) has
        // length 1, a full deflection, so the stick should report it unchanged.
        engine::Input::FeedPointerMove(joystick->PointerFor(base, {0.6f, 0.8f}));
        driver.Frame();
        driver.Frame();
        engine::Input::FeedPointerUp(joystick->PointerFor(base, {0.6f, 0.8f}));
        driver.Frame();
    }

    engine::Camera* camera = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    std::shared_ptr<game::GameInput> input;
    std::vector<glm::vec3> moves, aims;
    std::vector<bool> fires;
};

TEST_F(InputStreams, TickOncePerFrameOnlyWhileTheAppIsPlaying) {
    // The lobby gesture comes first and must leave the lists empty, because the counts checked
    // after the second gesture include anything left from this one.
    SetApp(sdk::GameState::LobbyHome);
    Gesture();
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(aims.empty());

    SetApp(sdk::GameState::Playing);
    Gesture();
    ASSERT_EQ(moves.size(), 2u) << "the two frames with the stick off-centre";
    EXPECT_NEAR(moves[0].x, 0.6f, 1e-4f);
    EXPECT_EQ(moves[0].y, 0.0f);
    EXPECT_NEAR(moves[0].z, 0.8f, 1e-4f) << "the stick's vertical is the forward axis";
    EXPECT_EQ(fires, std::vector<bool>{true});
    ASSERT_EQ(aims.size(), 3u) << "every frame the pointer is held";
    // The first aim belongs to the press frame, when the pointer was still at the middle of the
    // screen, so it is compared with that point in world space.
    const glm::vec3 centre = camera->ScreenToWorldPoint(glm::vec3(engine::Input::screenSize() * 0.5f, 0.0f));
    EXPECT_NEAR(aims[0].x, centre.x, 1e-4f);
    EXPECT_NEAR(aims[0].y, centre.y, 1e-4f);
}

TEST_F(InputStreams, StopWithTheInputThatMadeThem) {
    SetApp(sdk::GameState::Playing);
    // Drops the fixture's pointer while the listeners stay subscribed. Silence afterwards shows
    // that the streams do not keep the input alive.
    input.reset();
    Gesture();
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(fires.empty());
}

TEST_F(InputStreams, ABehaviourTakesItsInputThroughIHasInput) {
    struct Skill : sdk::IHasInput {
        std::shared_ptr<sdk::IInput> taken;
        void SetInput(std::shared_ptr<sdk::IInput> in) override { taken = std::move(in); }
    } skill;
    // The skill shares ownership of the fixture's input and sees it only through the interface.
    // One gesture must still reach the new subscriber exactly once.
    skill.SetInput(input);
    SetApp(sdk::GameState::Playing);
    int fired = 0;
    auto sub = skill.taken->FireStream().Subscribe([&](const bool&) { ++fired; });
    Gesture();
    EXPECT_EQ(fired, 1);
}

TEST_F(InputStreams, TipsLayTheirTwoPointsBeforeTheFirstFrame) {
    auto* hint = engine::GameObject::Create("Hint");
    hint->transform().SetPosition({1.0f, 2.0f, 0.0f});
    auto* line = hint->AddComponent<engine::LineRenderer>();
    // The line starts switched off, so finding it enabled at the end shows that Tips switched it
    // on.
    line->SetEnabled(false);
    auto* tips = hint->AddComponent<game::Tips>();
    // The fields are filled in before the frame that lays the points. The first point is the
    // object's own position and the second is the two-dimensional endPoint with z set to 0.
    tips->_lineRenderer = line;
    tips->endPoint = {4.0f, -3.0f};
    driver.Frame();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(line->GetPosition(1), glm::vec3(4.0f, -3.0f, 0.0f));
    EXPECT_TRUE(line->enabled());
}

}  // namespace
}  // namespace game
