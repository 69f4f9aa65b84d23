/*
 * Declares the calls game code uses to record events and scene changes, so callers depend on this
 * interface and not on a back-end. Text arguments arrive as views, so an implementation that keeps
 * them after the call returns must copy them.
 */
#pragma once
// Where game code logs analytics events, without knowing which back-ends receive them.
#include "sdk/logger/LogParameter.h"

#include <span>
#include <string_view>

namespace sdk {

class IUserLog {
public:
    // Back-ends are owned and deleted through pointers to this type, which needs a virtual
    // destructor.
    virtual ~IUserLog() = default;
    virtual void LogEvent(std::string_view key) = 0;
    virtual void LogEvent(std::string_view name, std::span<const LogParameter> parameters) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) = 0;
    virtual void LogEvent(std::string_view name, std::string_view param1, std::string_view value1,
                          std::string_view param2, std::string_view value2) = 0;
    virtual void LogScene(std::string_view sceneName) = 0;
};

}  // namespace sdk
