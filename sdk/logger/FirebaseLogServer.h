#pragma once
// The event-log back-end that forwards to the analytics service while the remote service is up.
#include "sdk/logger/IUserLog.h"

namespace sdk {

class FirebaseLogServer final : public IUserLog {
public:
    // Every call drops its event silently while the remote service is not connected.
    void LogEvent(std::string_view key) override;
    void LogEvent(std::string_view name, std::span<const LogParameter> parameters) override;
    void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) override;
    void LogEvent(std::string_view name, std::string_view param1, std::string_view value1, std::string_view param2,
                  std::string_view value2) override;
    void LogScene(std::string_view) override {}

private:
    static bool IsConnected();
};

}  // namespace sdk
