/*
 * Holds an outline in local space and hands it to the physics as convex polygons.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    MarkGeometryDirty();
}

void PolygonCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("points", points_);
}

// Works on a copy, so points_ keeps the outline without the offset; scale and rotation come later,
// in FixtureBuilder.
void PolygonCollider2D::BuildGeometry(ColliderGeometry& out) const {
    std::vector<glm::vec2> moved = points_;
    for (glm::vec2& p : moved) p += offset();
    for (auto& piece : DecomposeConvex(std::move(moved), 8)) out.polygons.push_back(std::move(piece));
}

}  // namespace engine
