#include "game/core/Services.h"

namespace game {
namespace {

Services& Installed() {
    static Services services;
    return services;
}

}  // namespace

const Services& Services::Current() { return Installed(); }
void Services::Install(Services services) { Installed() = std::move(services); }
void Services::Clear() { Installed() = Services{}; }

}  // namespace game
