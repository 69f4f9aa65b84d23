#pragma once
// A set of layers (bit n = layer n) that queries and the collision matrix filter by.
#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return LayerMask{0u}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask{0u};
        for (int layer : layers) mask.value |= 1u << (static_cast<unsigned>(layer) & 31u);
        return mask;
    }
    constexpr bool Contains(int layer) const { return (value >> (static_cast<unsigned>(layer) & 31u)) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
