#pragma once
// The names of an enumeration whose values run 0 .. N-1, written once as a table in value order:
// the name of a value ("?" for a value outside the table) and the value a name stands for.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

template <class E, std::size_t N>
struct EnumNames {
    std::array<std::string_view, N> names;

    // Exactly one name a value: a table one short does not compile.
    template <class... S>
    requires(sizeof...(S) == N) constexpr explicit EnumNames(S... each)
        : names{std::string_view(each)...} {}

    constexpr std::string_view Name(E value) const {
        const auto i = static_cast<std::size_t>(value);
        return i < N ? names[i] : std::string_view("?");
    }
    // None for any text that is not one of the names.
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }
};

}  // namespace engine
