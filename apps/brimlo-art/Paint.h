#pragma once
// How a shape is coloured: one colour, a linear gradient between two points, or a radial one.
#include "Rgba.h"

#include <glm/glm.hpp>

namespace brimlo::art {

struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Rgba from, to;
    glm::vec2 start{0.0f}, end{0.0f};  // linear: the two ends; radial: the centre, then a point on the rim

    Paint() = default;
    Paint(const Rgba& c) : from(c), to(c) {}  // NOLINT: a colour paints solid
    static Paint Linear(const Rgba& a, glm::vec2 at, const Rgba& b, glm::vec2 bt) { return {Kind::Linear, a, b, at, bt}; }
    static Paint Vertical(const Rgba& top, float topY, const Rgba& bottom, float bottomY) {
        return Linear(top, {0.0f, topY}, bottom, {0.0f, bottomY});
    }
    static Paint Radial(const Rgba& inner, glm::vec2 centre, const Rgba& outer, float radius) {
        return {Kind::Radial, inner, outer, centre, centre + glm::vec2(radius, 0.0f)};
    }
    Rgba At(glm::vec2 p) const;

private:
    Paint(Kind k, const Rgba& a, const Rgba& b, glm::vec2 s, glm::vec2 e) : kind(k), from(a), to(b), start(s), end(e) {}
};

}  // namespace brimlo::art
