#include "engine/render/TileBase.h"

#include "engine/content/Resources.h"
#include "engine/core/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {

struct Entry {
    std::shared_ptr<const TileBase> tile;
    std::string folder;
};

std::vector<Entry>& All() {
    static std::vector<Entry> all;
    return all;
}

}  // namespace

void TileAssets::Register(std::shared_ptr<const TileBase> tile, std::string folder) {
    auto& all = All();
    for (auto& e : all)
        if (e.tile->name() == tile->name()) {
            e = {std::move(tile), std::move(folder)};
            return;
        }
    all.push_back({std::move(tile), std::move(folder)});
}

std::shared_ptr<const TileBase> TileAssets::Find(std::string_view name) {
    for (const auto& e : All())
        if (e.tile->name() == name) return e.tile;
    return nullptr;
}

std::shared_ptr<const Tile> Tile::LoadResource(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file);
    nlohmann::json j;
    try {
        in >> j;
    } catch (const std::exception& e) {
        throw ContentError(fmt::format("{}: not JSON ({})", file.string(), e.what()));
    }
    auto fail = [&](std::string_view field, std::string_view why) {
        return ContentError(fmt::format("{}: field '{}' {}", file.string(), field, why));
    };
    if (!j.is_object() || !j.contains("sprite") || !j["sprite"].is_string()) throw fail("sprite", "must name a sprite");
    Color color;
    if (j.contains("color")) {
        const auto& c = j["color"];
        if (!c.is_array() || c.size() != 4) throw fail("color", "must be [r, g, b, a]");
        for (const auto& v : c)
            if (!v.is_number()) throw fail("color", "must be [r, g, b, a]");
        color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
    }
    std::shared_ptr<const Sprite> sprite;
    try {
        sprite = Sprites::Get(j["sprite"].get<std::string>());
    } catch (const ContentError& e) {
        throw fail("sprite", e.what());
    }
    return std::make_shared<Tile>(std::filesystem::path(path).filename().string(), std::move(sprite), color);
}

std::shared_ptr<const TileBase> TileAssets::Get(std::string_view name) {
    if (auto t = Find(name)) return t;
    if (name.find('/') != std::string_view::npos) return Resources::Require<Tile>(name);
    throw ContentError(fmt::format("tile asset '{}' not found", name));
}

std::vector<std::shared_ptr<const TileBase>> TileAssets::InFolder(std::string_view folder) {
    std::vector<std::shared_ptr<const TileBase>> out;
    for (const auto& e : All())
        if (e.folder == folder) out.push_back(e.tile);
    return out;
}

void TileAssets::Clear() { All().clear(); }

}  // namespace engine
