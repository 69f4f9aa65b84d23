/*
 * Loads assets from files below a content root and shares them through one cache keyed by type and
 * resource path. LoadErased answers from the cache or runs the given loader, which may load
 * further assets in turn, and records the result in both maps; unloading clears both again. The
 * cache is unlocked shared state, so calls must not overlap between threads.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

// `paths` is keyed by bare address, so its entry must go together with the asset: a later asset
// could be placed at the same address.
struct Cache {
    std::filesystem::path root = std::filesystem::path(BRIMLO_SOURCE_DIR) / "content";
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>> assets;
    std::unordered_map<const void*, std::string> paths;
    std::set<std::pair<std::type_index, std::string>> loading;  // to catch an asset that needs itself
};

Cache& C() {
    static Cache cache;
    return cache;
}

// Only plain relative paths below the content folder.
void CheckPath(std::string_view path) {
    const std::filesystem::path p{std::string(path)};
    bool ok = !path.empty() && p.is_relative() && !p.has_root_name();
    // Whole path parts are compared, so "a/../b" fails while "a..b" is an ordinary name.
    for (const auto& part : p)
        if (part == ".." || part == ".") ok = false;
    if (!ok) throw ContentError(fmt::format("resource path '{}': not a relative path inside the content folder", path));
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    // Keys are relative paths, so assets cached under the old root would otherwise answer for the
    // new one.
    UnloadAll();
    C().root = std::move(root);
}

const std::filesystem::path& Resources::Root() { return C().root; }

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view extension, Loader load,
                                                  std::string_view path, bool required) {
    Cache& c = C();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second;
    CheckPath(path);
    const std::filesystem::path file = c.root / (std::string(path) + std::string(extension));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (required) throw ContentError(fmt::format("{}: no such resource '{}'", file.string(), path));
        // The miss isn't remembered; the next request looks at the disk again.
        return nullptr;
    }
    // The key is present while its loader runs, so meeting it again means a cycle, direct or
    // through others, that would recurse without end.
    if (!c.loading.insert(key).second)
        throw ContentError(fmt::format("{}: the resource '{}' refers to itself", file.string(), path));
    std::shared_ptr<const void> asset;
    try {
        asset = load(file, key.second);
    } catch (...) {
        // Without this, a retry after a failed load would be reported as a cycle.
        c.loading.erase(key);
        throw;
    }
    c.loading.erase(key);
    if (!asset) throw ContentError(fmt::format("{}: could not be loaded", file.string()));
    // Must precede the next line, which moves the key away.
    c.paths[asset.get()] = key.second;
    c.assets.emplace(std::move(key), asset);
    return asset;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    if (!folder.empty()) CheckPath(folder);
    const std::filesystem::path dir = C().root / std::string(folder);
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        if (!it->is_regular_file(ec) || p.extension().string() != extension) continue;
        const std::string stem = p.stem().string();
        out.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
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
            // A count of 1 means only the cache holds the asset. A sprite held by an unused
            // template is at 2 until the template goes, and may then need another sweep.
            if (it->second.use_count() == 1) {
                c.paths.erase(it->second.get());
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

// Assets held elsewhere live on, but PathOf returns an empty string for them.
void Resources::UnloadAll() {
    C().assets.clear();
    C().paths.clear();
}

}  // namespace engine
