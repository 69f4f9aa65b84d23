#pragma once
// The shapes a collider is made of, in its object's local space, before the world builds them.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct ColliderGeometry {
    struct Circle {
        glm::vec2 center;
        float radius;
    };
    struct Edge {
        glm::vec2 a, b;
    };
    std::vector<Circle> circles;
    // Convex, counter-clockwise, 3 to 8 points each.
    std::vector<std::vector<glm::vec2>> polygons;
    // Two-sided segments.
    std::vector<Edge> edges;
    // Closed one-sided outlines with the solid side on their left (counter-clockwise around solid).
    std::vector<std::vector<glm::vec2>> loops;
};

}  // namespace engine
