/*
 * The constructor builds a consistent registry in memory: assets maps relative paths to file
 * contents, and registry refers to those files by path and hashed key. A test edits either member
 * to break one detail, then calls Write to put everything on disk. Nothing touches the disk before
 * Write.
 */
#pragma once
// A small registry written as content files into a temporary folder, to be spoilt by a test.
#include "sdk/entities/EntityId.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace game::test {

struct RegistryFiles {
    using json = nlohmann::json;

    // Three maps (orders 1..3), two themes, two rewards, a boy and a girl skin.
    RegistryFiles() {
        // For n = 3 this gives name M3, file Map/M3.json, prefab Levels/LevelController3 and theme
        // Dog; maps 1 and 2 use Toilet.
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "M" + std::to_string(n);
            assets["Map/" + name + ".json"] = {{"map", {{"Name", name}, {"MapPrefab", "Levels/LevelController" + std::to_string(n)},
                                                       {"order", n}, {"Theme", n == 3 ? "Dog" : "Toilet"}}}};
            // The key hashes the kind and the name joined without a separator, "MapM1" for the
            // first map. push_back turns the still null entry into an array on first use.
            registry["AllMapSettings"].push_back({{"key", sdk::EntityIdHash("Map" + name)}, {"asset", "Map/" + name + ".json"}});
            // The same key links the order to its map, and the order repeats the one in the asset,
            // so a change to just one makes them disagree.
            registry["MapOrders"].push_back({{"key", sdk::EntityIdHash("Map" + name)}, {"order", n}});
        }
        registry["DefaultMapSettings"] = "Map/M1.json";
        for (const char* theme : {"Toilet", "Dog"}) {
            const std::string file = std::string("Theme/") + theme + ".json";
            assets[file] = {{"theme", {{"Name", theme}, {"Type", theme}}}};
            registry["AllMapThemeSettings"].push_back({{"key", sdk::EntityIdHash(std::string("MapTheme") + theme)}, {"asset", file}});
        }
        registry["DefaultMapThemeSettings"] = "Theme/Toilet.json";
        // The counter gives R1 order 1 and R2 order 2.
        int order = 1;
        for (const char* reward : {"R1", "R2"}) {
            const std::string file = std::string("ProgressReward/") + reward + ".json";
            assets[file] = {{"progressReward", {{"Name", reward}, {"Price", 5}}}};
            const auto id = sdk::EntityIdHash(std::string("ProgressReward") + reward);
            registry["AllProgressRewardSettings"].push_back({{"key", id}, {"asset", file}});
            registry["MapRewardOrders"].push_back({{"key", id}, {"order", order++}});
        }
        registry["DefaultProgressRewardSettings"] = "ProgressReward/R1.json";
        assets["Skin/Boy.json"] = {{"skin", {{"Name", "Skin4"}, {"type", "BOY"}}}};
        assets["Skin/Girl.json"] = {{"skin", {{"Name", "Skin13"}, {"type", "GIRL"}}}};
        // Skin keys also include the type between kind and name, so they must match both fields of
        // the asset.
        registry["AllSkinSettings"].push_back({{"key", sdk::EntityIdHash("SkinBOYSkin4")}, {"asset", "Skin/Boy.json"}});
        registry["AllSkinSettings"].push_back({{"key", sdk::EntityIdHash("SkinGIRLSkin13")}, {"asset", "Skin/Girl.json"}});
        registry["DefaultBoySkinSettings"] = "Skin/Boy.json";
        registry["DefaultGirlSkinSettings"] = "Skin/Girl.json";
        // json::array makes the outer braces a list holding one object, rather than leaving the
        // library to infer the shape.
        registry["AllSoundClips"] = json::array({{{"key", "Tap"}, {"clip", "tap"}}});
    }

    // Writes every file under `folder` and returns the registry file.
    std::filesystem::path Write(const std::filesystem::path& folder) const {
        // Everything already in the folder is deleted, so an asset removed by the test cannot
        // survive from an earlier write.
        std::filesystem::remove_all(folder);
        for (const auto& [relative, content] : assets) WriteText(folder / relative, content.dump(2));
        WriteText(folder / "GameResources.json", registry.dump(2));
        return folder / "GameResources.json";
    }
    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        // Asset paths contain subfolders such as Map, which must exist before the stream can open
        // the file.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text can be read back
        // on return; an existing file is replaced.
        std::ofstream(file) << text;
    }

    json registry = json::object();
    std::map<std::string, json> assets;
};

}  // namespace game::test
