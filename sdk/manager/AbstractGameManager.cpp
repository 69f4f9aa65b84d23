/*
 * Builds the app's state machine on wake-up and copies its transitions into two observable values
 * that other components subscribe to. Triggers enter through Fire, the machine picks the next
 * state, and the transition callback publishes it. OnAwake must run before Fire; a derived class
 * can add further rules through StateMachine() afterwards.
 */
#include "sdk/manager/AbstractGameManager.h"

#include "engine/core/Log.h"

namespace sdk {

void AbstractGameManager::Fire(GameTrigger trigger) {
    if (!stateMachine_)
        throw engine::InvalidOperationError("AbstractGameManager.Fire: the app state machine is not built yet");
    stateMachine_->Fire(trigger);
}

// Before OnAwake this answers false, where Fire would throw.
bool AbstractGameManager::CanFire(GameTrigger trigger) const { return stateMachine_ && stateMachine_->CanFire(trigger); }

engine::Coroutine AbstractGameManager::Restart() {
    // Fire throws on a trigger that is not permitted, so this check turns a disallowed restart
    // into a plain one-frame wait.
    if (CanFire(GameTrigger::Restart)) Fire(GameTrigger::Restart);
    co_await engine::NextFrame{};
}

void AbstractGameManager::OnAwake() {
    engine::Debug::Log("AbstractGameManager");
    CurrentState = std::make_unique<engine::ObservableValue<GameState>>(GameState::Init);
    PreviousState = std::make_unique<engine::ObservableValue<GameState>>(GameState::Init);
    // The observable must exist first, because the machine takes its starting state from it.
    stateMachine_ = std::make_unique<AppStateMachine>(CurrentState->Value());
    // Current first: a subscriber of CurrentState that reads PreviousState sees the value from
    // before this transition.
    stateMachine_->OnTransitioned([this](const AppStateMachine::Transition& t) {
        CurrentState->SetValue(t.destination);
        PreviousState->SetValue(t.source);
    });

    using S = GameState;
    using T = GameTrigger;
    auto& m = *stateMachine_;
    m.Configure(S::Init).Permit(T::InitToLobby, S::Lobby);
    m.Configure(S::LobbyHome).SubstateOf(S::Lobby);
    m.Configure(S::Shopping).SubstateOf(S::Lobby);
    m.Configure(S::SelectingMap).SubstateOf(S::Lobby);
    m.Configure(S::Lobby).InitialTransition(S::LobbyHome);
    m.Configure(S::LobbyHome).Permit(T::GoShopping, S::Shopping);
    m.Configure(S::Shopping).Permit(T::BackToLobbyHome, S::LobbyHome);
    m.Configure(S::LobbyHome).Permit(T::SelectMap, S::SelectingMap);
    m.Configure(S::SelectingMap).Permit(T::BackToLobbyHome, S::LobbyHome);
    // Set once on the parent, this rule also serves its substates: Play works from Shopping or
    // SelectingMap as well as from LobbyHome.
    m.Configure(S::Lobby).Permit(T::Play, S::Playing);
    // The target is the parent Lobby, whose initial transition then leads on to LobbyHome.
    m.Configure(S::Playing).Permit(T::BackToLobbyHome, S::Lobby);
    m.Configure(S::Playing).Permit(T::Pause, S::Pausing);
    m.Configure(S::InGameSettings).SubstateOf(S::Pausing);
    m.Configure(S::Equipping).SubstateOf(S::Pausing);
    m.Configure(S::Rewarding).SubstateOf(S::Pausing);
    m.Configure(S::Pausing).Permit(T::UnPause, S::Playing);
}

}  // namespace sdk
