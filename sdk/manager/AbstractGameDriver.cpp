/*
 * Turns button operations into triggers on the game manager and mirrors its two observable states
 * into text fields. Start makes the subscriptions, so the manager must have woken by then, since
 * its OnAwake creates the values subscribed to.
 */
#include "sdk/manager/AbstractGameDriver.h"

#include "engine/core/FieldVisitor.h"
#include "sdk/manager/AbstractGameManager.h"

namespace sdk {
namespace {

AbstractGameManager& Manager() {
    // Looked up on each call instead of being kept, so the driver holds no pointer to a manager
    // that may be destroyed.
    AbstractGameManager* manager = AbstractGameManager::Instance();
    if (!manager) throw engine::InvalidOperationError("no game manager in the loaded scenes");
    return *manager;
}

}  // namespace

void AbstractGameDriver::Start() {
    AbstractGameManager& manager = Manager();
    // The callback captures this driver, so the subscription is attached to the driver's own game
    // object.
    manager.CurrentState->Subscribe([this](GameState s) { currentState = std::string(EnumName(s)); })
        .AddTo(gameObject());
    manager.PreviousState->Subscribe([this](GameState s) { previousState = std::string(EnumName(s)); })
        .AddTo(gameObject());
}

void AbstractGameDriver::StartGame() { Manager().Fire(GameTrigger::Play); }
void AbstractGameDriver::GoShopping() { Manager().Fire(GameTrigger::GoShopping); }
void AbstractGameDriver::BackToLobby() { Manager().Fire(GameTrigger::BackToLobbyHome); }
void AbstractGameDriver::ShowVictoryPanel() { Manager().Fire(GameTrigger::Win); }
void AbstractGameDriver::ShowFailPanel() { Manager().Fire(GameTrigger::Lose); }

void AbstractGameDriver::VisitFields(engine::FieldVisitor& v) {
    v.Field("previousState", previousState);
    v.Field("currentState", currentState);
}

void GameDriver::Deposit5WP() {
    // The wallet is null until a derived manager supplies one through SetWallet.
    sdk::Wallet* wallet = Manager().Wallet();
    if (!wallet) throw engine::InvalidOperationError("GameDriver.Deposit5WP: the game manager has no wallet");
    wallet->Deposit(Price(Currency::WinPoint, 5.0f));
}

}  // namespace sdk
