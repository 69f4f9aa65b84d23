/*
 * Ties a subscription to an object, or ends it if that is already destroyed.
 */
#include "engine/core/Subscription.h"

#include "engine/core/GameObject.h"

namespace engine {

void Subscription::AddTo(GameObject& owner) && {
    if (owner.IsDestroyed()) {
        Dispose();
        return;
    }
    owner.Own(std::move(*this));
}

}  // namespace engine
