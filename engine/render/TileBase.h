#pragma once
// Named tile assets that tile maps hold, and the process-wide registry they are found in.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TileBase {
public:
    explicit TileBase(std::string name) : name_(std::move(name)) {}
    virtual ~TileBase() = default;
    const std::string& name() const { return name_; }
    // Only plain tiles take part in re-tiling; other kinds (rule tiles and the like) do not.
    virtual bool IsPlainTile() const { return false; }
    // What a cell holding this tile draws; null draws nothing.
    virtual std::shared_ptr<const Sprite> sprite() const { return nullptr; }
    virtual Color color() const { return Color::White(); }

private:
    std::string name_;
};

// A plain tile: one sprite and a tint. Authored as a resource file <folder>/<name>.json:
//     { "sprite": "tiles/wall", "color": [1, 1, 1, 1] }
// named after the file; the sprite loads through the sprite cache.
class Tile final : public TileBase {
public:
    // The loader Resources uses for "<path>.json" (see RenderComponents.h).
    static std::shared_ptr<const Tile> LoadResource(const std::filesystem::path& file, const std::string& path);

    Tile(std::string name, std::shared_ptr<const Sprite> sprite, Color color = Color::White())
        : TileBase(std::move(name)), sprite_(std::move(sprite)), color_(color) {}
    bool IsPlainTile() const override { return true; }
    std::shared_ptr<const Sprite> sprite() const override { return sprite_; }
    Color color() const override { return color_; }

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_;
};

// Tile assets by name; a folder groups them as a resource folder would ("PurpleTile").
class TileAssets {
public:
    static void Register(std::shared_ptr<const TileBase> tile, std::string folder = {});
    // A name with a slash is a resource path ("PurpleTile/Toilet_Wall") loaded through Resources.
    // Throws ContentError when no tile has the name.
    static std::shared_ptr<const TileBase> Get(std::string_view name);
    static std::shared_ptr<const TileBase> Find(std::string_view name);
    // The tiles of a folder in registration order.
    static std::vector<std::shared_ptr<const TileBase>> InFolder(std::string_view folder);
    static void Clear();
};

}  // namespace engine
