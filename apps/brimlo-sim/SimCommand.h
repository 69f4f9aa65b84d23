#pragma once
// One row of the driver's command table: its name, its arguments, what it does, and the handler.
// A handler fills the answer's fields after "ok"; it refuses by throwing SimError.
#include "SimArgs.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace brimlo {

class SimDriver;

struct SimCommand {
    std::string name;
    std::string arguments;  // as help shows them: "N", "app TRIGGER", "" for none
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    std::string help;
    std::function<void(SimDriver&, const SimArgs&, nlohmann::ordered_json& answer)> run;

    std::string Usage() const { return arguments.empty() ? name : name + " " + arguments; }
};

// A state machine that `fire MACHINE TRIGGER` reaches.
struct SimMachine {
    std::string name;
    std::vector<std::string> triggers;  // every trigger name, in enumeration order
    // Fires the named trigger (known to be in `triggers`); returns whether it was permitted. An
    // unpermitted trigger is still fired, so that the game logs its rejection as it would.
    std::function<bool(SimDriver&, const std::string& trigger)> fire;
};

// Adds the frame count and the game time to an answer: every answer that ran frames carries them.
void AddClock(nlohmann::ordered_json& answer);

// The commands in the order help lists them; groups of rows come from the functions below.
const std::vector<SimCommand>& SimCommandTable();
std::vector<SimCommand> DriverCommands();  // time, console, focus, help, quit
std::vector<SimCommand> AppCommands();     // state, fire, prefs
std::vector<SimCommand> ServiceCommands(); // events
std::vector<SimCommand> PlayCommands();    // until, aim, release, throw, line, tap, ui, retry, next, ...
std::vector<SimCommand> SceneCommands();   // scene

// The app fields of `state`: scene, app states, balances, the ad on screen.
void AddAppState(nlohmann::ordered_json& answer);
// The level-play fields of `state`: play states, level text, map, roll, panels.
void AddPlayState(nlohmann::ordered_json& answer);
// The editing scene's fields of `state`: the level shown, or null outside that scene.
void AddEditState(nlohmann::ordered_json& answer);
// The level-play machine for `fire play TRIGGER`.
SimMachine PlayMachine();

const std::vector<SimMachine>& SimMachineTable();

}  // namespace brimlo
