/*
 * Gives a paint's colour at a point: a solid paint returns its first colour, and the gradients mix
 * two colours by a fraction held to 0..1.
 */
#include "Paint.h"

#include <algorithm>

namespace brimlo::art {

Rgba Paint::At(glm::vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return from;
        case Kind::Linear: {
            const glm::vec2 d = end - start;
            const float len2 = glm::dot(d, d);
            // The projection is 0 at start and 1 at end. Coinciding ends would divide by zero, so
            // they give the first colour.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(p - start, d) / len2, 0.0f, 1.0f) : 0.0f;
            return Mix(from, to, t);
        }
        case Kind::Radial: {
            const float r = glm::length(end - start);
            const float t = r > 0.0f ? std::clamp(glm::length(p - start) / r, 0.0f, 1.0f) : 0.0f;
            return Mix(from, to, t);
        }
    }
    return from;
}

}  // namespace brimlo::art
