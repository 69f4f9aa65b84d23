/*
 * Loads the registry file into the tables, checks them against one another and hands slices of
 * them out. LoadFrom empties the old content, Read fills the tables through one asset reader per
 * asset type, and Validate throws at the first broken rule; a throw from either step empties the
 * registry again. The assets belong to assets_, while the tables and the defaults hold bare
 * pointers into it, so they have to be filled and cleared together.
 */
#include "game/registry/GameResources.h"

#include "engine/content/ContentJson.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/map/MapSettings.h"
#include "game/reward/ProgressRewardSettings.h"
#include "game/skin/SkinSettings.h"
#include "game/theme/MapThemeSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace game {

namespace {

// Reads each asset file once, so that a default and a table entry naming one file are one object.
template <class TAsset>
class AssetReader {
public:
    AssetReader(GameResources& owner, std::filesystem::path folder) : owner_(owner), folder_(std::move(folder)) {}

    TAsset* Read(const engine::ContentJson& pathField) { return ReadPath(pathField.String(), pathField); }

    // `context` is the field the path came from, named when the path itself is unusable.
    TAsset* ReadPath(const std::string& relative, const engine::ContentJson& context) {
        // The text of the path is judged before it is joined to the folder; StaysInside then
        // catches a path that reads plainly but leaves the folder through a symbolic link.
        if (!engine::Resources::IsPlainPath(relative))
            context.Fail("expected a plain path relative to the registry ('" + relative + "')");
        const std::filesystem::path path(relative);
        // The normalized path is the cache key, so spellings that normalize alike give one object.
        // CheckDefault depends on this: it compares pointers, not contents.
        const std::string file = (folder_ / path).lexically_normal().string();
        if (!engine::Resources::StaysInside(file, folder_))
            context.Fail("'" + relative + "' is a symbolic link that leads outside the registry's folder");
        if (auto found = cache_.find(file); found != cache_.end()) return found->second;
        auto asset = std::make_unique<TAsset>(TAsset::FromJson(engine::ContentJson::Open(file)));
        TAsset* kept = &owner_.Adopt(std::move(asset));
        cache_.emplace(file, kept);
        return kept;
    }

private:
    GameResources& owner_;
    std::filesystem::path folder_;
    std::map<std::string, TAsset*> cache_;
};

// A table authored as [{"key": id, "<valueName>": ...}, ...] in its enumeration order.
template <class K, class V, class ReadValue>
void ReadTable(const engine::ContentJson& root, std::string_view tableName, std::string_view valueName,
               OrderedTable<K, V>& table, ReadValue&& readValue) {
    // A missing table stays empty without an error here. Where the registry has a default for that
    // table, Validate still refuses it, because the default has to be an entry.
    auto field = root.Optional(tableName);
    if (!field) return;
    for (std::size_t i = 0; i < field->ArraySize(); ++i) {
        engine::ContentJson entry = field->Element(i);
        entry.AllowOnly({"key", valueName});
        engine::ContentJson keyField = entry["key"];
        K key;
        if constexpr (std::is_same_v<K, std::string>)
            key = keyField.String();
        else
            key = keyField.Int();
        if (table.Contains(key)) keyField.Fail(fmt::format("key {} appears twice in {}", key, tableName));
        table.Set(key, readValue(entry[valueName]));
    }
}

template <class TAsset>
TAsset* ReadDefault(const engine::ContentJson& root, std::string_view name, const char* fallback, AssetReader<TAsset>& reader) {
    if (auto field = root.Optional(name)) return reader.Read(*field);
    return reader.ReadPath(fallback, root);
}

// An id is authored twice, as the table key and inside the asset, and the two must agree: key 7
// pointing at an asset with Id 8 throws. Entries count from 0 in the messages. Null settings are
// refused first because the id is read through them.
template <class TSettings, class GetEntity>
void CheckKeys(std::string_view source, std::string_view tableName, std::string_view kind,
               const OrderedTable<std::int32_t, TSettings*>& table, GetEntity&& entityOf) {
    std::size_t index = 0;
    for (const auto& [key, settings] : table) {
        if (!settings) throw engine::ContentError(fmt::format("{}: {} entry {} (key {}) has no settings", source, tableName, index, key));
        const auto& entity = entityOf(*settings);
        if (key != entity.Id())
            throw engine::ContentError(fmt::format("{}: {} entry {} (key {}, {} '{}'): the key differs from the {}'s Id {}",
                                                   source, tableName, index, key, kind, entity.Name(), kind, entity.Id()));
        if (key == 0)
            throw engine::ContentError(fmt::format("{}: {} entry {} ({} '{}'): the id 0 stands for \"none\" and cannot be used",
                                                   source, tableName, index, kind, entity.Name()));
        ++index;
    }
}

// `orders` must hold exactly the keys of `items`, with the orders 1..N once each.
template <class TSettings>
void CheckOrders(std::string_view source, std::string_view ordersName, const OrderedTable<std::int32_t, std::int32_t>& orders,
                 std::string_view itemsName, const OrderedTable<std::int32_t, TSettings*>& items) {
    // The bound is the number of items, not of orders: with 3 maps an order of 4 is refused.
    // Unique orders within 1..N, one for each item, leave no gaps.
    const auto count = static_cast<std::int32_t>(items.size());
    std::map<std::int32_t, std::size_t> holder;
    std::size_t index = 0;
    for (const auto& [key, order] : orders) {
        if (!items.Contains(key))
            throw engine::ContentError(fmt::format("{}: {} entry {} (key {}): no entry with this key in {}", source, ordersName, index, key, itemsName));
        if (order < 1 || order > count)
            throw engine::ContentError(fmt::format("{}: {} entry {} (key {}): order {} is outside 1..{}", source, ordersName, index, key, order, count));
        // When the order is taken, emplace leaves the first holder in place, so the message can
        // name it: if entries 0 and 2 both hold order 5, entry 2 is reported against entry 0.
        if (auto [at, fresh] = holder.emplace(order, index); !fresh)
            throw engine::ContentError(fmt::format("{}: {} entry {} (key {}): order {} is already held by entry {}", source, ordersName, index, key, order, at->second));
        ++index;
    }
    // The loop above finds orders without an item; this one finds items without an order. It reads
    // settings without a null test, so CheckKeys must have passed on the same table.
    index = 0;
    for (const auto& [key, settings] : items) {
        if (!orders.Contains(key))
            throw engine::ContentError(fmt::format("{}: {} entry {} (key {}, '{}'): no order in {}", source, itemsName, index, key,
                                                   settings->Entity().Name(), ordersName));
        ++index;
    }
}

// Having the same id is not enough: the default must be the very object the table holds, so a
// second file that repeats the id is refused.
template <class TSettings>
void CheckDefault(std::string_view source, std::string_view defaultName, TSettings* settings, std::string_view tableName,
                  const OrderedTable<std::int32_t, TSettings*>& table) {
    if (!settings) throw engine::ContentError(fmt::format("{}: {} is not set", source, defaultName));
    const sdk::IEntity& entity = settings->Entity();
    const auto* entry = table.Find(entity.Id());
    if (!entry || *entry != settings)
        throw engine::ContentError(fmt::format("{}: {} ('{}') is not an entry of {}", source, defaultName, entity.Name(), tableName));
}

}  // namespace

std::filesystem::path GameResources::ContentRoot() { return engine::Resources::Root(); }

// registryPath survives, so EnsureLoaded can load again: emptying assets_ is what makes IsLoaded
// false. Pointers taken from the tables earlier dangle after this.
void GameResources::Clear() {
    AllSkinSettings.Clear();
    DefaultBoySkinSettings = DefaultGirlSkinSettings = nullptr;
    AllMapSettings.Clear();
    MapOrders.Clear();
    DefaultMapSettings = nullptr;
    AllSoundClips.Clear();
    AllProgressRewardSettings.Clear();
    MapRewardOrders.Clear();
    DefaultProgressRewardSettings = nullptr;
    AllMapThemeSettings.Clear();
    DefaultMapThemeSettings = nullptr;
    leftOut.clear();
    assets_.clear();
}

void GameResources::EnsureLoaded() {
    if (IsLoaded() || registryPath.empty()) return;
    LoadFrom(ContentRoot() / registryPath);
    for (const std::string& line : leftOut) engine::Debug::LogError(line);
}

// Read writes straight into the members, so a failure halfway would leave part of the tables
// filled; the catch empties them, leftOut included, and passes the same exception on.
void GameResources::LoadFrom(const std::filesystem::path& registryFile) {
    Clear();
    try {
        Read(registryFile);
        Validate(registryFile.string());
    } catch (...) {
        Clear();
        throw;
    }
}

void GameResources::Read(const std::filesystem::path& registryFile) {
    const engine::ContentJson root = engine::ContentJson::Open(registryFile);
    // ReadTable takes an absent table as empty, so a misspelt table name has to be caught here.
    root.AllowOnly({"AllSkinSettings", "DefaultBoySkinSettings", "DefaultGirlSkinSettings", "AllMapSettings", "MapOrders",
                    "DefaultMapSettings", "AllSoundClips", "AllProgressRewardSettings", "MapRewardOrders",
                    "DefaultProgressRewardSettings", "AllMapThemeSettings", "DefaultMapThemeSettings"});
    // Asset paths start from the registry file's own folder: for registry/GameResources.json,
    // "Map/Map_01.json" is registry/Map/Map_01.json.
    const std::filesystem::path folder = registryFile.parent_path();
    AssetReader<SkinSettings> skins(*this, folder);
    AssetReader<MapSettings> maps(*this, folder);
    AssetReader<ProgressRewardSettings> rewards(*this, folder);
    AssetReader<MapThemeSettings> themes(*this, folder);
    auto order = [](const engine::ContentJson& v) { return v.Int(); };

    ReadTable(root, "AllSkinSettings", "asset", AllSkinSettings, [&](const engine::ContentJson& v) { return skins.Read(v); });
    DefaultBoySkinSettings = ReadDefault(root, "DefaultBoySkinSettings", DEFAULT_BOY_SKIN, skins);
    DefaultGirlSkinSettings = ReadDefault(root, "DefaultGirlSkinSettings", DEFAULT_GIRL_SKIN, skins);
    // A map whose own file is damaged is left out of the order (one line says so) and the game
    // plays the others; the default map, the first level, cannot be left out.
    std::vector<std::int32_t> damaged;
    // A damaged map passes through this interim table as null, so its key still takes part in the
    // duplicate check. AllMapSettings must not receive the null, which CheckKeys would refuse.
    OrderedTable<std::int32_t, MapSettings*> readMaps;
    ReadTable(root, "AllMapSettings", "asset", readMaps, [&](const engine::ContentJson& v) -> MapSettings* {
        try {
            return maps.Read(v);
        } catch (const engine::ContentError& e) {
            // A faulty path field and a faulty asset file raise the same exception type, so the
            // path is tested again to tell them apart: a path that is not plain fails the whole
            // load.
            const std::string& text = v.raw().is_string() ? v.raw().get_ref<const std::string&>() : std::string();
            if (!engine::Resources::IsPlainPath(text)) throw;  // the registry itself is wrong
            leftOut.push_back(fmt::format("registry: a map is left out of the order: {}", e.what()));
            return nullptr;
        }
    });
    for (const auto& [key, settings] : readMaps) {
        if (settings)
            AllMapSettings.Set(key, settings);
        else
            damaged.push_back(key);
    }
    ReadTable(root, "MapOrders", "order", MapOrders, order);
    // MapOrders has to be filled by now, and shortened before Validate, where CheckOrders refuses
    // an order whose map is gone.
    if (!damaged.empty()) LeaveOut(damaged);
    // A damaged file is not cached by its reader, so if the default map's file was left out above,
    // it is opened again here, outside that catch, and the load fails.
    DefaultMapSettings = ReadDefault(root, "DefaultMapSettings", DEFAULT_MAP_SETTING, maps);
    ReadTable(root, "AllSoundClips", "clip", AllSoundClips, [](const engine::ContentJson& v) { return v.String(); });
    // No catch here, unlike the maps: one damaged reward file fails the load.
    ReadTable(root, "AllProgressRewardSettings", "asset", AllProgressRewardSettings,
              [&](const engine::ContentJson& v) { return rewards.Read(v); });
    ReadTable(root, "MapRewardOrders", "order", MapRewardOrders, order);
    DefaultProgressRewardSettings = ReadDefault(root, "DefaultProgressRewardSettings", DEFAULT_MAP_REWARD, rewards);
    ReadTable(root, "AllMapThemeSettings", "asset", AllMapThemeSettings, [&](const engine::ContentJson& v) { return themes.Read(v); });
    DefaultMapThemeSettings = ReadDefault(root, "DefaultMapThemeSettings", DEFAULT_MAP_THEME, themes);
}

// Ranks the remaining orders from 1. With orders {10: 2, 11: 1, 12: 3} and map 11 left out, the
// pairs (2, 10) and (3, 12) sort to places 0 and 1, so map 10 gets order 1 and map 12 order 2.
void GameResources::LeaveOut(const std::vector<std::int32_t>& mapIds) {
    // The orders of the maps that stay close up, keeping their sequence: 1..N again.
    std::vector<std::pair<std::int32_t, std::int32_t>> kept;  // (order, id)
    for (const auto& [id, order] : MapOrders)
        if (std::find(mapIds.begin(), mapIds.end(), id) == mapIds.end()) kept.emplace_back(order, id);
    std::vector<std::pair<std::int32_t, std::int32_t>> sorted = kept;
    std::stable_sort(sorted.begin(), sorted.end());
    std::map<std::int32_t, std::int32_t> renumbered;
    for (std::size_t i = 0; i < sorted.size(); ++i) renumbered[sorted[i].second] = static_cast<std::int32_t>(i + 1);
    // Rewritten in the sequence of `kept`, not of `sorted`, so the table still enumerates as
    // authored.
    MapOrders.Clear();
    for (const auto& [order, id] : kept) MapOrders.Set(id, renumbered[id]);
}

// The sequence matters: CheckKeys rules out null settings, which CheckOrders reads through, and
// CheckDefault rules out null defaults, which the two skin type checks at the end read through.
void GameResources::Validate(std::string_view source) const {
    CheckKeys(source, "AllSkinSettings", "skin", AllSkinSettings, [](const SkinSettings& s) -> const Skin& { return s.skin; });
    CheckKeys(source, "AllMapSettings", "map", AllMapSettings, [](const MapSettings& s) -> const Map& { return s.map; });
    CheckKeys(source, "AllProgressRewardSettings", "reward", AllProgressRewardSettings,
              [](const ProgressRewardSettings& s) -> const ProgressReward& { return s.progressReward; });
    CheckKeys(source, "AllMapThemeSettings", "theme", AllMapThemeSettings,
              [](const MapThemeSettings& s) -> const MapTheme& { return s.theme; });
    CheckOrders(source, "MapOrders", MapOrders, "AllMapSettings", AllMapSettings);
    CheckOrders(source, "MapRewardOrders", MapRewardOrders, "AllProgressRewardSettings", AllProgressRewardSettings);
    CheckDefault(source, "DefaultBoySkinSettings", DefaultBoySkinSettings, "AllSkinSettings", AllSkinSettings);
    CheckDefault(source, "DefaultGirlSkinSettings", DefaultGirlSkinSettings, "AllSkinSettings", AllSkinSettings);
    CheckDefault(source, "DefaultMapSettings", DefaultMapSettings, "AllMapSettings", AllMapSettings);
    CheckDefault(source, "DefaultProgressRewardSettings", DefaultProgressRewardSettings, "AllProgressRewardSettings",
                 AllProgressRewardSettings);
    CheckDefault(source, "DefaultMapThemeSettings", DefaultMapThemeSettings, "AllMapThemeSettings", AllMapThemeSettings);
    if (DefaultBoySkinSettings->skin.type != SkinType::BOY)
        throw engine::ContentError(fmt::format("{}: DefaultBoySkinSettings ('{}') is not a boy skin", source, DefaultBoySkinSettings->skin.Name()));
    if (DefaultGirlSkinSettings->skin.type != SkinType::GIRL)
        throw engine::ContentError(fmt::format("{}: DefaultGirlSkinSettings ('{}') is not a girl skin", source, DefaultGirlSkinSettings->skin.Name()));
}

void GameResources::VisitFields(engine::FieldVisitor& v) { v.Field("registryPath", registryPath); }

SkinTables GameResources::Skins() { return {AllSkinSettings, DefaultBoySkinSettings, DefaultGirlSkinSettings}; }
// The tables go out by reference: a reshuffle through `orders` changes MapOrders itself, and a
// default assigned later is seen by the holder. This object must therefore outlive the inventory.
MapTables GameResources::Maps() { return {AllMapSettings, MapOrders, DefaultMapSettings, DefaultMapThemeSettings}; }
MapThemeTables GameResources::Themes() { return {AllMapThemeSettings, DefaultMapThemeSettings}; }
ProgressRewardTables GameResources::Rewards() {
    return {AllProgressRewardSettings, MapRewardOrders, DefaultProgressRewardSettings};
}

}  // namespace game
