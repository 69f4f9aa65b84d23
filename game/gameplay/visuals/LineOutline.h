#pragma once
// A second tone under a line: a wider, dark copy of another line renderer's points, so that the
// line stands out from every backdrop and tile whatever its own colour (the aim line is red; a
// player who cannot tell red from green still sees its dark edge on the pitch).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}

namespace game {

class LineOutline : public engine::Component {
public:
    // The outline's width over the source line's.
    float widthScale = 2.6f;
    engine::Color color{0.08f, 0.08f, 0.11f, 1.0f};

    // Takes the source's points, widths and enabled state now (what every late update does).
    void Follow();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override { Follow(); }

private:
    engine::Ref<engine::LineRenderer> source_;
};

}  // namespace game
