#pragma once
// Cuts what its element's descendants paint, and where the pointer finds them, to its rectangle.
#include "engine/core/Component.h"

namespace engine {

class GameObject;
struct UIFrame;

class RectMask final : public Component {
public:
    // Narrows the frame's clip to its own rectangle when the object carries an enabled mask.
    static void Apply(const GameObject& object, UIFrame& frame);
};

}  // namespace engine
