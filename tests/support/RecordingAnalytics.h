/*
 * Stores analytics and attribution calls in plain vectors that a test can read afterwards. One
 * recorder implements both interfaces, and the scope object hands its address to the platform
 * services, so code under test reaches it through the platform. Events of the two kinds go to
 * separate lists, which means order is kept within a list but not between them.
 */
#pragma once
// Test support: analytics and attribution SDKs that record what they receive, installed on the
// platform for the scope of a test.
#include "engine/standins/IAnalytics.h"
#include "engine/standins/IAttribution.h"
#include "engine/standins/Platform.h"

#include <string>
#include <utility>
#include <vector>

namespace brimlo::test {

class RecordingAnalytics final : public engine::IAnalytics, public engine::IAttribution {
public:
    struct Event {
        std::string name;
        std::vector<engine::AnalyticsParameter> params;
    };
    struct Attributed {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };

    void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter> parameters) override {
        // Copies the elements out of the span, which owns nothing and may refer to a temporary
        // array of the caller.
        events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        properties.emplace_back(std::string(name), std::string(value));
    }
    void SendEvent(std::string_view name, Values values) override {
        attributed.push_back({std::string(name), {values.begin(), values.end()}});
    }

    std::vector<Event> events;
    std::vector<Attributed> attributed;
    std::vector<std::pair<std::string, std::string>> properties;
};

// Installs a RecordingAnalytics as both SDKs until the scope ends.
class AnalyticsScope {
public:
    AnalyticsScope() : platform_(Services(analytics)) {}
    AnalyticsScope(const AnalyticsScope&) = delete;
    AnalyticsScope& operator=(const AnalyticsScope&) = delete;

    // Declared before platform_, so it is built before its address is installed and destroyed
    // after the services scope has ended.
    RecordingAnalytics analytics;

private:
    static engine::PlatformServices Services(RecordingAnalytics& a) {
        engine::PlatformServices s;
        s.analytics = &a;
        s.attribution = &a;
        return s;
    }
    engine::ScopedPlatformServices platform_;
};

}  // namespace brimlo::test
