#pragma once
// Plays levels of the running game as a finger would: puts it down on the joystick, aims, lifts
// it to throw, and runs frames until the attempt is won or lost. The headless driver, the level
// check, the benchmarks and the end-to-end tests play through it.
#include "game/gameplay/play/GamePlayState.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class HeadlessDriver;
}

namespace game {

class GamePlay;
class ProjectileBouncing;

struct ThrowResult {
    // Won or Lost; Running (or Aiming) when the time ran out first.
    GamePlayState outcome = GamePlayState::Aiming;
    bool thrown = false;
    // Game seconds from the throw to the result.
    double flightSeconds = 0.0;
    int reflections = 0;
};

class PlayDriver {
public:
    explicit PlayDriver(engine::HeadlessDriver& loop) : loop_(loop) {}

    // The screen point where the finger goes down on the joystick.
    static glm::vec2 JoystickBase();
    // The unit direction of an angle in degrees, counter-clockwise from +x.
    static glm::vec2 DirectionOf(float degrees);

    // Puts the finger down (running one frame, so that the joystick takes it as its base) unless
    // it is already down, then holds it at the direction; the next frame reads it. False when the
    // scene has no active joystick.
    bool Aim(float degrees, float magnitude = 1.0f);
    // Lifts the finger; the next frame reads it. False when it was not down.
    bool Release();
    bool fingerDown() const { return down_; }

    // Aim, one frame, release, one frame, then frames until Won or Lost or maxSeconds of game
    // time. Needs the level in Aiming.
    ThrowResult Throw(float degrees, float magnitude = 1.0f, double maxSeconds = 20.0);
    // Runs frames until the level is in `state` or maxSeconds passed; whether it got there.
    bool RunUntil(GamePlayState state, double maxSeconds);
    bool RunUntil(bool (*reached)(), double maxSeconds);

    // From the lobby into play (fires Play) and on until the level is aiming and the game
    // scene's UI is up.
    bool EnterPlay(double maxSeconds = 10.0);
    // Stores the marks a player would have before reaching the map of this order (the map
    // before it ended, nothing past the last map), owns or disowns its theme, and retries, so
    // that this map is played next. False when there is no such map or no level play.
    static bool SelectMap(int order, bool ownTheme);

    // The level play of the game scene, when there is one; never creates one.
    static GamePlay* Play();
    // The roll of this attempt, when there is one (also once it was put away).
    static ProjectileBouncing* Roll();

private:
    engine::HeadlessDriver& loop_;
    bool down_ = false;
};

}  // namespace game
