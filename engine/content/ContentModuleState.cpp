/*
 * Gives access to the one process-wide content state, built on first use.
 */
#include "engine/content/ContentModuleState.h"

namespace engine {

ContentModuleState& ContentModuleState::Get() {
    static ContentModuleState state;
    return state;
}

}  // namespace engine
