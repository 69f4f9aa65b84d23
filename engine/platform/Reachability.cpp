/*
 * Maps one online flag to local-network reachability when set, otherwise to not reachable.
 */
#include "engine/platform/Reachability.h"

namespace engine {

NetworkReachability SwitchReachability::internetReachability() const {
    return online_.load() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
