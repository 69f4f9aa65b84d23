/*
 * Collects one frame's geometry and texts into flat arrays plus a list of commands that keeps
 * painting order. Geometry goes through Append, which extends the last command when Batch finds it
 * compatible; a text gets a command of its own and so ends the run of triangles before it. The
 * current clip is copied into each command, so changing it later leaves earlier drawing alone.
 * Reset starts the next frame and recycles the text storage.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
// 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Vertex counts of one command stay far below what a 32-bit index needs.
constexpr std::size_t kMaxBatchVertices = 1u << 20;

}  // namespace

Rgba8 Rgba8::From(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void DrawList::Reset(glm::ivec2 outputSize, Color clear) {
    size = outputSize;
    clearColor = clear;
    vertices.clear();
    indices.clear();
    commands.clear();
    // Only strings that have outgrown the capacity of an empty one are kept, since shorter ones
    // own no storage worth reusing. This must come before texts is cleared.
    for (TextItem& t : texts)
        if (t.text.capacity() > std::string().capacity()) spareTexts_.push_back(std::move(t.text));
    texts.clear();
    clip_.reset();
}

// Only the last command is considered, because joining an earlier one would change the painting
// order. The returned reference holds until commands next grows. A mesh larger than the limit
// still goes in whole, in a command of its own.
DrawCommand& DrawList::Batch(const Texture* texture, std::size_t newVertices) {
    if (commands.empty() || commands.back().kind != DrawCommand::Kind::Triangles ||
        commands.back().texture != texture || commands.back().clip != clip_ ||
        commands.back().vertexCount + newVertices > kMaxBatchVertices) {
        DrawCommand c;
        c.texture = texture;
        c.clip = clip_;
        c.firstVertex = static_cast<std::uint32_t>(vertices.size());
        c.firstIndex = static_cast<std::uint32_t>(indices.size());
        commands.push_back(c);
    }
    return commands.back();
}

void DrawList::AddQuad(const Texture* texture, const std::array<glm::vec2, 4>& c, glm::vec2 uvMin, glm::vec2 uvMax,
                       Rgba8 color) {
    const Vertex v[4] = {{c[0], color, {uvMin.x, uvMin.y}},
                         {c[1], color, {uvMax.x, uvMin.y}},
                         {c[2], color, {uvMax.x, uvMax.y}},
                         {c[3], color, {uvMin.x, uvMax.y}}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr std::int32_t idx[6] = {0, 1, 2, 0, 2, 3};
    Append(texture, v, 4, idx, 6, true);
}

void DrawList::AddTriangles(const Texture* texture, const Vertex* verts, std::size_t vertexCount,
                            const std::int32_t* localIndices, std::size_t indexCount) {
    Append(texture, verts, vertexCount, localIndices, indexCount, false);
}

void DrawList::Append(const Texture* texture, const Vertex* verts, std::size_t vertexCount,
                      const std::int32_t* localIndices, std::size_t indexCount, bool quad) {
    if (vertexCount == 0 || indexCount == 0 || (clip_ && clip_->empty())) return;
    // Must run before the vertices are inserted, because a new command takes its firstVertex and
    // firstIndex from the current array sizes.
    DrawCommand& cmd = Batch(texture, vertexCount);
    // One append that is not a quad clears the flag for the whole command, and later quads do not
    // restore it.
    cmd.quads = cmd.quads && quad;
    // Indices count from the command's first vertex: a second quad in a batch has base 4 and
    // stores 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::int32_t>(cmd.vertexCount);
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) indices.push_back(base + localIndices[i]);
    cmd.vertexCount += static_cast<std::uint32_t>(vertexCount);
    cmd.indexCount += static_cast<std::uint32_t>(indexCount);
}

bool DrawList::Skips(std::string_view text, Rgba8 color) const {
    return text.empty() || color.a == 0 || (clip_ && clip_->empty());
}

void DrawList::AddText(std::string_view text, const TextItem& style) {
    if (Skips(text, style.color)) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = static_cast<std::uint32_t>(texts.size());
    c.clip = clip_;
    std::string kept;
    if (!spareTexts_.empty()) {
        kept = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    kept.assign(text);
    texts.push_back(TextItem{std::move(kept), style.fontSize, style.color, style.rectMin, style.rectMax, style.alignment});
    commands.push_back(c);
}

void DrawList::AddText(TextItem item) {
    if (Skips(item.text, item.color)) return;
    // Takes a kept string as well, so that what Reset keeps never outgrows one frame's texts.
    if (!spareTexts_.empty()) {
        spareTexts_.back().assign(item.text);
        // The item leaves with the kept buffer, and its own string is freed by the pop_back that
        // follows.
        item.text.swap(spareTexts_.back());
        spareTexts_.pop_back();
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = static_cast<std::uint32_t>(texts.size());
    c.clip = clip_;
    texts.push_back(std::move(item));
    commands.push_back(c);
}

}  // namespace engine
