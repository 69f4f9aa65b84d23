#pragma once
// The connection to the remote analytics and configuration service, published as a flag.
#include "engine/core/Coroutine.h"
#include "engine/reactive/ObservableValue.h"
#include "game/services/FirebaseRemoteConfigService.h"
#include "sdk/manager/GameSingleton.h"
#include "sdk/remote/IRemoteService.h"

#include <memory>

namespace game {

class FirebaseService : public sdk::GameSingleton<FirebaseService>, public sdk::IRemoteService {
public:
    const engine::ObservableValue<bool>& IsConnected() const override { return _isConnected; }
    // "Must Init Firebase Remote Config" and a neutral value before the remote configuration exists.
    engine::RemoteValue GetRemoteConfigByKey(std::string_view key) override;
    bool InternetAvailable() const;
    FirebaseRemoteConfigService* remoteConfigService() const { return _remoteConfigService.get(); }

    // Makes this service, created on first use, the in-house layer's remote service connection.
    static void RegisterAsRemoteService();

protected:
    void OnAwake() override;

private:
    // Waits (in real time) for internet access, then checks the dependencies, then connects.
    engine::Coroutine InitService();
    // Polls the SDK's check once per frame until it has completed.
    engine::Coroutine CheckAndFixDependenciesAsync();

    bool _fixResult = false;
    std::unique_ptr<FirebaseRemoteConfigService> _remoteConfigService;
    engine::ObservableValue<bool> _isConnected{false};
};

}  // namespace game
