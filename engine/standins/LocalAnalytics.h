#pragma once
// The desktop analytics SDK: events and user properties go to the local analytics log.
#include "engine/standins/IAnalytics.h"

namespace engine {

class EventStore;

class LocalAnalytics final : public IAnalytics {
public:
    static constexpr const char* kSink = "analytics";

    explicit LocalAnalytics(EventStore& store) : store_(store) {}
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

private:
    EventStore& store_;
};

}  // namespace engine
