#pragma once
// A UI label: one line of text in the DejaVu Sans face, aligned in its rectangle.
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;

    void DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
