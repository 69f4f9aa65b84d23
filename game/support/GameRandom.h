#pragma once
// The one source of the game's random choices: seeded by the composition root, so that a run
// with a given seed makes the same choices again.
#include <cstdint>
#include <optional>
#include <random>

namespace game {

class GameRandom {
public:
    // A fixed seed makes every later draw repeatable; none seeds from the platform.
    static void Seed(std::optional<std::uint32_t> seed);
    // The shared generator.
    static std::mt19937& Engine();
    // A seed for a generator of its own (a map inventory's), drawn from the shared one.
    static std::uint32_t NextSeed();
};

}  // namespace game
