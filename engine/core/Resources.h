#pragma once
// The one cache of authored assets, keyed by type and resource path ("Levels/LevelController1"),
// read from the one content folder: a second Load of the same path returns the same object.
//
// The module that owns an asset type registers how its files are found and read, from its
// Register… function (a type without a loader cannot be loaded):
//     Resources::RegisterLoader<Tile>({".json"}, &Tile::LoadResource);
// where the loader is
//     std::shared_ptr<const T> LoadResource(const std::filesystem::path& file, const std::string& path);
// and throws ContentError (naming the file) for a bad file. Text assets (TextAsset.h) are core's
// own and always loadable. Assets made in code can be added at a path of their own and are then
// found like loaded ones.
#include "engine/core/AssetType.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Resources {
public:
    template <class T>
    using LoadFn = std::shared_ptr<const T> (*)(const std::filesystem::path& file, const std::string& path);

    // The content folder; BRIMLO_SOURCE_DIR "/content" until set. Setting it forgets every asset
    // read from a file (assets added in code stay).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Files of type T are <root>/<path><extension>, the first extension that exists; registering
    // again replaces the loader.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, LoadFn<T> load) {
        AddLoader(typeid(T), std::move(extensions),
                  [load](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<const void> {
                      return load(file, path);
                  });
    }
    template <class T>
    static bool HasLoader() {
        return HasLoader(typeid(T));
    }

    // The asset at path, or null when there is no such file; ContentError when the file is bad,
    // the path is not a plain relative path or no loader is registered for T.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, false));
    }
    // As Load, but a missing file is a ContentError too.
    template <class T>
    static std::shared_ptr<const T> Require(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, true));
    }
    // The asset at path if it is in the cache (loaded or added); never reads a file.
    template <class T>
    static std::shared_ptr<const T> Find(std::string_view path) {
        return std::static_pointer_cast<const T>(FindErased(typeid(T), path));
    }
    // Every asset of type T directly inside a folder, ordered by resource path.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (const std::string& path : ListOf(typeid(T), folder)) out.push_back(Require<T>(path));
        return out;
    }
    // An asset made in code, found at path as though it had been loaded; replaces what was there.
    template <class T>
    static void Add(std::string path, std::shared_ptr<const T> asset) {
        AddErased(typeid(T), std::move(path), std::move(asset));
    }

    // Resource paths of the files of one extension directly inside a folder, ordered by name.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    // The resource path an asset is cached under; empty when it is not in the cache.
    static std::string PathOf(const void* asset);
    // Forgets every asset read from a file.
    static void UnloadAll();
    // Drops the assets read from files that nothing else holds (a low-memory notice); returns how many.
    static std::size_t UnloadUnusedAssets();

    // Whether a path stays inside the folder it is relative to: not empty, not absolute, no
    // root name, no "." or ".." parts. Every path into content is checked with it.
    static bool IsPlainPath(std::string_view path);
    // Whether `file`, a file under the content folder, stays inside it once symbolic links are
    // followed (a file that is not there yet counts as inside). A link that leads out is refused
    // as a ".." part is.
    static bool StaysInsideRoot(const std::filesystem::path& file);
    // The same for any folder: whether `file` stays inside `folder` once links are followed.
    static bool StaysInside(const std::filesystem::path& file, const std::filesystem::path& folder);

private:
    using Loader = std::function<std::shared_ptr<const void>(const std::filesystem::path&, const std::string&)>;
    static void AddLoader(std::type_index type, std::vector<std::string> extensions, Loader load);
    static bool HasLoader(std::type_index type);
    static std::shared_ptr<const void> LoadErased(const std::type_info& type, std::string_view path, bool required);
    static std::shared_ptr<const void> FindErased(std::type_index type, std::string_view path);
    static std::vector<std::string> ListOf(const std::type_info& type, std::string_view folder);
    static void AddErased(std::type_index type, std::string path, std::shared_ptr<const void> asset);
};

template <class T>
const AssetType& AssetTypeOf() {
    static const AssetType type{typeid(T), [](std::string_view path) -> std::shared_ptr<const void> {
                                    return Resources::Require<T>(path);
                                }};
    return type;
}

}  // namespace engine
