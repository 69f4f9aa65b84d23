#include "game/gameplay/play/GamePlayState.h"

#include <array>

namespace game {
namespace {

constexpr std::array<std::string_view, 5> kStateNames = {"InitMap", "Aiming", "Running", "Won", "Lost"};
constexpr std::array<std::string_view, 7> kTriggerNames = {"Start", "Throw", "Win", "Lose",
                                                           "Retry", "NextLevel", "SkipLevel"};

template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view EnumName(GamePlayState state) {
    const auto i = static_cast<std::size_t>(state);
    return i < kStateNames.size() ? kStateNames[i] : "?";
}

std::string_view EnumName(GamePlayTrigger trigger) {
    const auto i = static_cast<std::size_t>(trigger);
    return i < kTriggerNames.size() ? kTriggerNames[i] : "?";
}

std::optional<GamePlayState> ParseGamePlayState(std::string_view name) { return Parse<GamePlayState>(kStateNames, name); }

std::optional<GamePlayTrigger> ParseGamePlayTrigger(std::string_view name) {
    return Parse<GamePlayTrigger>(kTriggerNames, name);
}

}  // namespace game
