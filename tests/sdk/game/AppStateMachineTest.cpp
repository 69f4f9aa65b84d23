/*
 * Drives the game's state machine through triggers and records what its observers see. The fixture
 * subscribes to the current and previous state, and the test manager adds entry hooks for two
 * states, so each step can be checked for notifications, their order and entry actions. Further
 * tests cover refused triggers, the restart routine, and a driver component that mirrors state
 * names and forwards calls to the manager. An exception from a refused trigger reaches a direct
 * caller, but inside a frame callback it ends up as a logged error.
 */
#include "engine/core/Errors.h"
#include "engine/modules/EngineReset.h"
#include "sdk/game/AbstractGameDriver.h"
#include "sdk/game/AbstractGameManager.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using sdk::GameState;
using sdk::GameTrigger;

class TestManager : public sdk::AbstractGameManager {
public:
    std::vector<std::string> entries;

protected:
    void OnAwake() override {
        // The base class has to wake first: the hooks below are added to the state machine it
        // provides.
        AbstractGameManager::OnAwake();
        // The driver's deposit call in the last test lands in this wallet's default account.
        SetWallet(std::make_unique<sdk::Wallet>());
        StateMachine().Configure(GameState::LobbyHome).OnEntry([this] { entries.push_back("LobbyHome"); });
        StateMachine().Configure(GameState::Playing).OnEntry([this] { entries.push_back("Playing"); });
    }
};

class AppMachine : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<TestManager>();
        subs.push_back(manager->CurrentState->Subscribe([this](GameState s) { current.push_back(s); }));
        subs.push_back(manager->PreviousState->Subscribe([this](GameState s) { previous.push_back(s); }));
        // Drops whatever was delivered while subscribing, so the records hold just what a test
        // causes.
        current.clear();
        previous.clear();
    }
    void Clear() {
        current.clear();
        previous.clear();
        manager->entries.clear();
    }
    TestManager* manager = nullptr;
    std::vector<GameState> current, previous;
    // Keeps the subscriptions alongside the vectors that their callbacks write to.
    std::vector<engine::Subscription> subs;
};

TEST_F(AppMachine, WakeLogsAndStartsInInit) {
    EXPECT_TRUE(log.Contains("AbstractGameManager", engine::LogLevel::Info));
    EXPECT_EQ(manager->CurrentState->Value(), GameState::Init);
    EXPECT_EQ(manager->PreviousState->Value(), GameState::Init);
    EXPECT_EQ(sdk::AbstractGameManager::Instance(), manager);
}

TEST_F(AppMachine, NotificationTable) {
    struct Step {
        GameTrigger trigger;
        std::vector<GameState> current, previous;
        std::vector<std::string> entries;
    };
    using S = GameState;
    using T = GameTrigger;
    // Steps run in sequence on one manager, each starting where the last ended. Entering the lobby
    // passes through Lobby to LobbyHome, so the first step reports two current states. It reports
    // a single previous state because PreviousState already held Init, and setting the same value
    // again notifies nobody. Coming back from Shopping goes straight to LobbyHome, whereas coming
    // back from Playing passes through Lobby again.
    const std::vector<Step> steps = {
        {T::InitToLobby, {S::Lobby, S::LobbyHome}, {S::Lobby}, {"LobbyHome"}},
        {T::GoShopping, {S::Shopping}, {S::LobbyHome}, {}},
        {T::BackToLobbyHome, {S::LobbyHome}, {S::Shopping}, {"LobbyHome"}},
        {T::SelectMap, {S::SelectingMap}, {S::LobbyHome}, {}},
        {T::BackToLobbyHome, {S::LobbyHome}, {S::SelectingMap}, {"LobbyHome"}},
        {T::GoShopping, {S::Shopping}, {S::LobbyHome}, {}},
        {T::Play, {S::Playing}, {S::Shopping}, {"Playing"}},  // inherited from Lobby
        {T::Pause, {S::Pausing}, {S::Playing}, {}},
        {T::UnPause, {S::Playing}, {S::Pausing}, {"Playing"}},
        {T::BackToLobbyHome, {S::Lobby, S::LobbyHome}, {S::Playing, S::Lobby}, {"LobbyHome"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Clear();
        manager->Fire(steps[i].trigger);
        EXPECT_EQ(current, steps[i].current) << "step " << i;
        EXPECT_EQ(previous, steps[i].previous) << "step " << i;
        EXPECT_EQ(manager->entries, steps[i].entries) << "step " << i;
    }
}

TEST_F(AppMachine, RejectedTriggersChangeNothing) {
    using S = GameState;
    using T = GameTrigger;
    struct Case {
        std::vector<T> path;
        T rejected;
    };
    // Each path leads to the state in which the trigger is refused; an empty path stays in Init.
    // After InitToLobby, for example, the machine already rests in LobbyHome, so BackToLobbyHome
    // is refused.
    const Case cases[] = {
        {{T::InitToLobby}, T::BackToLobbyHome},
        {{T::InitToLobby, T::Play}, T::Play},
        {{}, T::Play},
        {{T::InitToLobby}, T::Win},
        {{T::InitToLobby, T::Play}, T::Lose},
        {{T::InitToLobby, T::Play, T::Pause}, T::Restart},
    };
    for (const auto& c : cases) {
        // Every case needs a new manager in Init, since the machine cannot simply be put back
        // there. The engine is reset before SetUp creates the next one.
        engine::ResetEngine();
        SetUp();
        for (T t : c.path) manager->Fire(t);
        // Both values are read after the path has run, so they describe the state that the refused
        // trigger must leave alone.
        S before = manager->CurrentState->Value();
        S beforePrev = manager->PreviousState->Value();
        Clear();
        EXPECT_FALSE(manager->CanFire(c.rejected));
        EXPECT_THROW(manager->Fire(c.rejected), engine::InvalidOperationError);
        EXPECT_EQ(manager->CurrentState->Value(), before);
        EXPECT_EQ(manager->PreviousState->Value(), beforePrev);
        // Equal values before and after would also fit a change that was undone. Empty records
        // rule that out, along with any entry action.
        EXPECT_TRUE(current.empty() && previous.empty() && manager->entries.empty());
    }
}

TEST_F(AppMachine, RestartRoutineNeverTransitions) {
    manager->Fire(GameTrigger::InitToLobby);
    Clear();
    for (auto t : {GameTrigger::Restart}) EXPECT_FALSE(manager->CanFire(t));
    // Run as a coroutine on the manager. After two frames it must have finished without a single
    // state notification, leaving no routine running.
    manager->StartCoroutine(manager->Restart());
    driver.Frames(2);
    EXPECT_TRUE(current.empty());
    EXPECT_EQ(engine::Runtime::Get().routines.RunningCount(), 0u);
}

TEST_F(AppMachine, DriverMirrorsStateNamesAndItsRejectedCallsStopTheStep) {
    auto* driverObject = engine::GameObject::Create("Driver");
    auto* gameDriver = driverObject->AddComponent<sdk::GameDriver>();
    EXPECT_EQ(sdk::AbstractGameDriver::Instance(), gameDriver);
    // Fired before the driver has had a frame. The names checked below show that the driver takes
    // over the states already reached and does not wait for the next change.
    manager->Fire(GameTrigger::InitToLobby);
    driver.Frame();  // the driver subscribes before its first frame
    EXPECT_EQ(gameDriver->currentState, "LobbyHome");
    EXPECT_EQ(gameDriver->previousState, "Lobby");
    // Once subscribed, the driver's names change within the call itself, with no frame in between.
    gameDriver->GoShopping();
    EXPECT_EQ(gameDriver->currentState, "Shopping");
    EXPECT_EQ(gameDriver->previousState, "LobbyHome");
    // Called directly from the test, so the exception comes through to here.
    EXPECT_THROW(gameDriver->ShowVictoryPanel(), engine::InvalidOperationError);
    EXPECT_THROW(gameDriver->ShowFailPanel(), engine::InvalidOperationError);
    gameDriver->Deposit5WP();
    EXPECT_FLOAT_EQ(manager->Wallet()->DefaultAccount().Balance().Value(), 5.0f);
    // The deposit is also stored in the preferences, under the account's id in plain decimal.
    EXPECT_FLOAT_EQ(prefs().GetFloat("-1165577860"), 5.0f);

    // A rejected trigger inside a callback is an error line; the frame goes on.
    struct Button : engine::Component {
        bool tapSoundPlayed = false;
        void Update() override {
            // The machine is still in Shopping, where Win is refused. The exception leaves Update
            // at this point, so the flag on the next line stays false.
            sdk::AbstractGameDriver::Instance()->ShowVictoryPanel();
            tapSoundPlayed = true;
        }
    };
    auto* button = engine::GameObject::Create("Button")->AddComponent<Button>();
    driver.Frames(2);
    EXPECT_FALSE(button->tapSoundPlayed);
    // The logged line names both the trigger and the state it was refused in.
    EXPECT_TRUE(log.Contains("trigger 'Win'", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("state 'Shopping'", engine::LogLevel::Error));
}

}  // namespace
