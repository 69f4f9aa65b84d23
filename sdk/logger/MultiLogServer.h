#pragma once
// Fans every logging call out to a list of back-ends, in list order.
#include "sdk/logger/IUserLog.h"

#include <memory>
#include <vector>

namespace sdk {

class MultiLogServer final : public IUserLog {
public:
    using ServerList = std::vector<std::unique_ptr<IUserLog>>;

    // The list is shared, not copied: back-ends added to it later receive calls too.
    explicit MultiLogServer(ServerList& serverList) : _serverList(serverList) {}

    // A back-end that throws stops the walk; later back-ends miss that call and the caller sees it.
    void LogEvent(std::string_view key) override;
    void LogEvent(std::string_view name, std::span<const LogParameter> parameters) override;
    void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) override;
    void LogEvent(std::string_view name, std::string_view param1, std::string_view value1, std::string_view param2,
                  std::string_view value2) override;
    void LogScene(std::string_view sceneName) override;

private:
    ServerList& _serverList;
};

}  // namespace sdk
