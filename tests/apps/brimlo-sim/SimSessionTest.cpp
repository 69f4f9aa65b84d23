// The driver end to end: it boots the real game through the composition root and drives it
// through its command table.
#include "SimCommand.h"
#include "support/apps/SimFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/manager/GameManager.h"
#include "sdk/money/Wallet.h"

#include <set>

namespace brimlo::test {
namespace {

using nlohmann::json;

class SimSession : public SimFixture {};

TEST_F(SimSession, BootsIntoTheLobbyOfTheRealGameManager) {
    json state = Ask("state");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["scene"], "Lobby");
    EXPECT_EQ(state["app"], "Init") << "the manager enters the lobby before its first frame";
    EXPECT_EQ(state["frame"], 0);
    EXPECT_NE(game::GameManager::Instance(), nullptr);

    // One frame carries the app machine through two changes: it starts at Init and ends at
    // LobbyHome with Lobby as the previous state.
    EXPECT_EQ(Ask("frames 1")["frame"], 1);
    state = Ask("state");
    EXPECT_EQ(state["scene"], "Lobby");
    EXPECT_EQ(state["app"], "LobbyHome");
    EXPECT_EQ(state["appPrevious"], "Lobby");
    EXPECT_EQ(state["balances"], (json{{"WinPoint", 0.0}, {"Ads", 0.0}}));
    EXPECT_EQ(state["store"], "disk");
}

TEST_F(SimSession, LoadsTheEditingSceneWhoseButtonsStepThroughTheLevels) {
    EXPECT_TRUE(Ask("state")["edit"].is_null()) << "outside the editing scene";
    json opened = Ask("scene _Edit");
    EXPECT_EQ(opened["scene"], "_Edit");
    EXPECT_EQ(opened["edit"]["level"], 1);
    EXPECT_EQ(opened["edit"]["map"], "Map_01");
    EXPECT_EQ(Ask("tap EditorUI/Safe/Next")["ok"], true);
    // The tap is followed by a frame before the state is read, giving the button's effect time to
    // show.
    Ask("frames 1");
    json s = Ask("state");
    EXPECT_EQ(s["scene"], "_Edit");
    EXPECT_EQ(s["edit"]["level"], 2);
    EXPECT_EQ(s["edit"]["label"], "Level 2");
    EXPECT_TRUE(s["play"].is_null()) << "no level play in the editing scene";
    // Stepping to level 2 in the editor leaves the stored CurrentLevel at 1, so editing does not
    // move the player's progress.
    EXPECT_EQ(Ask("prefs")["prefs"]["CurrentLevel"], 1);

    const json refused = Ask("scene Nowhere");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(Error(refused).find("_Edit"), std::string::npos) << "names the scenes there are";
    EXPECT_EQ(Ask("state")["scene"], "_Edit");
}

// A scene asked for while the app is still loading one in the background (the game scene after
// Play, the lobby after the loading screen) comes after that load, and stays.
TEST_F(SimSession, ASceneAskedForWhileAnotherIsLoadingStays) {
    for (const char* first : {"Lobby", "Loading"}) {
        SCOPED_TRACE(first);
        options.firstScene = first;
        // Boots again with the changed first scene; without this the second pass would go on in
        // the session of the first.
        Reboot();
        Ask("frames 1");
        if (std::string(first) == "Loading") {
            Ask("consent agree");
        } else {
            // Play has to be accepted here, or no background load would be running and the rest of
            // the pass would prove nothing.
            ASSERT_EQ(Ask("fire app Play")["permitted"], true);
        }
        const json opened = Ask("scene _Edit");
        ASSERT_EQ(opened["ok"], true) << Error(opened);
        EXPECT_EQ(opened["scene"], "_Edit");
        // Ten more frames give the earlier load a chance to finish; if it were applied late, the
        // scene would no longer be _Edit.
        Ask("frames 10");
        EXPECT_EQ(Ask("state")["scene"], "_Edit");
    }
}

TEST_F(SimSession, FiresAppTriggersAndSaysWhetherEachWasPermitted) {
    Ask("frames 1");
    // The rows run in order on one machine, so each starts from the state the row above left
    // behind. A refused row repeats the app and previous values of the row before it, which shows
    // that a refusal changes neither. BackToLobbyHome ends with Shopping as the previous state
    // when it leaves the shop, but with Lobby when it leaves a level, because that way passes
    // through Lobby first.
    const struct {
        const char* trigger;
        bool permitted;
        const char* app;
        const char* previous;
    } steps[] = {
        {"GoShopping", true, "Shopping", "LobbyHome"},
        {"GoShopping", false, "Shopping", "LobbyHome"},
        {"BackToLobbyHome", true, "LobbyHome", "Shopping"},
        {"BackToLobbyHome", false, "LobbyHome", "Shopping"},
        {"SelectMap", true, "SelectingMap", "LobbyHome"},
        {"Play", true, "Playing", "SelectingMap"},
        {"Play", false, "Playing", "SelectingMap"},
        {"Win", false, "Playing", "SelectingMap"},
        {"Pause", true, "Pausing", "Playing"},
        {"UnPause", true, "Playing", "Pausing"},
        {"BackToLobbyHome", true, "LobbyHome", "Lobby"},
        {"Restart", false, "LobbyHome", "Lobby"},
    };
    for (const auto& step : steps) {
        const json fired = Ask(std::string("fire app ") + step.trigger);
        EXPECT_EQ(fired, (json{{"ok", true}, {"permitted", step.permitted}})) << step.trigger;
        const json state = Ask("state");
        EXPECT_EQ(state["app"], step.app) << step.trigger;
        EXPECT_EQ(state["appPrevious"], step.previous) << step.trigger;
    }
    // A refused trigger is still fired, so the game reports its rejection as it would.
    const json log = Ask("log");
    int rejections = 0;
    // Searching backwards from position 0 matches only at the start of a line, and each match adds
    // one. The five expected are the refused rows: GoShopping, BackToLobbyHome, Play, Win and
    // Restart.
    for (const auto& line : log["lines"]) rejections += line.get<std::string>().rfind("error: fire app", 0) == 0;
    EXPECT_EQ(rejections, 5);
}

TEST_F(SimSession, RefusesUnknownMachinesAndTriggersNamingTheKnownOnes) {
    const json machine = Ask("fire lobby Win");
    EXPECT_EQ(machine["ok"], false);
    EXPECT_NE(Error(machine).find("machines: app, play"), std::string::npos) << Error(machine);
    // The play machine is a known name, but it can only be fired while a level is running, so the
    // error differs from the one for an unknown machine.
    const json noLevel = Ask("fire play Win");
    EXPECT_EQ(noLevel["ok"], false);
    EXPECT_NE(Error(noLevel).find("no level is being played"), std::string::npos) << Error(noLevel);
    const json trigger = Ask("fire app Fly");
    EXPECT_EQ(trigger["ok"], false);
    EXPECT_NE(Error(trigger).find("'Fly'"), std::string::npos);
    EXPECT_NE(Error(trigger).find("InitToLobby"), std::string::npos);
    EXPECT_EQ(Ask("fire app")["ok"], false);
    // No frame has run in this test, so the app is still at Init, and none of the refused commands
    // moved it.
    EXPECT_EQ(Ask("state")["app"], "Init");
}

TEST_F(SimSession, PrefsShowEveryStoredValueAndSurviveAReboot) {
    Ask("frames 1");
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    store.SetInt("UnlockLevel", 4);
    store.SetFloat("Volume", 0.5f);
    store.SetString("UsingSkinName", "Skin13");
    // The key is taken from the wallet's own account, and the balance is then written to the store
    // behind the wallet's back. The 6.0 is therefore only expected in the state after the reboot,
    // when the wallet loads it.
    const std::string balanceKey = game::GameManager::Instance()->Wallet()->DefaultAccount().StoreKey("");
    store.SetFloat(balanceKey, 6.0f);

    const json first = Ask("prefs");
    EXPECT_EQ(first["store"], "disk");
    // A reference into first, which must stay alive and unchanged until the comparison after the
    // reboot.
    const json& prefs = first["prefs"];
    EXPECT_EQ(prefs["UnlockLevel"], 4);
    // Exact comparison works because 0.5 has an exact value both as the stored float and as the
    // JSON double.
    EXPECT_EQ(prefs["Volume"], 0.5);
    EXPECT_EQ(prefs["UsingSkinName"], "Skin13");
    // The skin shop's first load owns and selects the default skins.
    int owned = 0;
    for (const auto& [key, value] : prefs.items()) owned += key.rfind("Owned", 0) == 0;
    EXPECT_EQ(owned, 2) << prefs.dump();

    Reboot();
    EXPECT_EQ(Ask("prefs")["prefs"], prefs) << "the same data folder, the same store";
    EXPECT_EQ(Ask("state")["balances"]["WinPoint"], 6.0) << "the wallet reads its stored balance";
}

TEST_F(SimSession, AFreshTemporaryDataFolderIsTheDefaultAndGoesAtExit) {
    // With no folder configured, the driver makes its own. This has to be cleared before the first
    // call to Sim, which starts the session.
    options.dataDir.clear();
    // Held as a copy, because the path is needed after the driver that owns the folder has been
    // destroyed.
    const std::filesystem::path data = Sim().app().dataDir();
    ASSERT_FALSE(data.empty());
    EXPECT_TRUE(std::filesystem::exists(data / game::App::STORE_FILE));
    EXPECT_EQ(Ask("state")["store"], "disk");
    sim.reset();
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(SimSession, LogHandsOverTheLinesSinceTheLastCallAndKeepsABoundedNumber) {
    options.maxLogLines = 3;
    // Empties the log of anything written during the boot, so the counts below cover only the
    // lines this test writes.
    Ask("log");
    for (int i = 0; i < 5; ++i) engine::Debug::Log("line " + std::to_string(i));
    engine::Debug::LogError("bad");
    const json log = Ask("log");
    EXPECT_EQ(log["lines"], (json{"line 3", "line 4", "error: bad"}));
    EXPECT_EQ(log["dropped"], 3);
    // The whole answer is compared, so this also checks that the dropped field is left out when
    // nothing was lost.
    EXPECT_EQ(Ask("log"), (json{{"ok", true}, {"lines", json::array()}}));
}

// Kept lines are bounded by their size too: a long session that never asks for them stays flat.
TEST_F(SimSession, TheKeptLogIsBoundedByItsSizeAsWell) {
    options.maxLogBytes = 1000;
    Ask("log");
    const std::string line(100, 'x');
    for (int i = 0; i < 50; ++i) engine::Debug::Log(line + std::to_string(i));
    const json log = Ask("log");
    ASSERT_FALSE(log["lines"].empty());
    // The later lines are 102 bytes long, so nine take 918 bytes and a tenth would pass the bound
    // of 1000.
    EXPECT_LT(log["lines"].size(), 10u);
    EXPECT_EQ(log["lines"].back(), line + "49") << "the newest lines stay";
    // Every line is accounted for: those handed over and those dropped add up to the 50 written.
    EXPECT_EQ(log["dropped"].get<std::size_t>() + log["lines"].size(), 50u);
    // A single line over the bound is still handed over whole.
    engine::Debug::Log(std::string(5000, 'y'));
    EXPECT_EQ(Ask("log")["lines"], (json{std::string(5000, 'y')}));
}

// Records application notices in the order they arrive.
class NoticeProbe : public engine::Component {
public:
    std::vector<std::string> notices;

protected:
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
};

TEST_F(SimSession, PauseAndResumeGoThroughTheApplicationNotices) {
    Ask("frames 1");
    // The game object owns the probe, so the raw pointer is good only while that object exists; no
    // scene change happens before its last use.
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<NoticeProbe>();
    EXPECT_EQ(Ask("pause"), (json{{"ok", true}, {"paused", true}, {"focused", false}}));
    EXPECT_EQ(Ask("resume"), (json{{"ok", true}, {"paused", false}, {"focused", true}}));
    // The order matters as well as the content: focus is lost before the pause and comes back
    // after the resume, so the second half mirrors the first.
    EXPECT_EQ(probe->notices, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SimSession, HelpListsEveryRowOfTheCommandTable) {
    const json help = Ask("help");
    std::set<std::string> usages;
    for (const auto& row : help["commands"]) {
        EXPECT_FALSE(row["help"].get<std::string>().empty());
        usages.insert(row["usage"].get<std::string>());
    }
    // A set drops duplicates, so equal sizes mean both that no row is missing and that no two rows
    // share a usage text.
    EXPECT_EQ(usages.size(), SimCommandTable().size());
    // These are commands that must exist, not the full list; scene and events, for example, are
    // not named here.
    for (const char* usage : {"frames N", "wait SECONDS", "state", "fire MACHINE TRIGGER", "prefs", "log", "pause",
                              "resume", "help", "quit"})
        EXPECT_TRUE(usages.count(usage)) << usage;
    EXPECT_EQ(help["machines"][0]["name"], "app");
    EXPECT_EQ(help["bounds"]["frames"], 1000000);
    EXPECT_EQ(help["bounds"]["waitSeconds"], 3600.0);
    EXPECT_EQ(help["bounds"]["lineBytes"], 4096);
}

TEST_F(SimSession, AnswersOneLinePerCommandAndStopsAtQuit) {
    // The input has three commands up to quit: state, frames 2 and quit itself. The last state
    // comes after quit and must get no answer.
    const auto answers = Run("state\n\n   \n# a comment\nframes 2\nquit\nstate\n");
    ASSERT_EQ(answers.size(), 3u) << "no answer for blank and comment lines, nothing after quit";
    EXPECT_EQ(answers[1]["frames"], 2);
    EXPECT_EQ(answers[2], (json{{"ok", true}, {"quit", true}}));
    EXPECT_TRUE(Sim().quitting());
}

TEST_F(SimSession, WaitRunsTheNearestWholeNumberOfFrames) {
    EXPECT_EQ(Ask("wait 1")["frames"], 60);
    EXPECT_EQ(Ask("wait 0")["frames"], 0);
    options.frameTime = 0.1;
    Reboot();
    // At 0.1 seconds a frame, 0.26 seconds is 2.6 frames, which rounds to 3; cutting off the
    // fraction would give 2.
    const json answer = Ask("wait 0.26");
    EXPECT_EQ(answer["frames"], 3);
    // The frame counter started again at zero with the reboot, so it equals the frames just run.
    EXPECT_EQ(answer["frame"], 3);
}

}  // namespace
}  // namespace brimlo::test

namespace brimlo::test {
namespace {

// `make play` without a display runs the tour from the real first scene (the loading screen,
// where the app machine does not exist yet): it must get through consent to the lobby and walk
// the app states without throwing.
TEST(SimTour, WalksFromTheLoadingScreenThroughTheAppStates) {
    const auto folder = TempPath("sim-tour");
    // Clears what an earlier run may have left: a failed ASSERT below returns before the removal
    // at the end is reached.
    std::filesystem::remove_all(folder);
    std::string printed;
    {
        SimOptions options;
        options.dataDir = folder / "data";
        SimDriver driver(options);
        std::ostringstream out;
        ASSERT_NO_THROW(driver.Tour(out));
        printed = out.str();
    }
    // Runs after the inner block has destroyed the driver, so the folder is not deleted under a
    // live session.
    std::filesystem::remove_all(folder);
    EXPECT_NE(printed.find("app: Shopping (from LobbyHome)"), std::string::npos) << printed;
    // The tour starts play straight from LobbyHome, a path the trigger table above does not take,
    // since it goes through SelectingMap.
    EXPECT_NE(printed.find("app: Playing (from LobbyHome)"), std::string::npos) << printed;
    EXPECT_EQ(printed.rfind("brimlo-sim --tour: the game without a window", 0), 0u) << "said on its first line";
    // The one refusal it asks for on purpose is shown as such, and nothing else went wrong.
    EXPECT_NE(printed.find("refused, as expected: fire app Play:"), std::string::npos) << printed;
    // The expected refusal must therefore be printed without the text "error:", or this check
    // would fail on it.
    EXPECT_EQ(printed.find("error:"), std::string::npos) << printed;
}

}  // namespace
}  // namespace brimlo::test
