#include "engine/core/Stopwatch.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Stopwatch::Stopwatch(Source source) : source_(std::move(source)) {
    if (!source_) source_ = [] { return Time::realtimeSinceStartup(); };
}

void Stopwatch::Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = source_();
}

void Stopwatch::Stop() {
    if (!running_) return;
    banked_ = ElapsedSeconds();
    running_ = false;
}

void Stopwatch::Reset() {
    running_ = false;
    banked_ = 0.0;
}

double Stopwatch::ElapsedSeconds() const {
    // A clock that steps back (a reset test clock) never makes time negative.
    return running_ ? banked_ + std::max(0.0, source_() - startedAt_) : banked_;
}

}  // namespace engine
