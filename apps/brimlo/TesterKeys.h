#pragma once
// What the window adds for people trying levels on a desktop, while the lobby and the end-of-level
// panel have no screens of their own: it goes from the lobby straight into play, moves on by
// itself after the end-of-level message (the next map after a win, the same one after a loss),
// and R, N and P retry, go to the next level and go back one level.
#include "engine/core/Component.h"

#include <string>

namespace brimlo {

class TesterKeys final : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    // The end-of-level message waiting to be acted on next frame ("Won" or "Lost").
    std::string pendingResult_;
};

}  // namespace brimlo
