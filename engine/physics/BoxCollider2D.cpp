/*
 * Turns a size and the collider's offset into one four-cornered polygon, and asks for a rebuild
 * when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/FieldVisitor.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    MarkGeometryDirty();
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("size", size_);
}

void BoxCollider2D::BuildGeometry(ColliderGeometry& out) const {
    // The sign of the size is dropped, so (-2, 1) gives half extents (1, 0.5) and the corners stay
    // counter-clockwise.
    const glm::vec2 h = glm::abs(size_) * 0.5f;
    const glm::vec2 c = offset();
    out.polygons.push_back({c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
                            c + glm::vec2(-h.x, h.y)});
}

}  // namespace engine
