#pragma once
// One frame's draw commands in output pixels (origin at the top left), in painting order.
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Rgba8 From(const Color& c);
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Laid out as SDL's geometry vertex so a backend can hand the array over without copying.
struct Vertex {
    glm::vec2 position;
    Rgba8 color;
    glm::vec2 uv;
};

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextItem {
    std::string text;
    float fontSize = 32.0f;  // output pixels
    Rgba8 color;
    glm::vec2 rectMin{0.0f}, rectMax{0.0f};  // output pixels, top left origin
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

// A rectangle of output pixels (top left origin, max exclusive) that drawing is cut to.
struct ClipRect {
    glm::ivec2 min{0, 0}, max{0, 0};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct DrawCommand {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    const Texture* texture = nullptr;  // null: untextured
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    std::uint32_t text = 0;                        // index into texts for Kind::Text
    // Only AddQuad vertices (four corners, six indices each): backends may blit them as rectangles.
    bool quads = true;
    // Nothing outside it is painted; none paints the whole output.
    std::optional<ClipRect> clip;
};

class DrawList {
public:
    glm::ivec2 size{0, 0};
    Color clearColor = Color::Black();
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<TextItem> texts;

    void Reset(glm::ivec2 outputSize, Color clear);
    // A quad from four corners (top left, top right, bottom right, bottom left) and its uv box.
    void AddQuad(const Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
                 Rgba8 color);
    // Triangles over vertices given in order; consecutive calls with one texture share a command.
    void AddTriangles(const Texture* texture, const Vertex* verts, std::size_t vertexCount,
                      const std::int32_t* localIndices, std::size_t indexCount);
    void AddText(TextItem item);
    // The same for `text` in the look of `style` (whose own text is not read): the string goes
    // into storage kept from the frames before, so a steady frame of long labels does not allocate.
    void AddText(std::string_view text, const TextItem& style);
    std::size_t triangleCount() const { return indices.size() / 3; }

    // What is added from now on is cut to this rectangle (none: not cut); Reset clears it.
    void SetClip(const std::optional<ClipRect>& clip) { clip_ = clip; }
    const std::optional<ClipRect>& clip() const { return clip_; }

private:
    bool Skips(std::string_view text, Rgba8 color) const;

    std::optional<ClipRect> clip_;
    // The strings of the last frame's texts, emptied, for AddText to fill again.
    std::vector<std::string> spareTexts_;
    DrawCommand& Batch(const Texture* texture, std::size_t newVertices);
    void Append(const Texture* texture, const Vertex* verts, std::size_t vertexCount, const std::int32_t* localIndices,
                std::size_t indexCount, bool quad);
};

}  // namespace engine
