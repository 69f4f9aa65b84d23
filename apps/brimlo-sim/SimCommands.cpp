// The driver's command table. A later command is one more row in one of these groups (or a group
// of its own added to SimCommandTable).
#include "SimCommand.h"
#include "SimDriver.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/core/Services.h"
#include "game/manager/GameManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/PopupGDPR.h"
#include "sdk/game/GameState.h"
#include "sdk/money/Wallet.h"

#include <fmt/format.h>

#include <algorithm>
#include <variant>

namespace brimlo {

void AddClock(nlohmann::ordered_json& answer) {
    answer["frame"] = engine::Time::frameCount();
    answer["time"] = engine::Time::time();
}

void AddAppState(nlohmann::ordered_json& answer) {
    using json = nlohmann::ordered_json;
    // Fields with nothing to show are written as null rather than left out, so a reader finds the
    // same keys whether or not a scene, a manager or an ad exists.
    const engine::Scene* scene = engine::Runtime::Get().active;
    answer["scene"] = scene ? json(scene->name()) : json(nullptr);
    game::GameManager* manager = game::GameManager::Instance();
    // The manager can exist before its state is set, so both are tested. PreviousState is read
    // only under this same check.
    const bool awake = manager && manager->CurrentState;
    answer["app"] = awake ? json(sdk::EnumName(manager->CurrentState->Value())) : json(nullptr);
    answer["appPrevious"] = awake ? json(sdk::EnumName(manager->PreviousState->Value())) : json(nullptr);
    // Without a manager or a wallet this stays an empty object, not null, so a reader can look up
    // a currency without testing the type first.
    json balances = json::object();
    if (manager && manager->Wallet())
        for (const sdk::Account& account : manager->Wallet()->Accounts())
            balances[std::string(sdk::EnumName(account.Currency()))] = account.Balance().Value();
    answer["balances"] = std::move(balances);
    const std::optional<engine::AdOnScreen> ad = engine::AdScreen::Current();
    answer["ad"] = ad ? json{{"kind", ad->kind}, {"placement", ad->placement}} : json(nullptr);
}

namespace {

using json = nlohmann::ordered_json;

// Gives a handler a manager whose CurrentState is set, so it can fire triggers without testing
// again. The two refusals tell apart a scene that has no manager from a manager that has not run
// its wake-up yet.
game::GameManager& AwakeManager(std::string_view command) {
    game::GameManager* manager = game::GameManager::Instance();
    if (!manager) throw SimError(fmt::format("{}: there is no game manager (the first scene carries none)", command));
    if (!manager->CurrentState) throw SimError(fmt::format("{}: the game manager has not woken", command));
    return *manager;
}

void Frames(SimDriver& sim, const SimArgs& args, json& answer) {
    // Zero is refused here, while `wait 0` is allowed to run no frames. The upper bound is the one
    // RunFrames enforces, but checking it here gives a refusal that names the argument.
    const std::int64_t frames = args.Whole(0, "N", 1, sim.options().maxFrames);
    sim.RunFrames(frames);
    answer["frames"] = frames;
    AddClock(answer);
}

// Turns seconds into whole frames and runs them. At 1/60 s a frame, `wait 0.5` runs 30 frames, and
// the answer's frame count shows the rounding that was applied.
void Wait(SimDriver& sim, const SimArgs& args, json& answer) {
    const double seconds = args.Number(0, "SECONDS", 0.0, sim.options().maxWaitSeconds);
    const std::int64_t frames = sim.loop().FramesFor(seconds);
    // The seconds bound alone does not limit the work, because a short frame time makes many
    // frames out of few seconds: 10 s at 0.001 s a frame is 10000. Refusing before RunFrames lets
    // the message show the conversion.
    if (frames > sim.options().maxFrames)
        throw SimError(fmt::format("wait: {} s at {} s a frame is {} frames; one command runs at most {}", seconds,
                                   sim.loop().frameSeconds(), frames, sim.options().maxFrames));
    sim.RunFrames(frames);
    answer["frames"] = frames;
    AddClock(answer);
}

void State(SimDriver& sim, const SimArgs&, json& answer) {
    AddAppState(answer);
    AddPlayState(answer);
    AddEditState(answer);
    AddClock(answer);
    answer["store"] = sim.app().storeInMemory() ? "memory" : "disk";
}

// Returns a reference into the static machine table, so it stays valid after the call. The names
// passed over are gathered on the way, so by the time the refusal is thrown the list holds the
// whole table.
const SimMachine& FindMachine(const std::string& name) {
    std::string known;
    for (const SimMachine& m : SimMachineTable()) {
        if (m.name == name) return m;
        known += (known.empty() ? "" : ", ") + m.name;
    }
    throw SimError(fmt::format("fire: unknown machine {} (machines: {})", Quote(name), known));
}

void Fire(SimDriver& sim, const SimArgs& args, json& answer) {
    const SimMachine& machine = FindMachine(args.Word(0));
    const std::string& trigger = args.Word(1);
    // SimMachine::fire expects a name from its own triggers, so an unknown word has to be stopped
    // here. A known trigger that the state does not permit is no refusal: the answer stays ok,
    // with permitted false.
    if (std::find(machine.triggers.begin(), machine.triggers.end(), trigger) == machine.triggers.end())
        throw SimError(fmt::format("fire {}: unknown trigger {} (triggers: {})", machine.name, Quote(trigger),
                                   fmt::join(machine.triggers, ", ")));
    answer["permitted"] = machine.fire(sim, trigger);
}

void Prefs(SimDriver& sim, const SimArgs&, json& answer) {
    json prefs = json::object();
    // The visitor assigns whichever type the entry holds, so numbers stay numbers and text stays
    // text in the JSON. The init-capture gives the lambda a plain reference to key, since not
    // every compiler lets a structured binding be captured directly.
    for (const auto& [key, value] : engine::PreferenceStore::Default().Entries())
        std::visit([&, &key = key](const auto& v) { prefs[key] = v; }, value);
    answer["store"] = sim.app().storeInMemory() ? "memory" : "disk";
    answer["commits"] = engine::PreferenceStore::Default().DurableCommits();
    answer["prefs"] = std::move(prefs);
}

void Log(SimDriver& sim, const SimArgs&, json& answer) {
    std::size_t dropped = 0;
    // Taking the lines also empties the buffer and resets the count, so a second `log` straight
    // after shows only newer lines. The dropped field appears only when lines were lost to the
    // bounds.
    answer["lines"] = sim.TakeLog(dropped);
    if (dropped > 0) answer["dropped"] = dropped;
}

void AddFocus(json& answer) {
    answer["paused"] = engine::Application::isPaused();
    answer["focused"] = engine::Application::isFocused();
}

// Leaving the app sends focus first, then pause; coming back the reverse, as on a phone.
void Pause(SimDriver&, const SimArgs&, json& answer) {
    // The two notices go through separate Guarded calls, each with its own label, so a problem can
    // be told apart by the notice that caused it.
    engine::Guarded("pause: focus lost", [] { engine::Application::SendFocus(false); });
    engine::Guarded("pause: paused", [] { engine::Application::SendPause(true); });
    AddFocus(answer);
}

void Resume(SimDriver&, const SimArgs&, json& answer) {
    engine::Guarded("resume: resumed", [] { engine::Application::SendPause(false); });
    engine::Guarded("resume: focus back", [] { engine::Application::SendFocus(true); });
    AddFocus(answer);
}

// What the window's backend feeds when it is minimised or restored and loses or regains focus:
// through the input, so a recording carries them as the window's own events.
void Window(SimDriver&, const SimArgs& args, json& answer) {
    // One word feeds one event. Leaving the app completely, as `pause` does in a single command,
    // takes `blur` and then `minimise`; coming back takes `restore` and then `focus`.
    const std::string& what = args.Word(0);
    if (what == "minimise")
        engine::Input::FeedPause(true);
    else if (what == "restore")
        engine::Input::FeedPause(false);
    else if (what == "blur")
        engine::Input::FeedFocus(false);
    else if (what == "focus")
        engine::Input::FeedFocus(true);
    else
        throw SimError(fmt::format("window: {} is not minimise, restore, blur or focus", Quote(what)));
    AddFocus(answer);
}

// Built from the command and machine tables and the live options, so a new row or a changed bound
// shows up here without an edit to this function.
void Help(SimDriver& sim, const SimArgs&, json& answer) {
    json commands = json::array();
    for (const SimCommand& c : SimCommandTable()) commands.push_back({{"usage", c.Usage()}, {"help", c.help}});
    json machines = json::array();
    for (const SimMachine& m : SimMachineTable()) machines.push_back({{"name", m.name}, {"triggers", m.triggers}});
    answer["commands"] = std::move(commands);
    answer["machines"] = std::move(machines);
    const SimOptions& o = sim.options();
    answer["bounds"] = {{"frames", o.maxFrames},
                        {"waitSeconds", o.maxWaitSeconds},
                        {"lineBytes", o.maxLineBytes},
                        {"logLines", o.maxLogLines},
                        {"logBytes", o.maxLogBytes},
                        {"frameTime", sim.loop().frameSeconds()}};
}

// What the analytics and attribution SDKs received since the last `events`.
void Events(SimDriver&, const SimArgs&, json& answer) {
    json events = json::array();
    json properties = json::array();
    // Without an analytics log both arrays are still answered, empty.
    if (const auto& log = game::Services::Current().analyticsLog) {
        // The entries are taken out of the log, which is what limits each answer to what came
        // since the last one. They belong to this loop, so the parameters can be moved into the
        // JSON.
        for (engine::EventStore::Entry& e : log->TakeRecorded()) {
            if (e.kind == engine::EventStore::Entry::Kind::Event)
                events.push_back({{"sink", e.sink}, {"name", e.name}, {"params", std::move(e.params)}});
            else
                properties.push_back({{"name", e.name}, {"value", e.value}});
        }
    }
    answer["events"] = std::move(events);
    answer["userProperties"] = std::move(properties);
}

// The vibrations the game asked of the device since the last `haptics`, in milliseconds.
void Haptics(SimDriver&, const SimArgs&, json& answer) {
    // The cast gives null when the haptics service is of another kind or absent; the answer is
    // then an empty array and there is nothing to clear.
    auto* recording = dynamic_cast<engine::RecordingHaptics*>(game::Services::Current().haptics.get());
    answer["vibrations"] = recording ? json(recording->vibrations()) : json::array();
    // Clearing must come after the vibrations have been copied into the answer, or the lengths
    // would be lost.
    if (recording) recording->Clear();
}

// The player's way out of the full-screen ad on screen: watched to the end, closed early, or the
// ad fails to show. Its notices reach the game on the next frame.
void Ad(SimDriver&, const SimArgs& args, json& answer) {
    const std::string& word = args.Word(0);
    engine::AdOutcome outcome;
    // The word is checked before the ad is looked at, so a mistyped outcome is refused without
    // ending anything.
    if (word == "finish")
        outcome = engine::AdOutcome::Finished;
    else if (word == "close")
        outcome = engine::AdOutcome::Closed;
    else if (word == "fail")
        outcome = engine::AdOutcome::Failed;
    else
        throw SimError(fmt::format("ad: {} is not an outcome (finish, close or fail)", Quote(word)));
    // Read before Decide, because the answer has to name the ad that the decision ends. The
    // refusal below covers both no ad on screen and a decision that was not accepted.
    const std::optional<engine::AdOnScreen> ad = engine::AdScreen::Current();
    if (!ad || !engine::AdScreen::Decide(outcome)) throw SimError("ad: no ad is on screen");
    answer["ad"] = {{"kind", ad->kind}, {"placement", ad->placement}};
}

// Presses one of the consent popup's buttons, as a tap on it would.
void Consent(SimDriver&, const SimArgs& args, json& answer) {
    const std::string& word = args.Word(0);
    if (word != "agree" && word != "disagree")
        throw SimError(fmt::format("consent: {} is not an answer (agree or disagree)", Quote(word)));
    // The popup is looked up on every call and no pointer to it is kept, since it exists only
    // while the scene that shows it does.
    game::PopupGDPR* popup = engine::GameObject::FindObjectOfType<game::PopupGDPR>();
    if (!popup) throw SimError("consent: the consent popup is not shown");
    engine::Button* button = (word == "agree" ? popup->btnAgree : popup->btnNoAgree).Get();
    if (!button) throw SimError(fmt::format("consent: the popup has no {} button", word));
    button->Press();
    const auto& prefs = engine::PreferenceStore::Default();
    // Read back from the preference store after the press, so the answer shows what was stored
    // rather than what was asked for. It is null when the key holds nothing.
    answer["stored"] = prefs.HasKey(game::IronSourceManager::PREF_CONSENT)
                           ? json(prefs.GetInt(game::IronSourceManager::PREF_CONSENT))
                           : json(nullptr);
}

// Starts a recording (before the first frame) or stops the one running and writes it.
void Record(SimDriver& sim, const SimArgs& args, json& answer) {
    // The table row allows one or two arguments, which cannot express that start needs a file and
    // stop takes none, so each branch checks its own count. Words are split at blanks, so a file
    // name with a space in it counts as more arguments and is refused.
    const std::string& word = args.Word(0);
    if (word == "start") {
        if (args.size() != 2) throw SimError("record: `record start FILE`");
        sim.StartRecording(args.Word(1));
        answer["recording"] = args.Word(1);
    } else if (word == "stop") {
        if (args.size() != 1) throw SimError("record: `record stop` takes no file");
        const auto [file, events] = sim.StopRecording();
        answer["written"] = file.string();
        answer["events"] = events;
        AddClock(answer);
    } else {
        throw SimError(fmt::format("record: {} is not start or stop", Quote(word)));
    }
}

// Only asks the driver to end. The answer is still written, because the reading loop tests for the
// end before it reads the next line.
void Quit(SimDriver& sim, const SimArgs&, json& answer) {
    sim.Quit();
    answer["quit"] = true;
}

// Walks the enum by value, so it depends on the triggers being contiguous from zero with Restart
// as the last. A trigger placed after Restart would be missing from `help` and refused by `fire`
// until this bound and the one in AppTrigger move.
std::vector<std::string> AppTriggerNames() {
    std::vector<std::string> names;
    for (int i = 0; i <= static_cast<int>(sdk::GameTrigger::Restart); ++i)
        names.emplace_back(sdk::EnumName(static_cast<sdk::GameTrigger>(i)));
    return names;
}

// The reverse of AppTriggerNames, over the same range, by comparing names. `fire` has already
// checked the word against that list, so the refusal at the end is for callers that have not.
sdk::GameTrigger AppTrigger(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(sdk::GameTrigger::Restart); ++i)
        if (sdk::EnumName(static_cast<sdk::GameTrigger>(i)) == name) return static_cast<sdk::GameTrigger>(i);
    throw SimError(fmt::format("fire app: unknown trigger {}", Quote(name)));
}

}  // namespace

// Each row gives the name, arguments as shown, least and most argument count, help text and
// handler. Answer enforces the two counts before the handler runs, which is why handlers read
// Word(0) without testing size().
std::vector<SimCommand> DriverCommands() {
    return {
        {"frames", "N", 1, 1, "runs N frames, N from 1 to the frames bound (`help` shows the bounds)", Frames},
        {"wait", "SECONDS", 1, 1,
         "runs round(SECONDS / frame time) frames; SECONDS from 0 to the waitSeconds bound", Wait},
        {"log", "", 0, 0, "the console lines since the last `log`", Log},
        {"pause", "", 0, 0, "the app loses focus and is paused", Pause},
        {"resume", "", 0, 0, "the app is resumed and has focus again", Resume},
        {"window", "minimise|restore|blur|focus", 1, 1,
         "the window is minimised (paused) or restored, loses or regains focus, fed as its backend "
         "feeds it (recorded as the window's own pause and focus events)",
         Window},
        {"record", "start FILE|stop", 1, 2,
         "starts recording the session into FILE (before the first frame) or stops and writes it; "
         "`brimlo-sim --replay FILE` plays it",
         Record},
        {"help", "", 0, 0, "this list, the machines and triggers `fire` knows, and the bounds", Help},
        {"quit", "", 0, 0, "ends the driver", Quit},
    };
}

std::vector<SimCommand> AppCommands() {
    return {
        {"state", "", 0, 0,
         "the active scene, the app state and the one before it, the balances, the ad on screen ({kind, placement} or null)",
         State},
        {"fire", "MACHINE TRIGGER", 2, 2, "fires a trigger on a state machine; says whether it was permitted", Fire},
        {"prefs", "", 0, 0, "every stored preference, whether the store is on disk or in memory, and its durable commits since it opened", Prefs},
    };
}

// The rows for events and haptics describe commands that consume what they show, unlike `state`
// and `prefs`, which can be repeated without losing anything.
std::vector<SimCommand> ServiceCommands() {
    return {
        {"events", "", 0, 0,
         "analytics and attribution events ({sink, name, params}) and user properties since the last `events`",
         Events},
        {"haptics", "", 0, 0, "the vibrations (their lengths in ms) the game asked for since the last `haptics`",
         Haptics},
        {"ad", "finish|close|fail", 1, 1,
         "ends the full-screen ad on screen: watched to the end, closed early, or failed to show", Ad},
        {"consent", "agree|disagree", 1, 1, "presses a button of the consent popup on the loading screen", Consent},
    };
}

// Built once, on the first call, and never changed afterwards, so pointers and references to its
// rows stay valid. The order of the groups is the order of `help`, and a lookup takes the first
// row with a matching name, so names must be unique across groups.
const std::vector<SimCommand>& SimCommandTable() {
    static const std::vector<SimCommand> table = [] {
        std::vector<SimCommand> rows;
        for (auto group : {AppCommands, PlayCommands, SceneCommands, ServiceCommands, DriverCommands})
            for (SimCommand& row : group()) rows.push_back(std::move(row));
        return rows;
    }();
    return table;
}

const std::vector<SimMachine>& SimMachineTable() {
    static const std::vector<SimMachine> table{
        {"app", AppTriggerNames(),
         [](SimDriver&, const std::string& name) {
             // Stays outside the Guarded call so that its SimError reaches Answer and becomes a
             // refusal.
             game::GameManager& manager = AwakeManager("fire app");
             const sdk::GameTrigger trigger = AppTrigger(name);
             // Asked before firing, because the transition changes the state that the question
             // depends on; afterwards the answer would describe the new state.
             const bool permitted = manager.CanFire(trigger);
             engine::Guarded(fmt::format("fire app {}", name), [&] { manager.Fire(trigger); });
             return permitted;
         }},
        PlayMachine(),
    };
    return table;
}

}  // namespace brimlo
