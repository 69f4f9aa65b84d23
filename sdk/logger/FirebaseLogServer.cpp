/*
 * Forwards log events to the platform's analytics, but only while the remote service reports a
 * connection. The overloads differ just in how parameters arrive, and each ends in the same
 * analytics call. An event logged while disconnected is dropped: nothing here queues or retries
 * it.
 */
#include "sdk/logger/FirebaseLogServer.h"

#include "engine/standins/IAnalytics.h"
#include "engine/standins/Platform.h"
#include "sdk/remote/IRemoteService.h"

#include <array>
#include <string>
#include <vector>

namespace sdk {

// Asked anew on each call, so logging follows the connection as it comes and goes.
bool FirebaseLogServer::IsConnected() { return IRemoteService::Connected(); }

void FirebaseLogServer::LogEvent(std::string_view key) {
    if (IsConnected()) engine::Platform::Analytics().LogEvent(key, {});
}

void FirebaseLogServer::LogEvent(std::string_view name, std::span<const LogParameter> parameters) {
    std::vector<engine::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    // Conversion happens before the connection check, so GetFirebaseParameter runs for each
    // parameter even when the event is then dropped.
    for (const LogParameter& p : parameters) converted.push_back(p.GetFirebaseParameter());
    if (IsConnected()) engine::Platform::Analytics().LogEvent(name, converted);
}

void FirebaseLogServer::LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) {
    if (!IsConnected()) return;
    // The braces widen int to 64 bits and would reject a narrowing conversion at compile time.
    const std::array params{engine::AnalyticsParameter(std::string(parameterName), std::int64_t{parameterValue})};
    engine::Platform::Analytics().LogEvent(name, params);
}

void FirebaseLogServer::LogEvent(std::string_view name, std::string_view parameterName,
                                 std::string_view parameterValue) {
    if (!IsConnected()) return;
    // A string_view does not convert to std::string implicitly, hence the explicit copies of name
    // and value.
    const std::array params{engine::AnalyticsParameter(std::string(parameterName), std::string(parameterValue))};
    engine::Platform::Analytics().LogEvent(name, params);
}

void FirebaseLogServer::LogEvent(std::string_view name, std::string_view param1, std::string_view value1,
                                 std::string_view param2, std::string_view value2) {
    if (!IsConnected()) return;
    // The array's size is deduced from its elements, and the pairs keep the order of the
    // arguments.
    const std::array params{engine::AnalyticsParameter(std::string(param1), std::string(value1)),
                            engine::AnalyticsParameter(std::string(param2), std::string(value2))};
    engine::Platform::Analytics().LogEvent(name, params);
}

}  // namespace sdk
