#pragma once
// A fixed two-point hint line from its own object to an authored end point.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

#include <glm/glm.hpp>

namespace game {

class Tips : public engine::Component {
public:
    glm::vec2 endPoint{0.0f};
    engine::Ref<engine::LineRenderer> _lineRenderer;

    // Lays the two points (own world position, the end point) and shows the line.
    void ShowLineTip();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override { ShowLineTip(); }
};

}  // namespace game
