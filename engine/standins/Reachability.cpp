/*
 * Reports the switch as local-network access or none, never as carrier data.
 */
#include "engine/standins/Reachability.h"

namespace engine {

NetworkReachability SwitchReachability::internetReachability() const {
    return online_.load() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
