#pragma once
// A small persistent component whose operations fire app triggers from authored buttons, and
// whose two text fields show the current and previous app state by name.
#include "sdk/manager/GameSingleton.h"

#include <string>

namespace sdk {

class AbstractGameDriver : public GameSingleton<AbstractGameDriver> {
public:
    std::string previousState;
    std::string currentState;

    void StartGame();
    void GoShopping();
    void BackToLobby();
    void ShowVictoryPanel();
    void ShowFailPanel();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};

// The driver with a test deposit.
class GameDriver : public AbstractGameDriver {
public:
    // Deposits 5 win points into the game manager's wallet.
    void Deposit5WP();
};

}  // namespace sdk
