/*
 * Describes one circle at the collider's offset and asks for a rebuild when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/FieldVisitor.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkGeometryDirty();
}

void CircleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("radius", radius_);
}

void CircleCollider2D::BuildGeometry(ColliderGeometry& out) const {
    // A radius of -0.5 builds the same circle as 0.5.
    out.circles.push_back({offset(), std::abs(radius_)});
}

}  // namespace engine
