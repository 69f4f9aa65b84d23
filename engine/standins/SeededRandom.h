#pragma once
// A small random source that gives the same numbers for the same seed on every build (the
// standard library's distributions may differ between library versions).
#include <cstdint>

namespace engine {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 0) : state_(seed) {}

    // splitmix64: every seed, including 0, gives a full-period sequence.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double NextDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // True with this chance (0 never, 1 always).
    bool Chance(double p) { return NextDouble() < p; }

private:
    std::uint64_t state_;
};

}  // namespace engine
