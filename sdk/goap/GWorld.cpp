/*
 * Creates the shared state, holding only Init, when the world object wakes.
 */
#include "sdk/goap/GWorld.h"

namespace sdk {

void GWorld::OnAwake() {
    stateManager = std::make_shared<GStateManager>();
    stateManager->SetState(GStateEnum::Init, 0);
}

}  // namespace sdk
