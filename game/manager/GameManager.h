#pragma once
// The game's persistent manager: the registry, the wallet, the skin shop and the inventories
// of the current play session.
#include "sdk/game/AbstractGameManager.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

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

    ::GameResources* Resources() const;
    ::SkinInventory* SkinInventory() const { return skinInventory_.get(); }
    ::MapThemeInventory* MapThemeInventory() const { return mapThemeInventory_.get(); }
    ::SkinShop* SkinShop() const { return skinShop_.get(); }
    // True once the ordered maps were exhausted ("OnMaxLevel" stored).
    bool isComeMaxLevel() const;

    // New skin and theme inventories, loaded, for the game scene about to load.
    void RenewPlayInventories();

    // Gives the source its clip and loop flag; it plays only when the source is active and enabled.
    void PlaySound(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip, bool loop);
    // The clip of a sound name of the registry; a name that is not authored is a ContentError.
    std::shared_ptr<engine::AudioClip> SoundClip(const std::string& soundName) const;

protected:
    void OnAwake() override;

private:
    engine::Ref<::GameResources> resources_;
    std::unique_ptr<::SkinInventory> skinInventory_;
    std::unique_ptr<::MapThemeInventory> mapThemeInventory_;
    std::unique_ptr<::SkinShop> skinShop_;
};
