/*
 * Turns a list of points into separate segments between neighbours, shifted by the offset; the
 * line is not closed.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    MarkGeometryDirty();
}

void EdgeCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("points", points_);
}

void EdgeCollider2D::BuildGeometry(ColliderGeometry& out) const {
    // An empty list or a single point gives no edges.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const glm::vec2 a = points_[i - 1] + offset(), b = points_[i] + offset();
        // Skips repeated points, which would make segments of almost no length.
        if (glm::distance(a, b) > 1e-4f) out.edges.push_back({a, b});
    }
}

}  // namespace engine
