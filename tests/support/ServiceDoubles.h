/*
 * Lets a test watch outgoing analytics and steer incoming remote settings without real services.
 * The scope object owns both doubles: it installs the recorder as platform services and registers
 * a provider that returns the fake remote service. A test fills in values and the connection flag
 * through the scope, runs the code, then reads the recorded lists. Scopes should not overlap,
 * because ending one clears the shared provider whichever scope had set it.
 */
#pragma once
// Test support: recording stand-ins for the analytics and attribution SDKs, and a remote service
// connection whose flag and values a test sets by hand.
#include "engine/platform/IAnalytics.h"
#include "engine/platform/IAttribution.h"
#include "engine/platform/Platform.h"
#include "sdk/remote/IRemoteService.h"

#include <map>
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
        // The span is only a view of the caller's parameters, so they are copied into the event.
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

// The connection flag and the values are independent: a value can be read while connected is
// false, and setting one does not change the flag.
class FakeRemoteService final : public sdk::IRemoteService {
public:
    const engine::ObservableValue<bool>& IsConnected() const override { return connected; }
    engine::RemoteValue GetRemoteConfigByKey(std::string_view key) override {
        // Counts lookups of unknown keys too, so a test can tell whether a value was asked for
        // again.
        ++reads;
        auto it = values.find(std::string(key));
        // An unknown key gives a default-built value and adds nothing to the map.
        return it == values.end() ? engine::RemoteValue() : it->second;
    }
    void Set(const std::string& key, engine::RemoteValue::Data data) {
        // Marks the value as coming from the remote source and replaces an earlier one under the
        // same key.
        values[key] = engine::RemoteValue(std::move(data), engine::RemoteValue::Source::Remote);
    }

    engine::ObservableValue<bool> connected{false};
    std::map<std::string, engine::RemoteValue> values;
    int reads = 0;
};

// Installs a recording analytics SDK and a fake remote service for the scope of a test.
class ServiceScope {
public:
    ServiceScope() : platform_(Services(analytics)) {
        // The provider captures this scope's address, which is why the scope cannot be copied.
        sdk::IRemoteService::SetProvider([this]() -> sdk::IRemoteService* { return &remote; });
    }
    // Runs before the members are destroyed, so the provider is gone before the remote service it
    // points to.
    ~ServiceScope() { sdk::IRemoteService::SetProvider({}); }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

    RecordingAnalytics analytics;
    FakeRemoteService remote;

private:
    static engine::PlatformServices Services(RecordingAnalytics& a) {
        engine::PlatformServices s;
        s.analytics = &a;
        s.attribution = &a;
        return s;
    }
    // Must stay below analytics: members are built in declaration order and destroyed in reverse,
    // so the recorder outlives its installation.
    engine::ScopedPlatformServices platform_;
};

}  // namespace brimlo::test
