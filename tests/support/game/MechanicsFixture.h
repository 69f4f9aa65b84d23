#pragma once
// A game scene for the thrower, the roll and the obstacles: the game manager over the test
// registry, a camera, the joystick, and GamePlay playing a bare level ("test/levels/Mechanics":
// a LevelController, its tip target and tip line) into which each test places its props, from
// the prop templates or built in code. The joystick is driven through the pointer, as a finger.
#include "engine/audio/AudioClip.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/setup/EngineComponents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/GameplayMath.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/projectile/ProjectileBouncing.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "support/game/EconomyFixture.h"

#include <cmath>
#include <string>

namespace game::test {

class MechanicsFixture : public EconomyFixture {
protected:
    // Seconds of the test clips; the burn waits the length of its clip.
    static constexpr float kThrowClip = 0.25f;
    static constexpr float kFireClip = 0.75f;

    // Every map plays in this theme, with this auto-aim angle; set them in a derived constructor.
    MapThemeEnum theme = MapThemeEnum::Toilet;
    float autoAimDegrees = 0.0f;

    void Author(GameResources& r) override {
        EconomyFixture::Author(r);
        for (const auto& entry : r.AllMapSettings) {
            entry.second->map.MapPrefab = "test/levels/Mechanics";
            entry.second->map.Theme = theme;
            entry.second->map.MaxDegreeToEnableAutoAim = autoAimDegrees;
        }
        for (const char* sound : {"Throw", "Football kick", "Bee fly"}) r.AllSoundClips.Set(sound, "test_throw");
        r.AllSoundClips.Set("Paper on fire", "test_fire");
        r.AllSoundClips.Set("Wall hit", "test_hit");
        for (const char* sound : {"Catch", "Goal", "Dog hurt", "Round fail", "Round win", "New map"})
            r.AllSoundClips.Set(sound, "test_short");
    }

    void SetUp() override {
        engine::AudioClips::Register(engine::AudioClip::Tone("test_throw", 440.0f, kThrowClip));
        engine::AudioClips::Register(engine::AudioClip::Tone("test_fire", 220.0f, kFireClip));
        engine::AudioClips::Register(engine::AudioClip::Tone("test_short", 660.0f, 0.1f));
        engine::AudioClips::Register(engine::AudioClip::Tone("test_hit", 880.0f, 0.05f));
        engine::RegisterEngineComponents();
        game::RegisterGameplayComponents();
        game::RegisterMechanicsComponents();
        EconomyFixture::SetUp();
        manager->RenewPlayInventories();

        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        joystickObject = engine::GameObject::Create("Joystick");
        joystickObject->SetTag("Joystick");
        joystick = joystickObject->AddComponent<engine::FloatingJoystick>();

        auto* holder = engine::GameObject::Create("GamePlay");
        holder->SetActive(false);
        play = holder->AddComponent<game::GamePlay>();
        play->_joystick = joystickObject;
        holder->SetActive(true);
        ASSERT_EQ(play->CurrentState.Value(), game::GamePlayState::Aiming);
        level = play->currentMapController.Get();
        ASSERT_NE(level, nullptr);
    }

    void TearDown() override {
        engine::Input::Reset();
        EconomyFixture::TearDown();
    }

    // Retry: a fresh level object (without the props placed by the test).
    void Retry() {
        play->OnRetry();
        level = play->currentMapController.Get();
        ASSERT_NE(level, nullptr);
    }

    // A prop template placed in the level.
    engine::GameObject* Spawn(const std::string& path, glm::vec2 at, float degrees = 0.0f) {
        return engine::Instantiate(engine::Resources::Require<engine::ObjectTemplate>(path), glm::vec3(at, 0.0f),
                                   game::ZRotation(degrees), &level->transform());
    }

    // The thrower template, made the level's active thrower (feet at `at`, fire point 0.4 right and
    // 1.5 up of them).
    game::ThrowerController* AddThrower(glm::vec2 at = {0.0f, 0.0f}) {
        engine::GameObject* go = Spawn("prefabs/Thrower", at);
        auto* thrower = go->GetComponent<game::ThrowerController>();
        level->throwerController = thrower;
        thrower->tipLine = level->tipLevel;
        return thrower;
    }

    engine::GameObject* Box(const std::string& name, const std::string& tag, glm::vec2 center, glm::vec2 size,
                            float degrees = 0.0f, bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetParent(&level->transform(), false);
        go->SetTag(tag);
        go->transform().SetPosition(glm::vec3(center, 0.0f));
        go->transform().SetAngle(degrees);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    engine::GameObject* Wall(glm::vec2 center, glm::vec2 size, float degrees = 0.0f) {
        return Box("Wall", "Block", center, size, degrees);
    }
    game::ReceiverController* Receiver(glm::vec2 center, glm::vec2 size = {1.0f, 1.0f}) {
        return Box("Receiver", "Receiver", center, size, 0.0f, true)->AddComponent<game::ReceiverController>();
    }

    // A roll from the template, flying from `at` along `degrees` at `speed`, in a level that has
    // been thrown (Running).
    game::ProjectileBouncing* Launch(glm::vec2 at, float degrees, float speed = 50.0f) {
        if (play->CurrentState.Value() == game::GamePlayState::Aiming) play->Fire(game::GamePlayTrigger::Throw);
        engine::GameObject* go = Spawn("prefabs/Roll", at);
        auto* roll = go->GetComponent<game::ProjectileBouncing>();
        roll->SetDirection(Direction(degrees));
        roll->SetSpeed(speed);
        return roll;
    }

    static glm::vec2 Direction(float degrees) {
        const float r = glm::radians(degrees);
        return {std::cos(r), std::sin(r)};
    }

    // The finger: down at the middle of the screen, then dragged so that the stick reads
    // `degrees` at `magnitude` (one frame each).
    void Aim(float degrees, float magnitude = 1.0f) {
        const glm::vec2 base = engine::Input::screenSize() * 0.5f;
        if (!joystick->visible()) {
            engine::Input::FeedPointerDown(base);
            driver.Frame();
        }
        engine::Input::FeedPointerMove(joystick->PointerFor(joystick->basePosition(), Direction(degrees) * magnitude));
        driver.Frame();
    }
    void Release() {
        engine::Input::FeedPointerUp(engine::Input::pointerPosition());
        driver.Frame();
    }
    void Throw(float degrees, float magnitude = 1.0f) {
        Aim(degrees, magnitude);
        Release();
    }
    // Frames until the level leaves Running (at most `seconds` of game time).
    void FlyFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && play->CurrentState.Value() == game::GamePlayState::Running; ++i)
            driver.Frame();
    }

    // The console's error lines so far, for a readable failure.
    std::string Errors() const {
        std::string out;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error) out += line.text + "\n";
        return out;
    }

    static glm::vec2 Point(const engine::LineRenderer& line, int index) { return glm::vec2(line.GetPosition(index)); }

    game::GamePlay* play = nullptr;
    game::LevelController* level = nullptr;
    engine::GameObject* joystickObject = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
};

}  // namespace game::test
