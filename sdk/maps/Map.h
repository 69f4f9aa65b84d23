#pragma once
// A settings asset of the reusable layer: an ordered set of objects that make up one map, with
// its level number, the material of its objects and its tags. (The game's own map entity is
// game::Map; this is a different type.)
#include "engine/content/ContentJson.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

template <class T>
struct Map {
    int level = 0;
    // The name of the material the map's objects are drawn with.
    std::string material;
    std::vector<T> mapItems;
    std::vector<std::string> tags;

    // {"level": 1, "material": "...", "mapItems": [T, ...], "tags": ["..."]}, every field optional;
    // T reads its own entries (T::FromJson).
    static Map FromJson(const engine::ContentJson& json) {
        json.AllowOnly({"level", "material", "mapItems", "tags"});
        Map map;
        if (auto level = json.Optional("level")) map.level = level->Int();
        if (auto material = json.Optional("material")) map.material = material->String();
        if (auto items = json.Optional("mapItems"))
            for (std::size_t i = 0; i < items->ArraySize(); ++i) map.mapItems.push_back(T::FromJson(items->Element(i)));
        if (auto tags = json.Optional("tags"))
            for (std::size_t i = 0; i < tags->ArraySize(); ++i) map.tags.push_back(tags->Element(i).String());
        return map;
    }
    // The loader Resources uses for these assets (registered by the map manager's module).
    static std::shared_ptr<const Map> LoadResource(const std::filesystem::path& file, const std::string&) {
        return std::make_shared<const Map>(FromJson(engine::ContentJson::Open(file)));
    }
};

}  // namespace sdk
