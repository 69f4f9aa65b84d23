/*
 * Builds template paths from numbers, counts the templates and wraps stored indices into that
 * count.
 */
#include "game/gameplay/editing/LevelTemplates.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace game {

std::string LevelTemplates::PathOf(int number) { return PREFIX + std::to_string(number); }

int LevelTemplates::Count() {
    const std::vector<std::string> files = engine::Resources::List(FOLDER, ".json");
    auto exists = [&](const std::string& path) {
        // The binary search relies on the list being sorted; a path not found there is still
        // looked up as a loaded template.
        return std::binary_search(files.begin(), files.end(), path) ||
               engine::Resources::Find<engine::ObjectTemplate>(path) != nullptr;
    };
    // Probes upward from 1, so templates 1, 2 and 4 count as 2.
    int count = 0;
    while (count < std::numeric_limits<int>::max() && exists(PathOf(count + 1))) ++count;
    return count;
}

int LevelTemplates::Wrap(std::int64_t index, int count) {
    if (count <= 0) {
        return static_cast<int>(std::clamp<std::int64_t>(index, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    // In C++ the remainder keeps the sign of the index, hence the added count: with 5 templates,
    // -1 becomes 4 and 5 becomes 0.
    const std::int64_t wrapped = ((index % count) + count) % count;
    return static_cast<int>(wrapped);
}

}  // namespace game
