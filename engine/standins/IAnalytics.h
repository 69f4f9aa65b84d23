#pragma once
// The analytics SDK as the game calls it: events with typed parameters and user properties.
#include "engine/standins/AnalyticsParameter.h"

#include <span>
#include <string_view>

namespace engine {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Queued by the SDK: never waits on the disk or the network. Empty entries are skipped.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace engine
