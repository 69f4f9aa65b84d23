#pragma once
// The headless app shell: the app state machine on a fixed-time frame loop, driven by commands.
#include "engine/core/PlayerLoop.h"
#include "sdk/game/AbstractGameManager.h"

#include <iosfwd>
#include <string>
#include <vector>

// The app manager as far as the shell has it: the app machine, the wallet, and a console line
// for every state it enters.
class ShellGameManager : public sdk::AbstractGameManager {
protected:
    void OnAwake() override;
    void Start() override;
};

class SimShell {
public:
    explicit SimShell(std::ostream& out);
    // Runs one command line; false on "quit".
    bool Run(const std::string& line);
    // Walks the lobby and the game state and back, as the buttons would, printing each state.
    void Tour();

private:
    void PrintState();
    void PrintPrefs();
    void PrintLog();

    std::ostream& out_;
    engine::HeadlessDriver driver_;
    std::vector<std::string> pendingLog_;
    int sink_ = 0;
};
