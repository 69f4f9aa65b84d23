/*
 * Ties the .json extension to ObjectTemplate::LoadResource, so that Resources can load object
 * templates.
 */
#include "engine/content/ContentAssets.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Resources.h"

namespace engine {

void RegisterContentAssets() { Resources::RegisterLoader<ObjectTemplate>({".json"}, &ObjectTemplate::LoadResource); }

}  // namespace engine
