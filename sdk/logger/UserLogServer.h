#pragma once
// The one event-log back-end every caller uses, built on first use from the configured kinds.
#include "sdk/logger/MultiLogServer.h"

#include <memory>

namespace sdk {

class UserLogServer {
public:
    // Bit flags: which back-ends the factory adds.
    enum class ServerType : unsigned { Debug = 1, Firebase = 2 };

    // Built once, on the first access (safe against concurrent first access); the same afterwards.
    static IUserLog& LogServer();
    // Takes effect only before the first LogServer access. Firebase by default.
    static void SetServerType(ServerType type);
    static ServerType serverType();

    // Appends a console back-end for the Debug bit, then an analytics back-end for the Firebase bit,
    // to `serverList`, and returns a fan-out over that list.
    static std::unique_ptr<MultiLogServer> ServerFactory(ServerType type, MultiLogServer::ServerList& serverList);
};

constexpr UserLogServer::ServerType operator|(UserLogServer::ServerType a, UserLogServer::ServerType b) {
    return static_cast<UserLogServer::ServerType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(UserLogServer::ServerType set, UserLogServer::ServerType flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace sdk
