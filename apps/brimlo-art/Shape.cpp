/*
 * Builds distance functions as closures, each with a box worked out once at construction.
 * Combining functions copy their operands into the new closure, so a finished shape owns its
 * parts, and evaluating it runs down through them to the primitives. Moves, turns and scalings
 * apply the inverse to the queried point and the forward change to the box. Curve and Star
 * generate points for Polyline and Polygon.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace brimlo::art {
namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

glm::vec2 Rotate(glm::vec2 p, float degrees) {
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // A segment of no length is measured as the point a, avoiding a division by zero.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

Box2 BoundsOf(const std::vector<glm::vec2>& points) {
    // Needs at least one point, a condition that Polygon and Polyline pass on to their callers.
    Box2 b{points.front(), points.front()};
    for (glm::vec2 p : points) b = b.United({p, p});
    return b;
}

// Boxes the four turned corners, so the result can be looser than the turned shape: a 2 by 2 box
// at 45 degrees becomes about 2.83 wide.
Box2 TurnedBounds(const Box2& b, glm::vec2 about, float degrees) {
    const glm::vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
    Box2 out{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (glm::vec2 c : corners) {
        const glm::vec2 q = about + Rotate(c - about, degrees);
        out.min = glm::min(out.min, q);
        out.max = glm::max(out.max, q);
    }
    return out;
}

}  // namespace

Shape Circle(glm::vec2 c, float r) {
    return {[c, r](glm::vec2 p) { return glm::length(p - c) - r; }, {c - r, c + r}};
}

Shape Ellipse(glm::vec2 c, glm::vec2 radii) {
    // The distance of the unit circle in scaled space, corrected by the local stretch: close to
    // the true distance near the edge, which is all anti-aliasing and outlines need.
    return {[c, radii](glm::vec2 p) {
                const glm::vec2 q = (p - c) / radii;
                const float k0 = glm::length(q);
                const float k1 = glm::length(q / radii);
                // At the centre the quotient below would be 0 / 0; the depth there is the smaller
                // radius.
                if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1.0f) / k1;
            },
            {c - radii, c + radii}};
}

Shape RoundBox(glm::vec2 c, glm::vec2 half, float round, float degrees) {
    round = std::min(round, std::min(half.x, half.y));
    Box2 bounds = TurnedBounds({c - half, c + half}, c, degrees);
    return {[=](glm::vec2 p) {
                // Turning the point back and taking absolute values folds the four corners into
                // one. With half (5, 3) and round 1, an offset of (7, 0) gives q = (3, -2), and
                // the next line returns 3 + 0 - 1 = 2.
                const glm::vec2 q = glm::abs(Rotate(p - c, -degrees)) - half + round;
                return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
            },
            bounds};
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float r) {
    return {[=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; }, Box2{glm::min(a, b), glm::max(a, b)}.Grown(r)};
}

Shape Tapered(glm::vec2 a, float ra, glm::vec2 b, float rb) {
    // The hull of two circles: the exact distance of an uneven capsule.
    const glm::vec2 ba = b - a;
    const float h = glm::dot(ba, ba);
    // When one circle holds the other, the hull is just the larger circle. Leaving here also keeps
    // h and h - d * d above zero for the code below.
    if (std::sqrt(h) <= std::abs(ra - rb)) return ra > rb ? Circle(a, ra) : Circle(b, rb);
    const Box2 bounds{glm::min(a - ra, b - rb), glm::max(a + ra, b + rb)};
    return {[=](glm::vec2 p) {
                p -= a;
                // A frame in units of the axis length, with y along the axis, 0 at a and 1 at b,
                // and x across it. The abs then folds the two flanks together.
                glm::vec2 q = glm::vec2(glm::dot(p, glm::vec2(ba.y, -ba.x)), glm::dot(p, ba)) / h;
                q.x = std::abs(q.x);
                const float d = ra - rb;
                const glm::vec2 c(std::sqrt(h - d * d), d);
                // k tells which part is nearest: below 0 the circle at a, above c.x the circle at
                // b, otherwise the straight flank. With both radii 2, a = (0, 0), b = (0, 10) and
                // p = (5, 5), k is 5 of 10 and the flank gives 5 - 2 = 3.
                const float k = c.x * q.y - c.y * q.x;
                const float m = glm::dot(c, q);
                const float n = glm::dot(q, q);
                if (k < 0.0f) return std::sqrt(h * n) - ra;
                if (k > c.x) return std::sqrt(h * (n + 1.0f - 2.0f * q.y)) - rb;
                return m - ra;
            },
            bounds};
}

Shape Polygon(std::vector<glm::vec2> v) {
    const Box2 bounds = BoundsOf(v);
    return {[v = std::move(v)](glm::vec2 p) {
                float d = glm::dot(p - v[0], p - v[0]);
                float s = 1.0f;
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    const glm::vec2 e = v[j] - v[i], w = p - v[i];
                    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                    d = std::min(d, glm::dot(b, b));
                    // The sign flips at an edge that crosses the level of p on one side of it, so
                    // an odd count means inside, whichever way the outline winds.
                    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            bounds};
}

Shape Arc(glm::vec2 c, float r, float from, float to, float width) {
    if (to < from) std::swap(from, to);
    const float half = width * 0.5f;
    const glm::vec2 ea = c + r * glm::vec2(std::cos(from * kDeg), std::sin(from * kDeg));
    const glm::vec2 eb = c + r * glm::vec2(std::cos(to * kDeg), std::sin(to * kDeg));
    return {[=](glm::vec2 p) {
                const glm::vec2 q = p - c;
                // atan2 gives -180 to 180; the loops shift it into the turn that starts at from.
                // For an arc from 170 to 190, a point at -175 becomes 185 and falls within the
                // sweep.
                float angle = std::atan2(q.y, q.x) / kDeg;
                while (angle < from) angle += 360.0f;
                while (angle > from + 360.0f) angle -= 360.0f;
                if (angle <= to) return std::abs(glm::length(q) - r) - half;
                return std::min(glm::length(p - ea), glm::length(p - eb)) - half;
            },
            {c - r - half, c + r + half}};
}

Shape Polyline(std::vector<glm::vec2> points, float width) {
    const Box2 bounds = BoundsOf(points).Grown(width * 0.5f);
    const float half = width * 0.5f;
    return {[points = std::move(points), half](glm::vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
                // One point has no segments, so it becomes a dot as wide as the stroke.
                if (points.size() == 1) d = glm::length(p - points[0]);
                return d - half;
            },
            bounds};
}

Shape Curve(glm::vec2 a, glm::vec2 control, glm::vec2 b, float width, int segments) {
    std::vector<glm::vec2> points;
    for (int i = 0; i <= segments; ++i) {
        // segments must be at least 1, or this divides by zero. Halfway, at t = 0.5, the point is
        // half control and a quarter of each end.
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
    return Polyline(std::move(points), width);
}

Shape Star(glm::vec2 c, float outer, float inner, int n, float degrees) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 2 * n; ++i) {
        // Corners alternate between the two radii every 180 / n degrees, 36 for n = 5, starting
        // with an outer one at degrees.
        const float a = (degrees + 180.0f * static_cast<float>(i) / static_cast<float>(n)) * kDeg;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(points));
}

Shape Heart(glm::vec2 c, float size) {
    const float r = size * 0.3f;
    const Shape lobes = Union({Circle(c + glm::vec2(-r * 0.95f, r * 0.45f), r), Circle(c + glm::vec2(r * 0.95f, r * 0.45f), r)});
    const Shape point = Polygon({c + glm::vec2(-r * 1.85f, r * 0.2f), c + glm::vec2(0.0f, -size * 0.55f),
                                 c + glm::vec2(r * 1.85f, r * 0.2f), c + glm::vec2(0.0f, r * 0.8f)});
    return SmoothUnion(lobes, point, r * 0.25f);
}

Shape Union(std::initializer_list<Shape> shapes) { return Union(std::vector<Shape>(shapes)); }

Shape Union(const std::vector<Shape>& shapes) {
    Box2 bounds = shapes.front().bounds;
    for (const Shape& s : shapes) bounds = bounds.United(s.bounds);
    return {[shapes](glm::vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (const Shape& s : shapes) d = std::min(d, s(p));
                return d;
            },
            bounds};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    return {[=](glm::vec2 p) {
                const float da = a(p), db = b(p);
                // k must be above zero and sets the reach of the blend: where the distances differ
                // by k or more this is the plain minimum, and where they are equal the result is k
                // / 4 lower.
                const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return db + (da - db) * h - k * h * (1.0f - h);
            },
            a.bounds.United(b.bounds)};
}

Shape Intersect(const Shape& a, const Shape& b) {
    Box2 bounds{glm::max(a.bounds.min, b.bounds.min), glm::min(a.bounds.max, b.bounds.max)};
    // Boxes that do not meet would leave max below min; this gives them zero size instead of a
    // negative one.
    bounds.max = glm::max(bounds.max, bounds.min);
    return {[=](glm::vec2 p) { return std::max(a(p), b(p)); }, bounds};
}

Shape Subtract(const Shape& a, const Shape& cut) {
    return {[=](glm::vec2 p) { return std::max(a(p), -cut(p)); }, a.bounds};
}

Shape Grow(const Shape& s, float by) {
    return {[=](glm::vec2 p) { return s(p) - by; }, by > 0.0f ? s.bounds.Grown(by) : s.bounds};
}

Shape Outline(const Shape& s, float width) {
    return {[=](glm::vec2 p) { return std::abs(s(p)) - width * 0.5f; }, s.bounds.Grown(width * 0.5f)};
}

Shape Moved(const Shape& s, glm::vec2 by) {
    return {[=](glm::vec2 p) { return s(p - by); }, {s.bounds.min + by, s.bounds.max + by}};
}

Shape Turned(const Shape& s, glm::vec2 about, float degrees) {
    return {[=](glm::vec2 p) { return s(about + Rotate(p - about, -degrees)); }, TurnedBounds(s.bounds, about, degrees)};
}

Shape Scaled(const Shape& s, glm::vec2 about, float f) {
    // Multiplying by f brings the distance back to drawing units: a unit circle doubled about its
    // centre, asked at 4 from there, gives (2 - 1) * 2 = 2. f must be positive, as a negative one
    // would swap inside and outside.
    return {[=](glm::vec2 p) { return s(about + (p - about) / f) * f; },
            {about + (s.bounds.min - about) * f, about + (s.bounds.max - about) * f}};
}

Shape Mirrored(const Shape& s, float axis) {
    // A reflection undoes itself, so point and box use the same formula, but the box's left and
    // right trade places: 1 to 3 about 5 becomes 7 to 9.
    return {[=](glm::vec2 p) { return s({2 * axis - p.x, p.y}); },
            {{2 * axis - s.bounds.max.x, s.bounds.min.y}, {2 * axis - s.bounds.min.x, s.bounds.max.y}}};
}

}  // namespace brimlo::art
