#pragma once
// Authored content loaded by resource path ("Levels/LevelController1") from the content folder,
// cached and shared: a second Load of the same path returns the same object.
//
// Any type T can be loaded when it declares where its files are and how to read one:
//     static constexpr std::string_view kResourceExtension = ".json";
//     static std::shared_ptr<const T> LoadResource(const std::filesystem::path& file, const std::string& path);
// LoadResource throws ContentError (naming the file) for a bad file.
#include "engine/content/AssetType.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    // The content folder; BRIMLO_SOURCE_DIR "/content" until set. Setting it empties the cache.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The asset at path, or null when there is no such file; ContentError when the file is bad
    // or the path is not a plain relative path.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(
            LoadErased(typeid(T), T::kResourceExtension, &LoadTyped<T>, path, false));
    }
    // As Load, but a missing file is a ContentError too.
    template <class T>
    static std::shared_ptr<const T> Require(std::string_view path) {
        return std::static_pointer_cast<const T>(
            LoadErased(typeid(T), T::kResourceExtension, &LoadTyped<T>, path, true));
    }
    // Every asset of type T directly inside a folder, ordered by file name.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (const std::string& path : List(folder, T::kResourceExtension)) out.push_back(Require<T>(path));
        return out;
    }
    // Resource paths of the files of one extension directly inside a folder, ordered by name.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    // The resource path a loaded asset came from; empty when it did not come from Resources.
    static std::string PathOf(const void* asset);
    static void UnloadAll();
    // Drops the cached assets nothing else holds (a low-memory notice); returns how many.
    static std::size_t UnloadUnusedAssets();

private:
    using Loader = std::shared_ptr<const void> (*)(const std::filesystem::path& file, const std::string& path);
    template <class T>
    static std::shared_ptr<const void> LoadTyped(const std::filesystem::path& file, const std::string& path) {
        return T::LoadResource(file, path);
    }
    static std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view extension, Loader load,
                                                  std::string_view path, bool required);
};

template <class T>
const AssetType& AssetTypeOf() {
    static const AssetType type{typeid(T), [](std::string_view path) -> std::shared_ptr<const void> {
                                    return Resources::Require<T>(path);
                                }};
    return type;
}

}  // namespace engine
