#pragma once
// Registers the remote defaults, fetches the remote configuration once, activates it, hands out values.
#include "engine/standins/IRemoteConfig.h"

#include <memory>
#include <string_view>

namespace game {

class FirebaseRemoteConfigService {
public:
    // Applies the defaults and starts the fetch (neither awaited).
    explicit FirebaseRemoteConfigService(engine::IRemoteConfig& config);
    FirebaseRemoteConfigService(const FirebaseRemoteConfigService&) = delete;
    FirebaseRemoteConfigService& operator=(const FirebaseRemoteConfigService&) = delete;

    engine::RemoteValue GetValue(std::string_view key) const { return config_.GetValue(key); }

private:
    void FetchDataAsync();
    void FetchComplete(const engine::PlatformTask<>& task);

    engine::IRemoteConfig& config_;
    // A fetch that ends after this service is gone finds the token expired and does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
