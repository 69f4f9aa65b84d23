#pragma once
// The install-attribution SDK as the game calls it: in-app events with text values.
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class IAttribution {
public:
    using Values = std::span<const std::pair<std::string, std::string>>;

    virtual ~IAttribution() = default;
    // The values in the caller's order; queued by the SDK, never waits on the disk or the network.
    virtual void SendEvent(std::string_view name, Values values) = 0;
};

}  // namespace engine
