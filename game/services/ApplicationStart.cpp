/*
 * Holds one subscription to the engine's low-memory notice in a function-local static, so it
 * outlives the call that made it; each notice unloads unused assets and logs the count, until Stop
 * disposes of the subscription.
 */
#include "game/services/ApplicationStart.h"

#include "engine/core/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"

#include <fmt/format.h>

namespace game {

namespace {

engine::Subscription& Hook() {
    static engine::Subscription hook;
    return hook;
}

}  // namespace

void ApplicationStart::OnStartBeforeSceneLoad() {
    Hook() = engine::Application::LowMemory().Subscribe([](const int&) { OnLowMemory(); });
}

void ApplicationStart::OnLowMemory() {
    const std::size_t freed = engine::Resources::UnloadUnusedAssets();
    engine::Debug::Log(fmt::format("low memory: {} unused assets let go", freed));
}

void ApplicationStart::Stop() { Hook().Dispose(); }

}  // namespace game
