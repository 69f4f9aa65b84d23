#include "game/app/GameComponents.h"

#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/manager/ManagerComponents.h"
#include "game/ui/UIComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
    RegisterGameplayComponents();
    RegisterMechanicsComponents();
    RegisterUIComponents();
}

}  // namespace game
