#pragma once
// A stopwatch of real (unscaled) time: start resumes, stop pauses keeping the time, reset clears.
#include <functional>

namespace engine {

class Stopwatch {
public:
    // Seconds of real time; the engine's real time (as the player loop last set it) by default.
    using Source = std::function<double()>;

    explicit Stopwatch(Source source = {});

    void Start();  // resumes counting; nothing when running
    void Stop();   // pauses, keeping the elapsed time
    void Reset();  // stops and clears the elapsed time
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return running_; }
    double ElapsedSeconds() const;

private:
    Source source_;
    bool running_ = false;
    double startedAt_ = 0.0;
    double banked_ = 0.0;  // time counted before the last start
};

}  // namespace engine
