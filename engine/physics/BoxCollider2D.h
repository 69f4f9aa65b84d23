#pragma once
// A rectangle collider of a given size centred on its offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);

    void VisitFields(FieldVisitor& v) override;
    void BuildGeometry(ColliderGeometry& out) const override;

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
