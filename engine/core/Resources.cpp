/*
 * Finds, reads and caches assets, with all state in the core module's ResourceCache. A load goes
 * from the cache to the path check, the type's loader, the first existing file among its
 * extensions and the link check, and only then reads the file. Two maps must stay in step: assets
 * leads from type and path to the asset, paths from the asset's address back to its path. Each
 * entry also records whether it came from a file, since unloading leaves assets added in code
 * alone.
 */
#include "engine/core/Resources.h"

#include "engine/core/CoreModuleState.h"
#include "engine/core/TextAsset.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace engine {

// Text assets get their loader with the cache itself, so they need no registration by a module.
ResourceCache::ResourceCache() {
    loaders.emplace(std::type_index(typeid(TextAsset)),
                    LoaderEntry{{std::string(TextAsset::kExtensions[0]), std::string(TextAsset::kExtensions[1])},
                                [](const std::filesystem::path& file, const std::string& path)
                                    -> std::shared_ptr<const void> { return TextAsset::LoadResource(file, path); }});
}

namespace {

using Cache = ResourceCache;
using LoaderEntry = ResourceCache::LoaderEntry;
using Cached = ResourceCache::Cached;
using Key = ResourceCache::Key;

Cache& C() { return CoreModuleState::Get().resources; }

void CheckPath(std::string_view path) {
    if (!Resources::IsPlainPath(path))
        throw ContentError(fmt::format("resource path '{}': not a relative path inside the content folder", path));
}

// The address is read from the entry to clear paths, so that must happen before the entry itself
// is erased.
void Forget(const Key& key) {
    Cache& c = C();
    auto it = c.assets.find(key);
    if (it == c.assets.end()) return;
    c.paths.erase(it->second.asset.get());
    c.assets.erase(it);
}

}  // namespace

bool Resources::IsPlainPath(std::string_view path) {
    if (path.empty()) return false;
    const std::filesystem::path p{std::string(path)};
    // is_relative alone is not enough: on Windows "C:a" and "/a" both count as relative, yet they
    // carry a root name or a root directory.
    if (!p.is_relative() || p.has_root_name() || p.has_root_directory()) return false;
    // Refused wherever they stand, so "a/../b" fails even though it would end up inside.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

bool Resources::StaysInsideRoot(const std::filesystem::path& file) { return StaysInside(file, C().root); }

bool Resources::StaysInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    // The weak form resolves links in the part of the path that exists and keeps the rest, so a
    // file not yet written can be checked too.
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    if (ec) return true;  // nothing to follow: the load that comes next says what is wrong
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return true;
    // Compared part by part rather than as text: "/data/content2" begins with the text
    // "/data/content" but is not inside it.
    auto r = root.begin();
    auto f = real.begin();
    for (; r != root.end(); ++r, ++f) {
        if (r->empty() && std::next(r) == root.end()) break;  // a trailing separator
        if (f == real.end() || *r != *f) return false;
    }
    return true;
}

void Resources::SetRoot(std::filesystem::path root) {
    // Cached entries are keyed without the root, so keeping them would return files of the old
    // folder for the same paths.
    UnloadAll();
    C().root = std::move(root);
}

const std::filesystem::path& Resources::Root() { return C().root; }

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions, Loader load) {
    C().loaders.insert_or_assign(type, LoaderEntry{std::move(extensions), std::move(load)});
}

bool Resources::HasLoader(std::type_index type) { return C().loaders.contains(type); }

std::shared_ptr<const void> Resources::FindErased(std::type_index type, std::string_view path) {
    Cache& c = C();
    auto it = c.assets.find(Key(type, std::string(path)));
    return it == c.assets.end() ? nullptr : it->second.asset;
}

// A missing file is not remembered: each call that finds nothing in the cache looks on disk again.
std::shared_ptr<const void> Resources::LoadErased(const std::type_info& type, std::string_view path, bool required) {
    Cache& c = C();
    Key key(type, std::string(path));
    // The cache is asked before the path is checked, so an asset added in code is found even under
    // a path that is not plain.
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second.asset;
    CheckPath(path);
    auto loaderIt = c.loaders.find(type);
    if (loaderIt == c.loaders.end())
        throw ContentError(fmt::format("resource '{}': no loader is registered for {} (the module that owns the "
                                       "type registers it; engine::RegisterEngineComponents registers the engine's)",
                                       path, TypeName(type)));
    const LoaderEntry& loader = loaderIt->second;
    std::filesystem::path file;
    std::error_code ec;
    for (const std::string& extension : loader.extensions) {
        // The extension is appended, not substituted, so the resource "a.b" with ".json" is looked
        // for as "a.b.json".
        std::filesystem::path candidate = c.root / (key.second + extension);
        if (std::filesystem::is_regular_file(candidate, ec)) {
            file = std::move(candidate);
            break;
        }
    }
    if (file.empty()) {
        if (!required) return nullptr;
        const std::string looked = loader.extensions.empty() ? std::string() : loader.extensions.front();
        throw ContentError(fmt::format("{}: no such resource '{}'", (c.root / (key.second + looked)).string(), path));
    }
    if (!StaysInsideRoot(file))
        throw ContentError(fmt::format("{}: resource path '{}': a symbolic link leads outside the content folder",
                                       file.string(), path));
    // The key stays in loading while the loader runs. An asset whose references lead back to
    // itself meets its own key here and gets an error instead of endless recursion.
    if (!c.loading.insert(key).second)
        throw ContentError(fmt::format("{}: the resource '{}' refers to itself", file.string(), path));
    std::shared_ptr<const void> asset;
    try {
        asset = loader.load(file, key.second);
    } catch (...) {
        // Without this a failed load would leave its key behind, and the next try would wrongly
        // report a self-reference.
        c.loading.erase(key);
        throw;
    }
    c.loading.erase(key);
    if (!asset) throw ContentError(fmt::format("{}: could not be loaded", file.string()));
    c.paths[asset.get()] = key.second;
    // The key is moved from here, so this has to come after the last use of key.second.
    c.assets.insert_or_assign(std::move(key), Cached{asset, true});
    return asset;
}

void Resources::AddErased(std::type_index type, std::string path, std::shared_ptr<const void> asset) {
    Key key(type, std::move(path));
    // The old entry has to go first: emplace does not replace an existing key, and the old address
    // would linger in paths.
    Forget(key);
    // Adding null therefore just removes whatever was at the path.
    if (!asset) return;
    Cache& c = C();
    c.paths[asset.get()] = key.second;
    c.assets.emplace(std::move(key), Cached{std::move(asset), false});
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    if (!folder.empty()) CheckPath(folder);
    const std::filesystem::path dir = C().root / std::string(folder);
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not start and the list is empty.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        if (!it->is_regular_file(ec) || p.extension().string() != extension) continue;
        const std::string stem = p.stem().string();
        // "A.json" in folder "Levels" gives "Levels/A"; with an empty folder it gives "A".
        out.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Resources::ListOf(const std::type_info& type, std::string_view folder) {
    auto it = C().loaders.find(type);
    if (it == C().loaders.end())
        throw ContentError(fmt::format("resource folder '{}': no loader is registered for {}", folder, TypeName(type)));
    std::vector<std::string> out;
    for (const std::string& extension : it->second.extensions) {
        std::vector<std::string> some = List(folder, extension);
        out.insert(out.end(), some.begin(), some.end());
    }
    std::sort(out.begin(), out.end());
    // A resource with files in two of the extensions is listed once. unique only drops neighbours,
    // hence the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string Resources::PathOf(const void* asset) {
    auto it = C().paths.find(asset);
    return it == C().paths.end() ? std::string() : it->second;
}

std::size_t Resources::UnloadUnusedAssets() {
    Cache& c = C();
    std::size_t freed = 0;
    // An asset may hold others (a template its sprites): sweep until nothing more lets go.
    for (bool again = true; again;) {
        again = false;
        for (auto it = c.assets.begin(); it != c.assets.end();) {
            // A count of 1 means the cache is the only holder. When a template goes, the sprite it
            // held may drop to 1 after the sweep has passed it, so another pass follows.
            if (it->second.fromFile && it->second.asset.use_count() == 1) {
                c.paths.erase(it->second.asset.get());
                it = c.assets.erase(it);
                ++freed;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return freed;
}

// Assets still in use live on through their holders' pointers, but PathOf no longer knows them and
// the next load makes a new object.
void Resources::UnloadAll() {
    Cache& c = C();
    for (auto it = c.assets.begin(); it != c.assets.end();) {
        if (it->second.fromFile) {
            c.paths.erase(it->second.asset.get());
            it = c.assets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
