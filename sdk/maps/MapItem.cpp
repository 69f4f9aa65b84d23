/*
 * Reads one map item from JSON, resolving its template at once so that a bad path fails during
 * loading.
 */
#include "sdk/maps/MapItem.h"

#include "engine/content/ContentJson.h"
#include "engine/core/Resources.h"

namespace sdk {

MapItem MapItem::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"prefab", "position"});
    MapItem item;
    // Kept as a node so that a failed template load is reported against this entry.
    const engine::ContentJson prefab = json["prefab"];
    const std::string path = prefab.String();
    try {
        item.prefab = engine::Resources::Require<engine::ObjectTemplate>(path);
    } catch (const engine::ContentError& e) {
        prefab.Fail(e.what());
    }
    if (auto position = json.Optional("position")) item.position = position->Vec(2, 3);
    return item;
}

}  // namespace sdk
