/*
 * Brings up the remote service in a coroutine started on awake: it waits for internet access,
 * checks the dependencies, creates the remote configuration if they are available, and publishes
 * the outcome. Until that configuration exists, key lookups log a line and return a default value.
 * A failed check is not repeated here.
 */
#include "game/services/FirebaseService.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/standins/Platform.h"
#include "engine/standins/Reachability.h"
#include "engine/standins/ServiceDependencies.h"

#include <fmt/format.h>

namespace game {

void FirebaseService::RegisterAsRemoteService() {
    sdk::IRemoteService::SetProvider([]() -> sdk::IRemoteService* { return FirebaseService::Instance(); });
}

void FirebaseService::OnAwake() { StartCoroutine(InitService()); }

bool FirebaseService::InternetAvailable() const { return engine::Platform::Reachability().InternetAvailable(); }

engine::RemoteValue FirebaseService::GetRemoteConfigByKey(std::string_view key) {
    if (!_remoteConfigService) {
        engine::Debug::Log("Must Init Firebase Remote Config");
        return {};
    }
    return _remoteConfigService->GetValue(key);
}

engine::Coroutine FirebaseService::InitService() {
    co_await engine::WaitForSecondsRealtime(1.0);
    while (!InternetAvailable()) co_await engine::WaitForSecondsRealtime(1.0);
    co_await CheckAndFixDependenciesAsync();
    // The configuration is created before the flag is published, so an observer reacting to true
    // can already read remote values.
    if (_fixResult) _remoteConfigService = std::make_unique<FirebaseRemoteConfigService>(engine::Platform::RemoteConfig());
    _isConnected.SetValue(_fixResult);
    engine::Debug::Log(fmt::format("Firebase initialize : {}", _fixResult ? "True" : "False"));
}

engine::Coroutine FirebaseService::CheckAndFixDependenciesAsync() {
    engine::PlatformTask<engine::DependencyStatus> task;
    // A check that raises counts as failed, like a task that faulted.
    if (!engine::Guarded("FirebaseService dependency check",
                         [&] { task = engine::Platform::Dependencies().CheckAndFixDependenciesAsync(); })) {
        // The coroutine ends here because no task was obtained that could be waited on.
        _fixResult = false;
        co_return;
    }
    // The task is captured by value, so the wait condition carries its own handle to it.
    co_await engine::WaitUntil([task] { return task.IsCompleted(); });
    // Only a check that ran to completion has a status to read.
    _fixResult = task.Status() == engine::TaskStatus::RanToCompletion &&
                 task.Result() == engine::DependencyStatus::Available;
}

}  // namespace game
