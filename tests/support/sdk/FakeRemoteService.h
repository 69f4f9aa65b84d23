#pragma once
// Test support (in-house and game layer tests): a remote service connection whose flag and values the test sets by hand,
// registered as the connection (with recording analytics installed) for the scope of a test.
#include "sdk/remote/IRemoteService.h"
#include "support/RecordingAnalytics.h"

#include <map>
#include <string>

namespace brimlo::test {

class FakeRemoteService final : public sdk::IRemoteService {
public:
    const engine::ObservableValue<bool>& IsConnected() const override { return connected; }
    engine::RemoteValue GetRemoteConfigByKey(std::string_view key) override {
        ++reads;
        auto it = values.find(std::string(key));
        return it == values.end() ? engine::RemoteValue() : it->second;
    }
    void Set(const std::string& key, engine::RemoteValue::Data data) {
        values[key] = engine::RemoteValue(std::move(data), engine::RemoteValue::Source::Remote);
    }

    engine::ObservableValue<bool> connected{false};
    std::map<std::string, engine::RemoteValue> values;
    int reads = 0;
};

class ServiceScope {
public:
    ServiceScope() {
        sdk::IRemoteService::SetProvider([this]() -> sdk::IRemoteService* { return &remote; });
    }
    ~ServiceScope() { sdk::IRemoteService::SetProvider({}); }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

    AnalyticsScope recording;
    RecordingAnalytics& analytics = recording.analytics;
    FakeRemoteService remote;
};

}  // namespace brimlo::test
