#pragma once
// The 2D physics settings and queries the game uses: ray casts, gravity, the layer collision matrix.
//
// Queries see colliders as of the last step (or the last SyncTransforms): colliders added since
// are placed where their Transform is, but a collider moved by its Transform since the last step
// is still found where the step left it.
//
// A ray that starts inside a filled shape (box, circle, polygon, the cells of a tile map) does not
// report that shape; a ray that starts inside a loop of edges (EdgeCollider2D) reports the edge it
// leaves through. Triggers are hit unless queriesHitTriggers is off.
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

#include <glm/glm.hpp>

#include <limits>

namespace engine {

class Physics2D {
public:
    // Closest hit of a ray from origin along direction (normalised here) within distance, against
    // colliders on the layers of layerMask.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                LayerMask layerMask = LayerMask::Everything());

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static glm::vec2 gravity();
    static void SetGravity(glm::vec2 gravity);

    // The layer collision matrix; every pair of layers collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static LayerMask GetLayerCollisionMask(int layer);

    // Pushes every moved Transform to its body now instead of before the next step.
    static void SyncTransforms();
    // Runs one step of the given length outside the player loop (tools and benchmarks).
    static void Simulate(float seconds);
};

}  // namespace engine
