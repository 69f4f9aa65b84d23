/*
 * Loads the authored maps, picks the one for the current level and creates its objects in the
 * scene. Start runs these steps in order, since CurrentMap reads the list that the loading fills.
 */
#include "sdk/maps/AbstractMapManager.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <glm/gtc/quaternion.hpp>

namespace sdk {

// Even a pure virtual destructor needs a body, because derived destructors call it.
AbstractMapManager::~AbstractMapManager() = default;

void AbstractMapManager::RegisterAssets() {
    engine::Resources::RegisterLoader<MapAsset>({".json"}, &MapAsset::LoadResource);
}

void AbstractMapManager::VisitFields(engine::FieldVisitor& v) {
    // The ordered maps travel as resource paths; they are loaded when the manager starts.
    v.Field("_allMaps", allMapPaths_);
    v.Field("_testMap", _testMap);
    v.Field("_mapHolder", _mapHolder);
}

std::shared_ptr<const AbstractMapManager::MapAsset> AbstractMapManager::CurrentMap() const {
    if (_testMap) return _testMap;
    if (_allMaps.empty()) return nullptr;
    const auto n = static_cast<long long>(_allMaps.size());
    // Wraps in both directions: with 3 maps, level 4 gives 1, and level -1 gives -1, then 2 after
    // adding n.
    const long long index = ((static_cast<long long>(_level) % n) + n) % n;
    return _allMaps[static_cast<std::size_t>(index)];
}

void AbstractMapManager::Start() {
    for (const std::string& path : allMapPaths_) _allMaps.push_back(engine::Resources::Require<MapAsset>(path));
    _level = 0;
    activeMap_ = CreateMap();
}

std::shared_ptr<AbstractMapManager::MapAsset> AbstractMapManager::CreateMap() {
    const std::shared_ptr<const MapAsset> source = CurrentMap();
    if (!source) throw engine::ContentError("AbstractMapManager: there is no map to create (no _testMap and no _allMaps)");
    // The source asset is const and shared, so changes to the active map go to this copy; the
    // templates its items point to remain shared.
    auto copy = std::make_shared<MapAsset>(*source);
    engine::GameObject* holder = _mapHolder.Get();
    for (const MapItem& item : copy->mapItems) {
        // An item without a template creates nothing but stays in the copied list.
        if (!item.prefab) continue;
        engine::Instantiate(item.prefab, item.position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                            holder ? &holder->transform() : nullptr);
    }
    return copy;
}

}  // namespace sdk
