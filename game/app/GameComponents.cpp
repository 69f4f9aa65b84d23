#include "game/app/GameComponents.h"

#include "engine/core/Resources.h"
#include "game/app/SceneFile.h"
#include "game/manager/ManagerComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
    engine::Resources::RegisterLoader<SceneFile>({std::string(SceneFile::kExtension)}, &SceneFile::LoadResource);
}

}  // namespace game
