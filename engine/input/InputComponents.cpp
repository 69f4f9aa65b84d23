/*
 * Joins input to the player loop and registers FloatingJoystick under the name it is looked up by.
 */
#include "engine/input/InputComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/InputModuleState.h"

namespace engine {

void RegisterInputComponents() {
    RegisterInputSystems();
    ComponentRegistry::Register<FloatingJoystick>("FloatingJoystick");
}

}  // namespace engine
