#pragma once
// Builds the user-interface object of a freshly loaded lobby or game scene, and keeps the newest.
// The game manager calls it at the end of its two load routines; the screens provide it.
#include <string>

namespace game {

class ISceneUIBuilder {
public:
    virtual ~ISceneUIBuilder() = default;
    virtual void BuildLobbySceneUI(const std::string& lobbyUIName) = 0;
    virtual void BuildGameSceneUI(const std::string& gameUIName) = 0;
};

}  // namespace game
