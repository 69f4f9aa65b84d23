#include "game/app/GameComponents.h"

#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/manager/ManagerComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
    RegisterGameplayComponents();
    RegisterMechanicsComponents();
}

}  // namespace game
