#pragma once
// The common base of every screen a scene UI shows and hides by name.
#include "engine/core/Component.h"

namespace sdk {

class AbstractPanel : public engine::Component {
protected:
    // Only screens derived from it are panels.
    AbstractPanel() = default;
};

}  // namespace sdk
