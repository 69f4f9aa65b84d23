/*
 * Keeps one Mersenne Twister generator in a function-local static, created on first use and
 * reseeded in place, so references to it stay valid.
 */
#include "game/support/GameRandom.h"

namespace game {

std::mt19937& GameRandom::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void GameRandom::Seed(std::optional<std::uint32_t> seed) { Engine().seed(seed ? *seed : std::random_device{}()); }

std::uint32_t GameRandom::NextSeed() { return static_cast<std::uint32_t>(Engine()()); }

}  // namespace game
