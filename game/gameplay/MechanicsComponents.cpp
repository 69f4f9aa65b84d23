/*
 * Fills the component registry for the gameplay mechanics in two passes. The first ties a string
 * name to each component type, and the second ties action names to member functions of some of
 * those types. Nothing is created here; the calls only record what authored content can refer to.
 */
#include "game/gameplay/MechanicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/obstacles/GoalController.h"
#include "game/gameplay/obstacles/LaserTrapController.h"
#include "game/gameplay/obstacles/LaserTrigger.h"
#include "game/gameplay/obstacles/PipeController.h"
#include "game/gameplay/obstacles/PipeTrigger.h"
#include "game/gameplay/obstacles/PlateController.h"
#include "game/gameplay/projectile/ProjectileBouncing.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/gameplay/thrower/Tips.h"

namespace game {

void RegisterMechanicsComponents() {
    using engine::ComponentRegistry;
    // The string is what templates carry, not the C++ type name. A class can be renamed freely
    // while its string stays, but changing the string breaks the templates that use it.
    ComponentRegistry::Register<ThrowerController>("ThrowerController");
    ComponentRegistry::Register<Tips>("Tips");
    ComponentRegistry::Register<ProjectileBouncing>("ProjectileBouncing");
    ComponentRegistry::Register<LaserTrigger>("LaserTrigger");
    ComponentRegistry::Register<LaserTrapController>("LaserTrapController");
    ComponentRegistry::Register<PipeTrigger>("PipeTrigger");
    ComponentRegistry::Register<PipeController>("PipeController");
    ComponentRegistry::Register<PlateController>("PlateController");
    ComponentRegistry::Register<GoalController>("GoalController");

    // What content may call on them by name.
    ComponentRegistry::RegisterAction<ThrowerController>("AimAnimation", &ThrowerController::AimAnimation);
    ComponentRegistry::RegisterAction<ThrowerController>("IdleAnimation", &ThrowerController::IdleAnimation);
    ComponentRegistry::RegisterAction<ThrowerController>("WinAnimation", &ThrowerController::WinAnimation);
    ComponentRegistry::RegisterAction<Tips>("ShowLineTip", &Tips::ShowLineTip);
    // The one action registered for an obstacle; the other obstacles are registered by type alone.
    ComponentRegistry::RegisterAction<PlateController>("StopMove", &PlateController::StopMove);
}

}  // namespace game
