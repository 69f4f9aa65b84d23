#pragma once
// A circle collider of a given radius around its offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void VisitFields(FieldVisitor& v) override;
    void BuildGeometry(ColliderGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
