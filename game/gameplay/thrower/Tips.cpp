/*
 * Joins the object's position, read when ShowLineTip runs, to endPoint with a two-point line;
 * without a renderer nothing is drawn.
 */
#include "game/gameplay/thrower/Tips.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace game {

void Tips::ShowLineTip() {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->SetPositionCount(2);
    line->SetPosition(0, transform().position());
    // The authored end has no depth and is put at z 0, while the first point keeps the object's
    // own z.
    line->SetPosition(1, glm::vec3(endPoint.x, endPoint.y, 0.0f));
    line->SetEnabled(true);
}

void Tips::VisitFields(engine::FieldVisitor& v) {
    v.Field("endPoint", endPoint);
    v.Field("_lineRenderer", _lineRenderer);
}

}  // namespace game
