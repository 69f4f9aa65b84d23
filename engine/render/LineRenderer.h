#pragma once
// Draws a polyline through its points; a texture (a dash, say) can repeat along it.
#include "engine/core/Color.h"
#include "engine/render/LineMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LineRenderer final : public Renderer {
public:
    // Points are world positions when useWorldSpace, else local to the object's transform.
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    // Repeats of the texture per world unit along the line (x); y is kept for authoring symmetry.
    // Zero or less stretches the texture once over the whole line.
    glm::vec2 textureScale{1.0f, 1.0f};

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    const std::vector<glm::vec3>& positions() const { return positions_; }

    // Null draws untextured (solid colour).
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    void SetTexture(std::string_view name);

    // The line's triangles in world units.
    LineMesh BuildMesh() const;

    void Draw(DrawList& out, const RenderView& view) override;
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<glm::vec3> positions_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
