/*
 * Formats each kind of event as readable text and passes it to LogMessage, which does the writing
 * to the console. The overloads differ just in layout, and no state is kept between calls.
 */
#include "sdk/logger/MockLogServer.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace sdk {

void MockLogServer::LogMessage(std::string_view message) {
    // The message goes in as an argument, not as the format string, so braces inside it print
    // unchanged.
    engine::Debug::Log(fmt::format("<color=#00FFA3>Mock log: {}</color>", message));
}

void MockLogServer::LogEvent(std::string_view key) { LogMessage(key); }

void MockLogServer::LogEvent(std::string_view name, std::span<const LogParameter> parameters) {
    std::string message(name);
    message += '\n';
    // Each parameter ends with a line break, the last included. An event "win" with level 3
    // becomes "win", then "level Long 3", and the closing colour tag lands on a line of its own.
    for (const LogParameter& p : parameters) message += p.ToString() + '\n';
    LogMessage(message);
}

void MockLogServer::LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) {
    LogMessage(fmt::format("{0} param: {1} {2}", name, parameterName, parameterValue));
}

void MockLogServer::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
    LogMessage(fmt::format("{} param: {} {}", name, parameterName, parameterValue));
}

void MockLogServer::LogEvent(std::string_view name, std::string_view param1, std::string_view value1,
                             std::string_view param2, std::string_view value2) {
    LogMessage(fmt::format("{} param: ({}-{}) , ({}-{})", name, param1, value1, param2, value2));
}

void MockLogServer::LogScene(std::string_view sceneName) { LogMessage(fmt::format("Scene {}", sceneName)); }

void MockLogServer::LogSelectContent(std::string_view content, std::string_view paramName, std::string_view paramValue) {
    LogMessage(fmt::format("Select content {} - {} - {}", content, paramName, paramValue));
}

void MockLogServer::LogSelectContent(std::string_view content) { LogMessage(fmt::format("Select content {}", content)); }

}  // namespace sdk
