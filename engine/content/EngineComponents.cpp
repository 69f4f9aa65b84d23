#include "engine/content/EngineComponents.h"

namespace engine {

void RegisterEngineComponents() {
    static const bool once = [] {
        RegisterInputComponents();
        RegisterAnimComponents();
        return true;
    }();
    (void)once;
}

}  // namespace engine
