#include "engine/render/TileBase.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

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

std::shared_ptr<const TileBase> TileAssets::Get(std::string_view name) {
    if (auto t = Find(name)) return t;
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
