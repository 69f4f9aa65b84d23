/*
 * Keeps a list of points and draws them as a textured or plain line. Draw has BuildMesh flatten
 * the points to 2D world positions and pass them to BuildLineMesh, then converts the result to
 * output pixels and appends it to the frame's draw list. The mesh is rebuilt on each draw, so
 * changed points or styles need no invalidation.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderModuleState.h"

#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <fmt/format.h>

namespace engine {

// A negative count is taken as zero. Shrinking drops the points at the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount())
        throw InvalidOperationError(fmt::format("line position {} out of range (count {})", index, positionCount()));
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw InvalidOperationError(fmt::format("line position {} out of range (count {})", index, positionCount()));
    return positions_[static_cast<std::size_t>(index)];
}

// An empty name removes the texture, and the line is then drawn untextured.
void LineRenderer::SetTexture(std::string_view name) { texture_ = name.empty() ? nullptr : Textures::Get(name); }

LineMesh LineRenderer::BuildMesh() const {
    std::vector<glm::vec2> pts;
    pts.reserve(positions_.size());
    // World space points pass through unchanged; otherwise they follow the object's transform. The
    // z is dropped only after the transform, so it can still affect x and y under a rotation.
    const glm::mat4 m = useWorldSpace ? glm::mat4(1.0f) : transform().localToWorldMatrix();
    for (const glm::vec3& p : positions_) pts.emplace_back(m * glm::vec4(p, 1.0f));
    // textureScale.x acts as repeats per world unit. Without a texture 0 is passed, which avoids
    // cutting the line for nothing.
    LineStyle style{startWidth, endWidth, startColor, endColor, texture_ ? textureScale.x : 0.0f};
    return BuildLineMesh(pts, style);
}

void LineRenderer::Draw(DrawList& out, const RenderView& view) {
    // The line is skipped only if both ends are transparent, since a fade from or to nothing still
    // shows.
    if (positions_.size() < 2 || (startColor.a <= 0.0f && endColor.a <= 0.0f)) return;
    const LineMesh mesh = BuildMesh();
    if (mesh.vertices.empty()) return;
    std::vector<Vertex>& verts = RenderModuleState::Get().lineVertices;  // reused: main thread only
    verts.clear();
    for (const auto& v : mesh.vertices) verts.push_back({view.ToPixel(v.position), Rgba8::From(v.color), v.uv});
    // AddTriangles copies the vertices, so the next line can reuse the shared buffer at once.
    out.AddTriangles(texture_.get(), verts.data(), verts.size(), mesh.indices.data(), mesh.indices.size());
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    // The visitor sees 2D points, so the copy is compared with the stored ones afterwards to find
    // what it changed.
    std::vector<glm::vec2> pts;
    for (const auto& p : positions_) pts.emplace_back(p);
    v.Field("positions", pts);
    // Resizing comes first so that the loop below can index every visited point.
    if (pts.size() != positions_.size()) positions_.resize(pts.size());
    // Only changed points are written back, which preserves z elsewhere: (1, 2, 5) left alone
    // keeps its 5, but edited to (3, 2) it becomes (3, 2, 0).
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (glm::vec2(positions_[i]) != pts[i]) positions_[i] = glm::vec3(pts[i], 0.0f);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    std::string name = texture_ ? texture_->name() : std::string();
    v.Field("texture", name);
    // The texture is looked up again only when the visitor changed its name.
    if (name != (texture_ ? texture_->name() : std::string())) SetTexture(name);
    v.Field("textureScale", textureScale);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
