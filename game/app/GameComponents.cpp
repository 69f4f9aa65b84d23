#include "game/app/GameComponents.h"

#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/manager/ManagerComponents.h"
#include "game/services/ServiceComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
    RegisterServiceComponents();
    RegisterGameplayComponents();
    RegisterMechanicsComponents();
}

}  // namespace game
