/*
 * Drives a running game through simulated pointer input and the frame loop. Aim and Release feed
 * finger events that take effect when a later frame reads them, so Throw runs a frame after each
 * before looking at the result. The RunUntil overloads step frames until a condition holds or a
 * limit is reached, and EnterPlay chains them to get from the lobby to an aiming level. SelectMap
 * works differently: it rewrites the stored progress and retries, without any input.
 */
#include "game/app/PlayDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/projectile/ProjectileBouncing.h"
#include "game/manager/GameManager.h"
#include "game/map/MapInventory.h"
#include "game/registry/GameResources.h"
#include "game/theme/MapThemeInventory.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdint>

namespace game {
namespace {

engine::FloatingJoystick* Joystick() { return engine::GameObject::FindObjectOfType<engine::FloatingJoystick>(); }

}  // namespace

glm::vec2 PlayDriver::JoystickBase() {
    const glm::vec2 screen = engine::Input::screenSize();
    return {screen.x * 0.5f, screen.y * 0.3f};
}

glm::vec2 PlayDriver::DirectionOf(float degrees) {
    // Computed in double and narrowed at the end; 0 degrees gives (1, 0) and 90 gives (0, 1) up to
    // rounding.
    const double radians = static_cast<double>(degrees) * glm::pi<double>() / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

GamePlay* PlayDriver::Play() { return GamePlay::Existing(); }

ProjectileBouncing* PlayDriver::Roll() { return engine::GameObject::FindObjectOfType<ProjectileBouncing>(true); }

bool PlayDriver::Aim(float degrees, float magnitude) {
    engine::FloatingJoystick* joystick = Joystick();
    if (!joystick) return false;
    const glm::vec2 base = JoystickBase();
    if (!down_) {
        engine::Input::FeedPointerDown(base);
        down_ = true;
        // The press needs a frame of its own: without it the press and the move would arrive
        // together, and the joystick would not have taken this point as its base. Later calls
        // while the finger is down just move it.
        loop_.Frame();
    }
    engine::Input::FeedPointerMove(joystick->PointerFor(base, DirectionOf(degrees) * magnitude));
    return true;
}

bool PlayDriver::Release() {
    if (!down_) return false;
    // Lifts at the last fed position, so the release itself does not change the aim.
    engine::Input::FeedPointerUp(engine::Input::pointerPosition());
    down_ = false;
    return true;
}

// The state is tested before a frame is run, so a level already in `state` returns true at once,
// even with maxSeconds at 0.
bool PlayDriver::RunUntil(GamePlayState state, double maxSeconds) {
    const double until = engine::Time::time() + maxSeconds;
    // Bounded by frames too: game time stands still while a full-screen ad covers the game.
    for (std::int64_t frames = 0, most = loop_.FramesFor(maxSeconds);; ++frames) {
        GamePlay* play = Play();
        if (play && play->CurrentState.Value() == state) return true;
        if (engine::Time::time() >= until || frames >= most) return false;
        loop_.Frame();
    }
}

// Takes a plain function pointer, so a lambda passed here cannot capture; the ones in EnterPlay
// look the manager up again on each test.
bool PlayDriver::RunUntil(bool (*reached)(), double maxSeconds) {
    const double until = engine::Time::time() + maxSeconds;
    for (std::int64_t frames = 0, most = loop_.FramesFor(maxSeconds);; ++frames) {
        if (reached()) return true;
        if (engine::Time::time() >= until || frames >= most) return false;
        loop_.Frame();
    }
}

ThrowResult PlayDriver::Throw(float degrees, float magnitude, double maxSeconds) {
    ThrowResult result;
    GamePlay* play = Play();
    // With no level play or no active joystick the default result goes back: Aiming, not thrown.
    if (!play || !Aim(degrees, magnitude)) return result;
    loop_.Frame();
    Release();
    loop_.Frame();
    result.outcome = play->CurrentState.Value();
    // Still Aiming after the release means that the level did not accept the throw, for instance
    // when the pull was too weak; no flight is timed then.
    result.thrown = result.outcome != GamePlayState::Aiming;
    if (!result.thrown) return result;
    const double thrownAt = engine::Time::time();
    const double until = thrownAt + maxSeconds;
    // Found once: a search of every object each frame would cost more than the frame.
    engine::Ref<ProjectileBouncing> roll = Roll();
    for (std::int64_t frames = 0, most = loop_.FramesFor(maxSeconds);
         play->CurrentState.Value() == GamePlayState::Running && engine::Time::time() < until && frames < most; ++frames) {
        // Read before each frame, so the last count survives if the roll is destroyed during that
        // frame; the Ref then yields null. The read after the loop picks up reflections of the
        // final frame.
        if (ProjectileBouncing* r = roll.Get()) result.reflections = r->CountReflect();
        loop_.Frame();
    }
    if (ProjectileBouncing* r = roll.Get()) result.reflections = r->CountReflect();
    result.outcome = play->CurrentState.Value();
    result.flightSeconds = engine::Time::time() - thrownAt;
    return result;
}

// maxSeconds applies to each of the three waits separately, so with the default of 10 the whole
// call can take up to 30 game seconds.
bool PlayDriver::EnterPlay(double maxSeconds) {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CurrentState) return false;
    if (!RunUntil([] {
            GameManager* m = GameManager::Instance();
            // The lobby itself, not only its state: a lobby still loading has no play button yet.
            return m && m->CurrentState && m->CanFire(sdk::GameTrigger::Play) &&
                   engine::SceneManager::GetActiveScene().name() == GameManager::LOBBY_SCENE;
        }, maxSeconds))
        return false;
    // Fired only after CanFire held in the wait above, with no frame run in between.
    manager->Fire(sdk::GameTrigger::Play);
    if (!RunUntil(GamePlayState::Aiming, maxSeconds)) return false;
    // The load routine builds the game scene's UI once the scene has loaded.
    return RunUntil([] {
        GameManager* m = GameManager::Instance();
        return m && m->GameSceneUI() != nullptr;
    }, maxSeconds);
}

bool PlayDriver::SelectMap(int order, bool ownTheme) {
    GamePlay* play = Play();
    GameManager* manager = GameManager::Instance();
    if (!play || !manager || !manager->Resources()) return false;
    const GameResources& registry = *manager->Resources();
    // An id of 0 stands for "not found". For order 5, `target` becomes the id of the map with
    // order 5 and `before` that of order 4; for the first map `before` stays 0.
    std::int32_t target = 0, before = 0;
    for (const auto& [id, mapOrder] : registry.MapOrders) {
        if (mapOrder == order) target = id;
        if (mapOrder == order - 1) before = id;
    }
    if (target == 0) return false;
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    engine::PreferenceStore::Batch batch(store);
    store.DeleteKey(MapInventory::ON_MAX_LEVEL_KEY);
    // Clears every map's mark first, so that progress left from an earlier run or selection cannot
    // decide which map comes next; then the map before the target alone is marked.
    for (const auto& [id, settings] : registry.AllMapSettings) settings->map.DeActivate();
    if (before != 0) registry.AllMapSettings.At(before)->map.Activate();
    const Map& map = registry.AllMapSettings.At(target)->map;
    if (MapThemeInventory* themes = manager->MapThemeInventory())
        for (MapTheme* theme : themes->Items())
            if (theme->Type == map.Theme && theme != themes->DefaultItem()) {
                if (ownTheme)
                    theme->Bought();
                else
                    theme->DeOwn();
            }
    play->OnRetry();
    // Confirms that the retry really landed on the target, rather than trusting the stored marks.
    return play->MapInventory()->PlayingMap() && play->MapInventory()->PlayingMap()->Id() == target;
}

}  // namespace game
