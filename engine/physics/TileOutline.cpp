/*
 * Traces the border of a cell set in three passes: it collects each cell side facing an empty cell
 * as a directed unit edge, chains the edges end to start into loops, and drops the points inside
 * straight runs. An index from start point to edges drives the chaining, and the used flag puts
 * each edge in one loop only. Cells are sorted first, so the result does not depend on the order
 * of the input.
 */
#include "engine/physics/TileOutline.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

// Packs a point into one integer without collisions. The cast through 32 unsigned bits stops a
// negative y from spreading its sign over the x half: (-1, 2) gives 0xFFFFFFFF00000002.
std::uint64_t Key(glm::ivec2 p) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) | static_cast<std::uint32_t>(p.y);
}

struct Edge {
    glm::ivec2 from, to;
    bool used = false;
};

}  // namespace

std::vector<std::vector<glm::ivec2>> TraceTileOutlines(const std::vector<glm::ivec2>& solidCells) {
    std::unordered_set<std::uint64_t> solid;
    solid.reserve(solidCells.size() * 2);
    for (glm::ivec2 c : solidCells) solid.insert(Key(c));
    auto isSolid = [&](int x, int y) { return solid.count(Key({x, y})) != 0; };

    // Every cell side that faces an empty cell, directed so that the cell lies on its left.
    std::vector<Edge> edges;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> outgoing;
    auto add = [&](glm::ivec2 a, glm::ivec2 b) {
        outgoing[Key(a)].push_back(edges.size());
        edges.push_back({a, b});
    };
    std::vector<glm::ivec2> cells(solidCells);
    std::sort(cells.begin(), cells.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // Relies on the sort to bring duplicates together. A cell listed twice would add its edges
    // twice and yield the same outline again.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (glm::ivec2 c : cells) {
        const int x = c.x, y = c.y;
        if (!isSolid(x, y - 1)) add({x, y}, {x + 1, y});
        if (!isSolid(x + 1, y)) add({x + 1, y}, {x + 1, y + 1});
        if (!isSolid(x, y + 1)) add({x + 1, y + 1}, {x, y + 1});
        if (!isSolid(x - 1, y)) add({x, y + 1}, {x, y});
    }

    std::vector<std::vector<glm::ivec2>> loops;
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        std::vector<glm::ivec2> loop;
        std::size_t current = start;
        while (true) {
            Edge& e = edges[current];
            e.used = true;
            loop.push_back(e.from);
            const glm::ivec2 dir = e.to - e.from;
            // Where two cells meet at a corner only, hug the current cell: left, then straight, right.
            const glm::ivec2 prefer[3] = {{-dir.y, dir.x}, dir, {dir.y, -dir.x}};
            std::size_t next = edges.size();
            const auto& candidates = outgoing[Key(e.to)];
            // Example: cells (0, 0) and (1, 1) share the point (1, 1). Arriving there upwards
            // along the first cell, left is (-1, 0), that cell's own top side, while the second
            // cell's bottom side lies to the right and is left for its own loop.
            for (const glm::ivec2& want : prefer) {
                for (std::size_t idx : candidates)
                    if (!edges[idx].used && edges[idx].to - edges[idx].from == want) {
                        next = idx;
                        break;
                    }
                if (next != edges.size()) break;
            }
            if (next == edges.size()) break;  // back at the start
            current = next;
        }
        // Keep only the corners.
        std::vector<glm::ivec2> corners;
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A loop may start in the middle of a straight run, so the neighbours wrap around.
            // Adding n before subtracting keeps the unsigned index from underflowing at i = 0.
            const glm::ivec2 prev = loop[(i + n - 1) % n], here = loop[i], after = loop[(i + 1) % n];
            const glm::ivec2 d0 = here - prev, d1 = after - here;
            // The cross product is zero when the direction does not change. Two cells side by side
            // give six points, of which the two on their shared side drop out, leaving four
            // corners.
            if (d0.x * d1.y - d0.y * d1.x != 0) corners.push_back(here);
        }
        if (corners.size() >= 3) loops.push_back(std::move(corners));
    }
    return loops;
}

}  // namespace engine
