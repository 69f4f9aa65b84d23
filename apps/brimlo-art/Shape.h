#pragma once
// A 2D shape as a signed distance (negative inside, in drawing units) with its bounding box;
// primitives and the ways to combine them. Distances of combined shapes are exact enough for
// anti-aliased edges and outlines a few pixels wide.
#include <glm/glm.hpp>

#include <functional>
#include <initializer_list>
#include <vector>

namespace brimlo::art {

struct Box2 {
    glm::vec2 min{0.0f}, max{0.0f};
    Box2 Grown(float by) const { return {min - by, max + by}; }
    Box2 United(const Box2& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

struct Shape {
    std::function<float(glm::vec2)> distance;
    Box2 bounds;
    float operator()(glm::vec2 p) const { return distance(p); }
};

Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
// A box of the given half size, corners rounded by `round`, turned by `degrees` about its centre.
Shape RoundBox(glm::vec2 centre, glm::vec2 half, float round = 0.0f, float degrees = 0.0f);
// A segment with round ends; a tapered one changes its radius from a to b.
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
Shape Tapered(glm::vec2 a, float ra, glm::vec2 b, float rb);
Shape Polygon(std::vector<glm::vec2> points);
// A stroke along an arc of a circle (degrees counter-clockwise from +x), with round ends.
Shape Arc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float width);
// A stroke through points with round joints.
Shape Polyline(std::vector<glm::vec2> points, float width);
// A smooth stroke through a quadratic curve (sampled into a polyline).
Shape Curve(glm::vec2 a, glm::vec2 control, glm::vec2 b, float width, int segments = 16);
Shape Star(glm::vec2 centre, float outer, float inner, int points, float degrees = 90.0f);
Shape Heart(glm::vec2 centre, float size);

Shape Union(std::initializer_list<Shape> shapes);
Shape Union(const std::vector<Shape>& shapes);
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& cut);
// Grown (positive) or shrunk (negative) by a distance; a negative grow keeps the bounds.
Shape Grow(const Shape& s, float by);
// The band of width `width` centred on the outline.
Shape Outline(const Shape& s, float width);
Shape Moved(const Shape& s, glm::vec2 by);
Shape Turned(const Shape& s, glm::vec2 about, float degrees);
Shape Scaled(const Shape& s, glm::vec2 about, float factor);
Shape Mirrored(const Shape& s, float axisX);  // mirrored about the vertical line x = axisX

}  // namespace brimlo::art
