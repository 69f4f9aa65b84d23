/*
 * Keeps named tiles in one flat list and finds them by exact name. Registering adds to the list or
 * replaces an entry, and lookups scan it from the front. Get tries the list first and turns to
 * Resources only for a name with a slash.
 */
#include "engine/render/TileBase.h"

#include "engine/render/RenderModuleState.h"

#include "engine/content/ContentJson.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::vector<RenderModuleState::TileEntry>& All() { return RenderModuleState::Get().tiles; }

}  // namespace

void TileAssets::Register(std::shared_ptr<const TileBase> tile, std::string folder) {
    auto& all = All();
    for (auto& e : all)
        if (e.tile->name() == tile->name()) {
            // Replaced in place, so the new tile takes over the old one's position in registration
            // order, while the folder becomes the one given now.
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
    const ContentJson tile = ContentJson::Open(file);
    tile.AllowOnly({"sprite", "color"});
    const ContentJson spriteField = tile["sprite"];
    Color color;
    if (auto c = tile.Optional("color")) color = c->Rgba();
    std::shared_ptr<const Sprite> sprite;
    try {
        sprite = Sprites::Get(spriteField.String());
    } catch (const ContentError& e) {
        spriteField.Fail(e.what());
    }
    // The name is the last part of the path alone: "PurpleTile/Toilet_Wall" gives a tile named
    // "Toilet_Wall".
    return std::make_shared<Tile>(std::filesystem::path(path).filename().string(), std::move(sprite), color);
}

std::shared_ptr<const TileBase> TileAssets::Get(std::string_view name) {
    if (auto t = Find(name)) return t;
    // A registered tile wins even when its name has a slash. A tile loaded here is not added to
    // the list.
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
