#pragma once
// The connection to the remote analytics and configuration service, as the in-house layer sees it.
#include "engine/standins/RemoteValue.h"
#include "engine/reactive/ObservableValue.h"

#include <functional>
#include <string_view>

namespace sdk {

class IRemoteService {
public:
    virtual ~IRemoteService() = default;
    // True once the service is usable; set and notified on the main thread.
    virtual const engine::ObservableValue<bool>& IsConnected() const = 0;
    // The active value of a remote key (a neutral value, reading as 0 and false, before there is one).
    virtual engine::RemoteValue GetRemoteConfigByKey(std::string_view key) = 0;

    // The game's connection, found or created by the provider the game registered; none without one.
    static IRemoteService* Current();
    static void SetProvider(std::function<IRemoteService*()> provider);
    // Whether the connection (reached as Current does) is up.
    static bool Connected();
};

}  // namespace sdk
