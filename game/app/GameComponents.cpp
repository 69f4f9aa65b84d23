#include "game/app/GameComponents.h"

#include "game/manager/ManagerComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
}

}  // namespace game
