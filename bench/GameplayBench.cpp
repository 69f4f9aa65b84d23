// Level play frames: one whole frame while the player holds the aim and a four-bounce prediction
// is redrawn, and one frame of the thrown roll in flight, in a level-sized room of walls.
#include "AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/modules/EngineComponents.h"
#include "engine/modules/EngineReset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/app/GameComponents.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/GameplayMath.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/projectile/ProjectileBouncing.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/manager/GameManager.h"
#include "game/map/MapSettings.h"
#include "game/resources/GameResources.h"
#include "game/reward/ProgressRewardSettings.h"
#include "game/skin/SkinSettings.h"
#include "game/theme/MapThemeSettings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace engine;

// Computed anew on each call but the same throughout the process, so Build, RemoveStore and
// TearDown agree on one file.
std::filesystem::path StorePath() {
    return std::filesystem::temp_directory_path() / ("brimlo-bench-play-" + std::to_string(::getpid()) + ".db");
}

void RemoveStore() {
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(StorePath().string() + s, ec);
}

// A registry of one map (the bare test level), the four themes, one reward and two skins.
void Author(game::GameResources& r) {
    // The pattern for each settings object here: fill it, hand its ownership to the registry with
    // Adopt, then use the returned reference. The maps and defaults hold plain pointers to the
    // adopted object, and the local unique_ptr is empty after the move.
    auto map = std::make_unique<game::MapSettings>();
    map->map.SetName("Bench");
    map->map.order = 1;
    map->map.MapPrefab = "test/levels/Mechanics";
    game::MapSettings& m = r.Adopt(std::move(map));
    r.AllMapSettings.Set(m.map.Id(), &m);
    r.MapOrders.Set(m.map.Id(), 1);
    r.DefaultMapSettings = &m;
    for (auto t : {game::MapThemeEnum::Toilet, game::MapThemeEnum::Football, game::MapThemeEnum::Captain,
                   game::MapThemeEnum::Dog}) {
        auto theme = std::make_unique<game::MapThemeSettings>();
        theme->theme.Type = t;
        theme->theme.SetName(std::string(game::EnumName(t)));
        game::MapThemeSettings& kept = r.Adopt(std::move(theme));
        r.AllMapThemeSettings.Set(kept.theme.Id(), &kept);
        // Only the first theme of the loop finds no default yet, so Toilet becomes the default if
        // none was set before.
        if (!r.DefaultMapThemeSettings) r.DefaultMapThemeSettings = &kept;
    }
    auto reward = std::make_unique<game::ProgressRewardSettings>();
    reward->progressReward.SetName("R1");
    reward->progressReward.Price = 5;
    reward->progressReward.Order = 1;
    game::ProgressRewardSettings& pr = r.Adopt(std::move(reward));
    r.AllProgressRewardSettings.Set(pr.progressReward.Id(), &pr);
    r.MapRewardOrders.Set(pr.progressReward.Id(), 1);
    r.DefaultProgressRewardSettings = &pr;
    // One skin per type, so each of the two default pointers is assigned exactly once.
    for (auto [name, type] : {std::pair{"Skin4", game::SkinType::BOY}, std::pair{"Skin13", game::SkinType::GIRL}}) {
        auto skin = std::make_unique<game::SkinSettings>();
        skin->skin.SetName(name);
        skin->skin.type = type;
        game::SkinSettings& kept = r.Adopt(std::move(skin));
        r.AllSkinSettings.Set(kept.skin.Id(), &kept);
        (type == game::SkinType::BOY ? r.DefaultBoySkinSettings : r.DefaultGirlSkinSettings) = &kept;
    }
    // Every sound name leads to the same generated tone, which Build registers under "bench_tone"
    // before it calls Author.
    for (const char* sound : {"Throw", "Paper on fire", "Catch", "Round fail", "Round win", "New map"})
        r.AllSoundClips.Set(sound, "bench_tone");
}

// The game scene with the bare level playing: a 5 x 20 shaft of walls with blocks near its top
// and the thrower at the bottom. Nothing catches the roll, so it bounces until the reflection limit.
struct PlayScene {
    // Plain pointers into the running scene, not owned here. Each Build resets the engine and
    // assigns all three again, so a copy kept from before a Build must not be used after it.
    game::GamePlay* play = nullptr;
    game::ThrowerController* thrower = nullptr;
    FloatingJoystick* joystick = nullptr;

    // Parented first and positioned afterwards, so the centre is set on the wall already in its
    // place under the level.
    static void Wall(Transform& level, glm::vec2 center, glm::vec2 size, float degrees = 0.0f) {
        auto* go = GameObject::Create("Wall");
        go->transform().SetParent(&level, false);
        go->SetTag("Block");
        go->transform().SetPosition({center, 0.0f});
        go->transform().SetAngle(degrees);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
    }

    // Goes from the ground up: a reset engine and an unused store, the component types, the
    // manager with its registry, then the scene objects, the walls and the thrower. Each stage
    // uses the ones before it. BM_FlightFrame also calls this again to replace a finished attempt.
    void Build() {
        ResetEngine();
        Debug::SetEcho(false);  // the manager's wake-up lines
        RemoveStore();
        PreferenceStore::UseDefaultPath(StorePath());
        RegisterEngineComponents();
        game::RegisterGameComponents();
        game::RegisterGameplayComponents();
        game::RegisterMechanicsComponents();
        AudioClips::Register(AudioClip::Tone("bench_tone", 440.0f, 0.3f));

        auto* holder = GameObject::Create("GameManager");
        // Kept inactive while the resources are authored and the manager is added, so the objects
        // become active only with their data in place.
        holder->SetActive(false);
        auto* resources = holder->AddComponent<game::GameResources>();
        resources->registryPath.clear();
        Author(*resources);
        holder->AddComponent<game::GameManager>();
        holder->SetActive(true);
        game::GameManager::Instance()->RenewPlayInventories();

        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        auto* stick = GameObject::Create("Joystick");
        stick->SetTag("Joystick");
        joystick = stick->AddComponent<FloatingJoystick>();
        auto* host = GameObject::Create("GamePlay");
        // The same order as for the manager: the joystick is assigned before the host is
        // activated.
        host->SetActive(false);
        play = host->AddComponent<game::GamePlay>();
        play->_joystick = stick;
        host->SetActive(true);

        // Activating the host has already produced the current level, so its controller can be
        // read here without running a frame.
        game::LevelController* level = play->currentMapController.Get();
        Transform& root = level->transform();
        Wall(root, {-2.5f, 9.0f}, {1.0f, 22.0f});  // inner faces at x = -2 and x = 3
        Wall(root, {3.5f, 9.0f}, {1.0f, 22.0f});
        // Both are 6 wide, reaching from x = -2.5 to 3.5 and so into the side walls, which leaves
        // no gap at the corners. The floor's top is at y = 0 and the ceiling's underside at y =
        // 19.
        Wall(root, {0.5f, -0.5f}, {6.0f, 1.0f});  // floor and ceiling
        Wall(root, {0.5f, 19.5f}, {6.0f, 1.0f});
        // Two rows of four, each block turned 20 degrees further than the last. Block 5 falls in
        // column 1 of row 1: x = -1.2 + 1.3 = 0.1, y = 16.5 + 1.5 = 18, turned by 100 degrees.
        for (int i = 0; i < 8; ++i)  // blocks near the ceiling, off the aim's path
            Wall(root, {-1.2f + static_cast<float>(i % 4) * 1.3f, 16.5f + static_cast<float>(i / 4) * 1.5f},
                 {0.6f, 0.25f}, 20.0f * static_cast<float>(i));
        // The quaternion takes w first, so this is no rotation; the thrower stands at the origin,
        // on the floor's top.
        GameObject* go = Instantiate(Resources::Require<ObjectTemplate>("prefabs/Thrower"), glm::vec3(0.0f),
                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &root);
        thrower = go->GetComponent<game::ThrowerController>();
        // The thrower is made separately from the level, so the two are linked by hand. The tip
        // line is assigned before ShowLineTip is called.
        level->throwerController = thrower;
        thrower->tipLine = level->tipLevel;
        level->ShowLineTip();  // four bounces
    }

    // Finger down, then held where the stick reads `degrees`.
    void Hold(HeadlessDriver& driver, float degrees) {
        // Press and move are fed in separate frames, so the game sees the finger go down at the
        // centre before it is dragged. PointerFor turns the wanted direction into a pointer
        // position; 45 degrees is about (0.71, 0.71). The finger stays down on return.
        const glm::vec2 base = Input::screenSize() * 0.5f;
        Input::FeedPointerDown(base);
        driver.Frame();
        const float r = glm::radians(degrees);
        Input::FeedPointerMove(joystick->PointerFor(base, {std::cos(r), std::sin(r)}));
        driver.Frame();
    }

    void TearDown() {
        // Hold may have left a finger down, which must not carry over into the next benchmark. The
        // store files go last, after the engine has been reset.
        Input::Reset();
        ResetEngine();
        PreferenceStore::UseDefaultPath({});
        RemoveStore();
    }
};

// Up the shaft, zig-zagging between its sides: every ray of the prediction hits a wall.
constexpr float kAimDegrees = 45.0f;

void BM_AimFrame(benchmark::State& state) {
    PlayScene scene;
    scene.Build();
    HeadlessDriver driver;
    driver.Frame();  // the level's components start
    scene.Hold(driver, kAimDegrees);
    // A few more frames with the aim held, so the point count and the allocation count are read
    // from a settled prediction.
    driver.Frames(3);
    const int points = scene.thrower->_line->positionCount();
    const auto before = bench::AllocationCount();
    for (auto _ : state) driver.Frame();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["line points"] = points;
    // The finger is never released here, so the state should still be Aiming. If it is not, the
    // timed frames were not aiming frames and the result is reported as an error.
    if (scene.play->CurrentState.Value() != game::GamePlayState::Aiming) state.SkipWithError("the level left Aiming");
    scene.TearDown();
}
BENCHMARK(BM_AimFrame);

void BM_FlightFrame(benchmark::State& state) {
    PlayScene scene;
    scene.Build();
    HeadlessDriver driver;
    driver.Frame();
    // Two tallies: one over all timed frames, one over the frames without a contact. Both run on
    // across throws.
    std::uint64_t allocs = 0, frames = 0, throws = 0, steadyAllocs = 0, steadyFrames = 0;
    game::ProjectileBouncing* roll = nullptr;
    for (auto _ : state) {
        // A flight ends long before the iterations may do, so a new throw is made whenever the
        // level is not running, which includes the first pass.
        if (scene.play->CurrentState.Value() != game::GamePlayState::Running) {
            // A fresh attempt, outside the measurement: retry, aim and throw.
            state.PauseTiming();
            if (scene.play->CurrentState.Value() != game::GamePlayState::Aiming) {
                // A finished attempt is replaced by a whole new scene. This renews the pointers in
                // scene; roll is looked up again after the throw.
                scene.Build();
                driver.Frame();
            }
            scene.Hold(driver, kAimDegrees);
            // Released where the pointer already is, so lifting the finger does not alter the aim.
            Input::FeedPointerUp(Input::pointerPosition());
            driver.Frame();
            driver.Frame();  // the roll starts
            // The roll is searched for below the thrower. If none is found the pointer is null,
            // and the frames count only towards the overall tally.
            roll = scene.thrower->gameObject().GetComponentInChildren<game::ProjectileBouncing>();
            ++throws;
            state.ResumeTiming();
        }
        // Read before the frame and compared afterwards. A count going from 3 to 4 marks a contact
        // frame: its allocations enter the overall figure but not the steady one.
        const int reflections = roll ? roll->CountReflect() : 0;
        const auto a = bench::AllocationCount();
        driver.Frame();
        const auto made = bench::AllocationCount() - a;
        allocs += made;
        ++frames;
        // Frames without a wall contact (no spark effect copied).
        if (roll && roll->CountReflect() == reflections) {
            steadyAllocs += made;
            ++steadyFrames;
        }
    }
    // Each iteration runs one timed frame, so frames is the number of iterations. Frames run while
    // preparing a throw are left out of these averages.
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs/frame without contact"] =
        static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames ? steadyFrames : 1);
    state.counters["throws"] = static_cast<double>(throws);
    scene.TearDown();
}
BENCHMARK(BM_FlightFrame);

}  // namespace
