/*
 * Pairs each service component type with the name authored content uses for it. The names are
 * plain strings, so a renamed class must keep its old string or the content naming it no longer
 * matches.
 */
#include "game/services/ServiceComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/services/AdManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/LoadingManager.h"
#include "game/services/LoadingScene.h"
#include "game/services/PopupGDPR.h"

namespace game {

void RegisterServiceComponents() {
    engine::ComponentRegistry::Register<AdManager>("AdManager");
    engine::ComponentRegistry::Register<IronSourceManager>("IronSourceManager");
    engine::ComponentRegistry::Register<LoadingManager>("LoadingManager");
    engine::ComponentRegistry::Register<LoadingScene>("LoadingScene");
    engine::ComponentRegistry::Register<PopupGDPR>("PopupGDPR");
}

}  // namespace game
