/*
 * Drives the app state machine from text commands and prints JSON. The constructor gathers console
 * lines in pendingLog_ and creates the manager object; Run then takes one command at a time,
 * advancing the frame loop or firing a trigger on that manager. Console lines wait in pendingLog_
 * until `log` or Tour prints and clears them.
 */
#include "SimShell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <sstream>

namespace {

// Tries each value from 0 up to Restart and compares names exactly. A trigger placed after Restart
// in the enum would not be found until this bound is moved.
std::optional<sdk::GameTrigger> ParseTrigger(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(sdk::GameTrigger::Restart); ++i) {
        auto t = static_cast<sdk::GameTrigger>(i);
        if (sdk::EnumName(t) == name) return t;
    }
    return std::nullopt;
}

}  // namespace

void ShellGameManager::OnAwake() {
    AbstractGameManager::OnAwake();
    SetWallet(std::make_unique<sdk::Wallet>());
    CurrentState->Subscribe([](sdk::GameState s) { engine::Debug::Log(fmt::format("state: {}", sdk::EnumName(s))); })
        .AddTo(gameObject());
}

void ShellGameManager::Start() { Fire(sdk::GameTrigger::InitToLobby); }

SimShell::SimShell(std::ostream& out) : out_(out) {
    engine::Debug::SetEcho(false);
    // Added before the manager is created, so what it logs while waking is kept too.
    sink_ = engine::Debug::AddSink([this](const engine::LogLine& line) {
        pendingLog_.push_back((line.level == engine::LogLevel::Error ? "error: " : "") + line.text);
    });
    engine::GameObject::Create("GameManager")->AddComponent<ShellGameManager>();
}

// False comes back only for "quit"; a blank line, a comment or an unknown command returns true, so
// one mistake does not end the session.
bool SimShell::Run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command.empty() || command[0] == '#') return true;
    if (command == "quit") return false;
    if (command == "frames") {
        // "frames" alone leaves n at 1, as there is nothing to read, but "frames abc" sets it to
        // 0, because a failed number conversion stores zero.
        int n = 1;
        in >> n;
        driver_.Frames(n);
    } else if (command == "seconds") {
        double s = 0;
        in >> s;
        driver_.Seconds(s);
    } else if (command == "fire") {
        std::string name;
        in >> name;
        auto trigger = ParseTrigger(name);
        if (!trigger) {
            out_ << nlohmann::json{{"error", "unknown trigger '" + name + "'"}}.dump() << "\n";
            return true;
        }
        engine::Guarded("fire " + name, [&] { sdk::AbstractGameManager::Instance()->Fire(*trigger); });
    } else if (command == "state") {
        PrintState();
    } else if (command == "prefs") {
        PrintPrefs();
    } else if (command == "log") {
        PrintLog();
    } else {
        out_ << nlohmann::json{{"error", "unknown command '" + command + "'"},
                               {"commands", {"frames N", "seconds S", "fire TRIGGER", "state", "prefs", "log", "quit"}}}
                    .dump()
             << "\n";
    }
    return true;
}

void SimShell::PrintState() {
    auto* manager = sdk::AbstractGameManager::Instance();
    nlohmann::json j{{"frame", engine::Time::frameCount()}, {"time", engine::Time::time()}};
    // Without a manager or its state, the answer holds just the frame and the time.
    if (manager && manager->CurrentState) {
        j["current"] = sdk::EnumName(manager->CurrentState->Value());
        j["previous"] = sdk::EnumName(manager->PreviousState->Value());
        j["winPoints"] = manager->Wallet()->DefaultAccount().Balance().Value();
    }
    out_ << j.dump() << "\n";
}

void SimShell::PrintPrefs() {
    // Starting from an object makes an empty store print as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& entry : engine::PreferenceStore::Default().Entries())
        std::visit([&](const auto& v) { j[entry.first] = v; }, entry.second);
    out_ << j.dump() << "\n";
}

void SimShell::PrintLog() {
    out_ << nlohmann::json(pendingLog_).dump() << "\n";
    pendingLog_.clear();
}

void SimShell::Tour() {
    const char* script[] = {"frames 1",        "fire GoShopping", "fire BackToLobbyHome", "fire SelectMap",
                            "fire BackToLobbyHome", "fire Play",  "fire Pause",           "fire UnPause",
                            "fire BackToLobbyHome", "fire Play",  "fire Play"};
    for (const char* line : script) {
        out_ << "> " << line << "\n";
        Run(line);
        for (const auto& l : pendingLog_) out_ << "  " << l << "\n";
        pendingLog_.clear();
        // Lines logged during this extra frame appear under the next command of the script.
        driver_.Frame();
    }
}
