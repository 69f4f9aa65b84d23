#pragma once
// The reusable map manager: keeps the maps in play order and creates a copy of the current one,
// its objects placed under a holder object. One per process; it survives scene loads.
#include "engine/core/Object.h"
#include "sdk/manager/GameSingleton.h"
#include "sdk/maps/Map.h"
#include "sdk/maps/MapItem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace sdk {

class AbstractMapManager : public GameSingleton<AbstractMapManager> {
public:
    using MapAsset = Map<MapItem>;

    // Abstract: a game derives its own manager.
    ~AbstractMapManager() override = 0;

    // The index of the current level, from 0.
    int Level() const { return _level; }
    // The copy made for the current level; none before the manager started or when there was no
    // map to copy.
    const std::shared_ptr<MapAsset>& ActiveMap() const { return activeMap_; }
    // For the reusable layer: moves on one level; it does not create a new copy.
    void LoadNextLevel() { _level += 1; }
    // The map of the current level: the test map when set, else the ordered maps from the first
    // again after the last (index _level mod their number); none when there is neither.
    std::shared_ptr<const MapAsset> CurrentMap() const;

    // Registers the loader of map assets (".json" files read by Map<MapItem>::FromJson).
    static void RegisterAssets();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // Before the first frame: level 0 and its copy.
    void Start() override;
    // A copy of CurrentMap() whose objects are created under the holder (at the scene root
    // without one); a ContentError when there is no map to copy.
    std::shared_ptr<MapAsset> CreateMap();

    // Authored: the maps in play order (content names them by resource path) and the map used
    // instead of them when set; the parent of the map's objects.
    std::vector<std::shared_ptr<const MapAsset>> _allMaps;
    std::shared_ptr<const MapAsset> _testMap;
    engine::Ref<engine::GameObject> _mapHolder;
    int _level = 0;

private:
    std::vector<std::string> allMapPaths_;
    std::shared_ptr<MapAsset> activeMap_;
};

}  // namespace sdk
