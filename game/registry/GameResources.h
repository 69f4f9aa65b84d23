#pragma once
// The authored registry of skins, maps, map orders, progress rewards, themes and sound clips,
// on the game manager's object. Tables enumerate in authored order and are checked on load.
#include "game/support/OrderedTable.h"
#include "sdk/entities/AbstractEntitySettings.h"
#include "sdk/manager/AbstractGameResources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class MapSettings;
class MapThemeSettings;
class ProgressRewardSettings;
class SkinSettings;
struct MapTables;
struct MapThemeTables;
struct ProgressRewardTables;
struct SkinTables;

class GameResources : public sdk::AbstractGameResources {
public:
    static constexpr const char* SKIN_SETTINGS_FOLDER = "registry/Skin";
    static constexpr const char* MAP_SETTINGS_FOLDER = "registry/Map";
    static constexpr const char* SOUND_SETTINGS_FOLDER = "audio";
    static constexpr const char* MAP_REWARD_SETTINGS_FOLDER = "registry/ProgressReward";
    static constexpr const char* MAP_THEME_SETTINGS_FOLDER = "registry/Theme";
    static constexpr const char* DEFAULT_REGISTRY = "registry/GameResources.json";

    // Skin id -> settings.
    OrderedTable<std::int32_t, SkinSettings*> AllSkinSettings;
    SkinSettings* DefaultBoySkinSettings = nullptr;
    SkinSettings* DefaultGirlSkinSettings = nullptr;
    // Map id -> settings; map id -> play order 1..N (its size is the number of ordered levels).
    OrderedTable<std::int32_t, MapSettings*> AllMapSettings;
    OrderedTable<std::int32_t, std::int32_t> MapOrders;
    MapSettings* DefaultMapSettings = nullptr;
    // Sound name (Settings) -> name of the engine audio clip (registered, or audio/<name>.wav),
    // resolved when the sound is played.
    OrderedTable<std::string, std::string> AllSoundClips;
    // Reward id -> settings; reward id -> order 1..M.
    OrderedTable<std::int32_t, ProgressRewardSettings*> AllProgressRewardSettings;
    OrderedTable<std::int32_t, std::int32_t> MapRewardOrders;
    ProgressRewardSettings* DefaultProgressRewardSettings = nullptr;
    // Theme id -> settings.
    OrderedTable<std::int32_t, MapThemeSettings*> AllMapThemeSettings;
    MapThemeSettings* DefaultMapThemeSettings = nullptr;

    // The slices of the registry that the inventories and the shop are handed when they are
    // created (each in its *Settings.h).
    SkinTables Skins();
    MapTables Maps();
    MapThemeTables Themes();
    ProgressRewardTables Rewards();

    // One line for each map left out of the order by the last load because its own file could
    // not be read (the game plays the others); EnsureLoaded writes them to the console.
    std::vector<std::string> leftOut;

    // Authored: the registry file, relative to the content folder; empty loads nothing on wake.
    std::string registryPath = DEFAULT_REGISTRY;

    // The content folder (the engine's resource root).
    static std::filesystem::path ContentRoot();

    // Replaces every table with the registry file's (inventories point into the tables: load
    // before any exists); a bad file or table is a ContentError
    // naming the file and the field or entry, and leaves the registry empty.
    void LoadFrom(const std::filesystem::path& registryFile);
    // Loads `registryPath` unless the registry already holds content.
    void EnsureLoaded();
    bool IsLoaded() const { return !assets_.empty(); }
    void Clear();

    // Takes an asset into the registry's keeping (the tables point at it) and returns it.
    template <class TAsset>
    TAsset& Adopt(std::unique_ptr<TAsset> asset) {
        TAsset& kept = *asset;
        assets_.push_back(std::move(asset));
        return kept;
    }
    // The consistency rules of the tables; `source` names the registry in the message.
    void Validate(std::string_view source) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { EnsureLoaded(); }

private:
    // Takes maps whose files could not be read out of MapOrders.
    void LeaveOut(const std::vector<std::int32_t>& mapIds);
    // Used when the registry file names no default of its own (paths relative to the registry).
    static constexpr const char* DEFAULT_BOY_SKIN = "Skin/Skin_Boy_1.json";
    static constexpr const char* DEFAULT_GIRL_SKIN = "Skin/Skin_Girl_1.json";
    static constexpr const char* DEFAULT_MAP_SETTING = "Map/Map_01.json";
    static constexpr const char* DEFAULT_MAP_REWARD = "ProgressReward/PR_Football.json";
    static constexpr const char* DEFAULT_MAP_THEME = "Theme/MapTheme_Toilet.json";

    void Read(const std::filesystem::path& registryFile);

    std::vector<std::unique_ptr<sdk::AbstractEntitySettings>> assets_;
};

}  // namespace game
