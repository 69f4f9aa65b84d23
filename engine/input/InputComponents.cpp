#include "engine/input/InputComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/input/FloatingJoystick.h"

namespace engine {

void RegisterInputComponents() { ComponentRegistry::Register<FloatingJoystick>("FloatingJoystick"); }

}  // namespace engine
