#pragma once
// Game (scaled) time, real (unscaled) time and frame time, as the player loop last set them.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();  // fixedDeltaTime inside FixedUpdate and the physics step
    static float unscaledDeltaTime();
    static double time();  // game time since start
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
    // The largest game-time step of one frame (long hitches are clipped).
    static float maximumDeltaTime();
    // While game time is held (a full-screen ad covers the game, as a phone stops the app it
    // covers), frames pass real time only: no game time, no fixed steps, so physics, game-time
    // tweens, routine waits and invokes stand still and go on from where they were once released.
    static bool gameTimeHeld();
    static void SetGameTimeHeld(bool held);
};

// Where real time comes from: the system clock in the game, a test clock in tests and the simulator.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;  // seconds
};

class SystemClock final : public IClock {
public:
    double Now() const override;
};

class TestClock final : public IClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
