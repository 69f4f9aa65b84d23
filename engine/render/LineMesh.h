#pragma once
// The triangles of a polyline: a strip of quads whose width and colour run from start to end.
#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct LineStyle {
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    // Texture repeats per world unit along the line; zero or less stretches it once over the line.
    float repeatsPerUnit = 0.0f;
};

struct LineMesh {
    struct Vertex {
        glm::vec2 position;
        Color color;
        glm::vec2 uv;  // u along the line within one repeat, v across (0 left side, 1 right side)
    };
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> indices;
    float length = 0.0f;
};

// A repeated texture is cut into one quad per repeat so every backend can map it without wrapping.
LineMesh BuildLineMesh(std::span<const glm::vec2> points, const LineStyle& style);

}  // namespace engine
