#pragma once
// What the window adds for people trying levels on a desktop: it goes from the lobby straight into
// play (the lobby has no screens of its own yet), and R, N and P retry, go to the next level and
// go back one level.
#include "engine/core/Component.h"

namespace brimlo {

class TesterKeys final : public engine::Component {
protected:
    void Update() override;
};

}  // namespace brimlo
