#pragma once
// The game's persistent manager: the registry, the wallet, the skin shop and the inventories
// of the current play session.
#include "sdk/game/AbstractGameManager.h"

#include <memory>
#include <string>

namespace game {

class GameResources;
class MapThemeInventory;
class SkinInventory;
class SkinShop;

class GameManager : public sdk::AbstractGameManager {
public:
    GameManager();
    ~GameManager() override;

    // The app manager viewed as this class; none when there is none or it is of another class.
    static GameManager* Instance();
    // The registry of the current manager; an error when there is no manager or no registry.
    static GameResources& CurrentResources();

    bool IS_MKT_RELEASE = false;
    std::string lobbyUIName;
    std::string gameUIName;
    // Added to the number of ordered levels for the level number shown in the endless phase.
    int levelHigherThanMax = 1;

    game::GameResources* Resources() const;
    game::SkinInventory* SkinInventory() const { return skinInventory_.get(); }
    game::MapThemeInventory* MapThemeInventory() const { return mapThemeInventory_.get(); }
    game::SkinShop* SkinShop() const { return skinShop_.get(); }
    // True once the ordered maps were exhausted ("OnMaxLevel" stored).
    bool isComeMaxLevel() const;

    // New skin and theme inventories, loaded, for the game scene about to load.
    void RenewPlayInventories();

    // The vibration switch; off in every new run.
    bool isVibration() const { return isVibration_; }
    void ChangeVibration() { isVibration_ = !isVibration_; }
    // With the switch on, one vibration of VIBRATION_MS through the platform's haptics.
    void Vibrate();
    static constexpr int VIBRATION_MS = 50;

protected:
    void OnAwake() override;
    // Before the first frame: into the lobby.
    void Start() override;

private:
    engine::Ref<game::GameResources> resources_;
    std::unique_ptr<game::SkinInventory> skinInventory_;
    std::unique_ptr<game::MapThemeInventory> mapThemeInventory_;
    std::unique_ptr<game::SkinShop> skinShop_;
    bool isVibration_ = false;
};

}  // namespace game
