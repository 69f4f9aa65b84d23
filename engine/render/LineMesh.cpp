/*
 * Turns a polyline into separate quads, one per segment, or several where a repeating texture has
 * to be cut. A first pass measures the whole line, because width and colour depend on the share of
 * the total length walked so far. A second pass walks the segments and emits their pieces. Fewer
 * than two points, or points that all coincide, give a mesh without vertices.
 */
#include "engine/render/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

LineMesh BuildLineMesh(std::span<const glm::vec2> points, const LineStyle& style) {
    LineMesh mesh;
    if (points.size() < 2) return mesh;
    for (std::size_t i = 1; i < points.size(); ++i) mesh.length += glm::length(points[i] - points[i - 1]);
    // Also keeps the divisions by the total below from dividing by zero.
    if (mesh.length <= 0.0f) return mesh;

    const float total = mesh.length;
    const bool repeat = style.repeatsPerUnit > 0.0f;
    // Room for one piece per segment plus one per repeat begun: a single segment of length 2.5 at
    // one repeat per unit reserves 1 + 3 = 4 pieces and uses 3.
    const std::size_t pieces = (points.size() - 1) + (repeat ? static_cast<std::size_t>(total * style.repeatsPerUnit) + 1 : 0);
    mesh.vertices.reserve(pieces * 4);
    mesh.indices.reserve(pieces * 6);
    auto addPiece = [&](glm::vec2 a, glm::vec2 b, glm::vec2 normal, float da, float db, float u0, float u1) {
        const float ta = da / total, tb = db / total;
        // Half the width, as each side is offset from the centre line: halfway along a line going
        // from 0.2 to 0.4 this is 0.15.
        const float wa = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * ta);
        const float wb = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * tb);
        const Color ca = Lerp(style.startColor, style.endColor, ta);
        const Color cb = Lerp(style.startColor, style.endColor, tb);
        const auto base = static_cast<std::int32_t>(mesh.vertices.size());
        mesh.vertices.push_back({a + normal * wa, ca, {u0, 0.0f}});
        mesh.vertices.push_back({b + normal * wb, cb, {u1, 0.0f}});
        mesh.vertices.push_back({b - normal * wb, cb, {u1, 1.0f}});
        mesh.vertices.push_back({a - normal * wa, ca, {u0, 1.0f}});
        for (std::int32_t k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + k);
    };

    float walked = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 p0 = points[i - 1], p1 = points[i];
        const float len = glm::length(p1 - p0);
        // A repeated point has no direction, and dividing by its zero length would spoil the
        // normal.
        if (len <= 0.0f) continue;
        const glm::vec2 dir = (p1 - p0) / len;
        // The direction turned a quarter to the left, so the side with v = 0 is the left one when
        // y points up.
        const glm::vec2 normal{-dir.y, dir.x};
        if (!repeat) {
            addPiece(p0, p1, normal, walked, walked + len, walked / total, (walked + len) / total);
        } else {
            // Cut at every whole repeat so u stays inside 0..1 on each piece.
            float d = walked;
            const float end = walked + len;
            // The small margin stops rounding from leaving a sliver at the segment's end.
            while (d < end - 1e-6f) {
                const float u = d * style.repeatsPerUnit;
                // At 2 repeats per unit, a segment from 0.75 to 1.75 is cut at 1.0 and 1.5, with u
                // running 0.5..1, 0..1 and 0..0.5. The 1e-4 treats a u just short of a whole
                // number as having reached it, which avoids a tiny extra piece.
                const float next = std::min(end, (std::floor(u + 1e-4f) + 1.0f) / style.repeatsPerUnit);
                const float u0 = u - std::floor(u + 1e-4f);
                const float u1 = std::min(1.0f, u0 + (next - d) * style.repeatsPerUnit);
                addPiece(p0 + dir * (d - walked), p0 + dir * (next - walked), normal, d, next, std::max(0.0f, u0), u1);
                d = next;
            }
        }
        walked += len;
    }
    return mesh;
}

}  // namespace engine
