#include "game/app/GameComponents.h"

#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/manager/ManagerComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/ScreenComponents.h"
#include "game/ui/UIComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
    RegisterServiceComponents();
    RegisterGameplayComponents();
    RegisterMechanicsComponents();
    RegisterScreenComponents();
    RegisterUIComponents();
}

}  // namespace game
