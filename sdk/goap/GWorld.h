#pragma once
// The world state that every agent plans from, held by one persistent object.
#include "sdk/manager/GameSingleton.h"
#include "sdk/goap/GStateManager.h"

#include <memory>

namespace sdk {

class GWorld : public GameSingleton<GWorld> {
public:
    // Shared with the agents, which keep reading it even if this object goes away.
    std::shared_ptr<GStateManager> stateManager;

protected:
    void OnAwake() override;
};

}  // namespace sdk
