/*
 * Asks the registered provider for the connection on each call, so a replaced provider takes
 * effect at once.
 */
#include "sdk/remote/IRemoteService.h"

namespace sdk {

namespace {

// Built on first use, so static initialisers elsewhere can already register a provider.
std::function<IRemoteService*()>& Provider() {
    static std::function<IRemoteService*()> provider;
    return provider;
}

}  // namespace

IRemoteService* IRemoteService::Current() {
    auto& p = Provider();
    return p ? p() : nullptr;
}

void IRemoteService::SetProvider(std::function<IRemoteService*()> provider) { Provider() = std::move(provider); }

bool IRemoteService::Connected() {
    IRemoteService* s = Current();
    return s && s->IsConnected().Value();
}

}  // namespace sdk
