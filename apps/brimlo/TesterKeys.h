#pragma once
// What the window adds for people trying levels on a desktop: R, N and P retry, go to the next
// level and go back one level, whatever screen is shown.
#include "engine/core/Component.h"

namespace brimlo {

class TesterKeys final : public engine::Component {
protected:
    void Update() override;
};

}  // namespace brimlo
