#pragma once
// The event-log back-end that writes readable lines to the console instead of sending anything.
#include "sdk/logger/IUserLog.h"

#include <string>

namespace sdk {

class MockLogServer final : public IUserLog {
public:
    void LogEvent(std::string_view key) override;
    void LogEvent(std::string_view name, std::span<const LogParameter> parameters) override;
    void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) override;
    void LogEvent(std::string_view name, std::string_view param1, std::string_view value1, std::string_view param2,
                  std::string_view value2) override;
    void LogScene(std::string_view sceneName) override;
    void LogSelectContent(std::string_view content, std::string_view paramName, std::string_view paramValue);
    void LogSelectContent(std::string_view content);

    // One console line per call, however many lines the message holds, in one colour tag.
    static void LogMessage(std::string_view message);
};

}  // namespace sdk
