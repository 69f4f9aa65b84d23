#include "game/app/GameComponents.h"

#include "game/manager/ManagerComponents.h"
#include "game/services/ServiceComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
    RegisterServiceComponents();
}

}  // namespace game
