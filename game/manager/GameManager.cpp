#include "game/manager/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Services.h"
#include "game/map/MapInventory.h"
#include "game/resources/GameResources.h"
#include "game/shop/SkinShop.h"
#include "game/skin/SkinInventory.h"
#include "game/theme/MapThemeInventory.h"

namespace game {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::Instance() { return dynamic_cast<GameManager*>(sdk::AbstractGameManager::Instance()); }

GameResources& GameManager::CurrentResources() {
    GameManager* manager = Instance();
    if (!manager) throw engine::InvalidOperationError("there is no game manager to hold the registry");
    GameResources* resources = manager->Resources();
    if (!resources) throw engine::InvalidOperationError("the game manager's object carries no GameResources");
    resources->EnsureLoaded();
    return *resources;
}

GameResources* GameManager::Resources() const { return resources_.Get(); }

bool GameManager::isComeMaxLevel() const { return engine::PreferenceStore::Default().HasKey(MapInventory::ON_MAX_LEVEL_KEY); }

void GameManager::RenewPlayInventories() {
    skinInventory_ = std::make_unique<game::SkinInventory>();
    skinInventory_->LoadActivatedSkins();
    mapThemeInventory_ = std::make_unique<game::MapThemeInventory>();
    mapThemeInventory_->Load();
}

void GameManager::Vibrate() {
    if (!isVibration_) return;
    if (const auto& haptics = Services::Current().haptics) haptics->Vibrate(VIBRATION_MS);
}

void GameManager::OnAwake() {
    sdk::AbstractGameManager::OnAwake();
    resources_ = gameObject().GetComponent<game::GameResources>();
    // Its own wake may come after ours on this object.
    if (resources_) resources_->EnsureLoaded();
    SetWallet(std::make_unique<sdk::Wallet>());
    StateMachine().Activate();
    skinShop_ = std::make_unique<game::SkinShop>();
    skinShop_->Load();
}

void GameManager::Start() { Fire(sdk::GameTrigger::InitToLobby); }

}  // namespace game
