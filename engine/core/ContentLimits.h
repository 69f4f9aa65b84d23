#pragma once
// The bounds every content file and every authored number must keep, in one place. The loader
// refuses a value outside them with a content error naming the file, the object and the field
// (handled as any broken level or layout is), so nothing the physics, the tweens or the camera
// cannot take reaches them. Tools that write levels check against the same numbers.
//
// Shipped content stays well inside every bound: levels place objects within about 15 units of
// their root, layouts within about 2000 pixels; every scale is 1 or -1 per axis; the largest
// authored number is 2300 (a particle speed); the shortest duration 0.3 s; the largest file
// about 140 KB with about 3000 objects.
#include <cstddef>
#include <string_view>

namespace engine::limits {

// ---- files ------------------------------------------------------------------------------------
// A content file larger than this is refused before it is read.
inline constexpr std::size_t kMaxFileBytes = 8u << 20;  // 8 MiB
// JSON objects ("{ ... }") in one content file.
inline constexpr std::size_t kMaxObjects = 200'000;

// ---- transforms (an object's "position", "rotation", "scale") --------------------------------
// |x|, |y|, |z| of a position, in world units (levels) or pixels (layouts); also of an object's
// place relative to its template's root.
inline constexpr float kMaxCoordinate = 10'000.0f;
// |rotation| in degrees.
inline constexpr float kMaxAngle = 3600.0f;
// |scale| of each axis of one object, and of the scale it has relative to its template's root
// (the product along the path): never zero, a mirror (negative) is fine.
inline constexpr float kMinScale = 0.01f;
inline constexpr float kMaxScale = 100.0f;

// ---- authored fields ---------------------------------------------------------------------------
// |value| of any authored number or vector component that has no tighter bound of its own.
inline constexpr float kMaxNumber = 1.0e6f;
// A duration that drives a tween, a wait or a move, in seconds.
inline constexpr float kMinDuration = 0.01f;
inline constexpr float kMaxDuration = 3600.0f;
// A length that builds a body, a shape or a ray (a size, a radius, a reach), in world units.
inline constexpr float kMinLength = 0.01f;
inline constexpr float kMaxLength = kMaxCoordinate;

// Particles one effect may hold alive, and emit in one burst.
inline constexpr float kMaxParticles = 10'000.0f;

// ---- the physics world -------------------------------------------------------------------------
// Where a body may be at run time, |x| and |y|; a body or a ray beyond it is refused (with an
// error line) instead of handed to the physics.
inline constexpr float kMaxWorldCoordinate = 100'000.0f;

// Throws a ContentError "field '<field>': <value> is not in <lo>..<hi>" unless lo <= value <= hi
// (a value that is not a number never is). For the checks of a component's VisitFields.
void RequireRange(std::string_view field, float value, float lo, float hi);
// The same with the bound of a duration, a length, or any other number.
void RequireDuration(std::string_view field, float seconds);
void RequireLength(std::string_view field, float length);

}  // namespace engine::limits
