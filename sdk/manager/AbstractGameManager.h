#pragma once
// The persistent manager of the app: the app-level state machine, its mirrored current and
// previous state, and the player's wallet.
#include "engine/core/Coroutine.h"
#include "engine/reactive/ObservableValue.h"
#include "engine/state/StateMachine.h"
#include "sdk/manager/GameSingleton.h"
#include "sdk/manager/GameState.h"
#include "sdk/money/Wallet.h"

#include <memory>

namespace sdk {

class AbstractGameManager : public GameSingleton<AbstractGameManager> {
public:
    using AppStateMachine = engine::StateMachine<GameState, GameTrigger>;

    // Source and destination of the latest transition; both created holding Init on wake-up.
    std::unique_ptr<engine::ObservableValue<GameState>> PreviousState;
    std::unique_ptr<engine::ObservableValue<GameState>> CurrentState;

    // Fires on the app machine; an unpermitted trigger throws and changes nothing.
    void Fire(GameTrigger trigger);
    bool CanFire(GameTrigger trigger) const;
    sdk::Wallet* Wallet() const { return wallet_.get(); }
    // A routine for the caller to run: fires Restart when permitted, then waits one frame.
    engine::Coroutine Restart();

protected:
    void OnAwake() override;
    AppStateMachine& StateMachine() { return *stateMachine_; }
    void SetWallet(std::unique_ptr<sdk::Wallet> wallet) { wallet_ = std::move(wallet); }

private:
    std::unique_ptr<AppStateMachine> stateMachine_;
    std::unique_ptr<sdk::Wallet> wallet_;
};

}  // namespace sdk
