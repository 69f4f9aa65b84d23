/*
 * Keeps one process-wide state holding the chosen kinds, the list of back-ends and the fan-out
 * over it. The first LogServer call reads the kinds and builds the rest; later calls return the
 * same object.
 */
#include "sdk/logger/UserLogServer.h"

#include "sdk/logger/FirebaseLogServer.h"
#include "sdk/logger/MockLogServer.h"

#include <atomic>
#include <mutex>

namespace sdk {

namespace {

struct LogServerState {
    std::atomic<UserLogServer::ServerType> _serverType{UserLogServer::ServerType::Firebase};
    MultiLogServer::ServerList _serverList;
    // Declared after _serverList so that it is destroyed first, because it holds a reference to
    // that list.
    std::unique_ptr<MultiLogServer> _logServer;
    std::once_flag built;
};

LogServerState& State() {
    static LogServerState state;
    return state;
}

}  // namespace

IUserLog& UserLogServer::LogServer() {
    LogServerState& s = State();
    std::call_once(s.built, [&] { s._logServer = ServerFactory(s._serverType.load(), s._serverList); });
    return *s._logServer;
}

void UserLogServer::SetServerType(ServerType type) { State()._serverType.store(type); }

UserLogServer::ServerType UserLogServer::serverType() { return State()._serverType.load(); }

std::unique_ptr<MultiLogServer> UserLogServer::ServerFactory(ServerType type, MultiLogServer::ServerList& serverList) {
    // Debug | Firebase is 3, which adds both, console first; a value with neither bit leaves the
    // list as it was.
    if (HasFlag(type, ServerType::Debug)) serverList.push_back(std::make_unique<MockLogServer>());
    if (HasFlag(type, ServerType::Firebase)) serverList.push_back(std::make_unique<FirebaseLogServer>());
    return std::make_unique<MultiLogServer>(serverList);
}

}  // namespace sdk
