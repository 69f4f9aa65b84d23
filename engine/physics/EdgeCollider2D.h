#pragma once
// A line collider through a list of points, solid from both sides.
#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

    void VisitFields(FieldVisitor& v) override;
    void BuildGeometry(ColliderGeometry& out) const override;

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
