/*
 * Cuts a simple polygon into triangles by ear clipping, then greedily joins neighbours while the
 * result stays convex and within the point limit. The outline is first cleaned and turned
 * counter-clockwise, because the convexity, ear and triangle tests all read a positive cross
 * product as a left turn.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. The unit
// square taken counter-clockwise from the origin sums to 2 and gives 1.
float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        // The small negative tolerance lets nearly straight corners pass. A clockwise outline
        // fails here.
        if (Cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Needs a counter-clockwise triangle. Points on its border count as inside, so a vertex
    // touching a candidate ear blocks it.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Drops repeated and collinear points so every corner turns.
void Simplify(std::vector<glm::vec2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const glm::vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // The cross product is twice the area of triangle abc, so a spike that folds straight
            // back is dropped as well as a straight corner.
            if (glm::distance(a, b) < 1e-4f || std::abs(Cross(b - a, c - b)) < 1e-8f) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Removing a point gives its neighbours new corners, so the scan starts over.
                break;
            }
        }
    }
}

std::vector<std::vector<glm::vec2>> EarClip(std::vector<glm::vec2> p) {
    std::vector<std::vector<glm::vec2>> triangles;
    std::size_t guard = 0;
    // Each pass removes one point or leaves the loop, so n points need at most n - 3 passes.
    while (p.size() > 3 && guard++ < 10000) {
        const std::size_t n = p.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon; keep what was clipped
    }
    // The last three points are kept when they still turn counter-clockwise; a flat or reversed
    // remainder is dropped.
    if (p.size() == 3 && SignedArea(p) > 0.0f) triangles.push_back(p);
    return triangles;
}

// Joins two convex pieces sharing an edge when the result stays convex and small enough.
bool TryMerge(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b, std::size_t maxPoints,
              std::vector<glm::vec2>& out) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const glm::vec2 a0 = a[i], a1 = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            const glm::vec2 b0 = b[j], b1 = b[(j + 1) % b.size()];
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions:
            // a0 meets b1 and a1 meets b0.
            if (glm::distance(a0, b1) > 1e-6f || glm::distance(a1, b0) > 1e-6f) continue;
            out.clear();
            // a from a1 around to a0, then b from b1's successor around to b0's predecessor.
            for (std::size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);
            // Starts at 2 because b0 and b1 are already in out as a1 and a0. Two triangles give 3
            // + 1 = 4 points.
            for (std::size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);
            // Corners at the ends of the removed edge may now be straight; dropping them can bring
            // the piece under the limit.
            Simplify(out);
            // The first shared edge decides. On failure out holds the rejected outline, so callers
            // must use it only after true.
            return out.size() <= maxPoints && out.size() >= 3 && IsConvex(out);
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<glm::vec2>> DecomposeConvex(std::vector<glm::vec2> polygon, std::size_t maxPoints) {
    Simplify(polygon);
    if (polygon.size() < 3) return {};
    const float area = SignedArea(polygon);
    if (std::abs(area) < 1e-6f) return {};
    if (area < 0.0f) std::reverse(polygon.begin(), polygon.end());
    if (polygon.size() <= maxPoints && IsConvex(polygon)) return {polygon};

    // The L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) clips to four triangles, which merge into two
    // quads when maxPoints is at least 4.
    std::vector<std::vector<glm::vec2>> pieces = EarClip(polygon);
    bool merged = true;
    while (merged) {
        merged = false;
        std::vector<glm::vec2> joined;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                if (TryMerge(pieces[i], pieces[j], maxPoints, joined)) {
                    pieces[i] = joined;
                    // j is greater than i, so erasing it leaves piece i in place. Each merge
                    // removes one piece, so the outer loop ends.
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    return pieces;
}

}  // namespace engine
