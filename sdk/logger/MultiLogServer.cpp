/*
 * Repeats each logging call on the back-ends of a list owned elsewhere, with FanOut doing the walk
 * and a small lambda carrying the arguments. The caller's views are passed on as they are, so they
 * must stay valid until the last back-end returns.
 */
#include "sdk/logger/MultiLogServer.h"

namespace sdk {

namespace {

// By index: a back-end may be appended while a call is under way.
template <class Call>
void FanOut(MultiLogServer::ServerList& servers, Call&& call) {
    // The size is read again on each pass, so a back-end appended during the walk gets this call
    // too. Growing the vector would invalidate iterators, while an index and the back-end's own
    // address stay good. Empty entries are skipped.
    for (std::size_t i = 0; i < servers.size(); ++i)
        if (IUserLog* server = servers[i].get()) call(*server);
}

}  // namespace

void MultiLogServer::LogEvent(std::string_view key) {
    FanOut(_serverList, [&](IUserLog& s) { s.LogEvent(key); });
}

void MultiLogServer::LogEvent(std::string_view name, std::span<const LogParameter> parameters) {
    FanOut(_serverList, [&](IUserLog& s) { s.LogEvent(name, parameters); });
}

void MultiLogServer::LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) {
    FanOut(_serverList, [&](IUserLog& s) { s.LogEvent(name, parameterName, parameterValue); });
}

void MultiLogServer::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
    FanOut(_serverList, [&](IUserLog& s) { s.LogEvent(name, parameterName, parameterValue); });
}

void MultiLogServer::LogEvent(std::string_view name, std::string_view param1, std::string_view value1,
                              std::string_view param2, std::string_view value2) {
    FanOut(_serverList, [&](IUserLog& s) { s.LogEvent(name, param1, value1, param2, value2); });
}

void MultiLogServer::LogScene(std::string_view sceneName) {
    FanOut(_serverList, [&](IUserLog& s) { s.LogScene(sceneName); });
}

}  // namespace sdk
