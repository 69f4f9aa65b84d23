#pragma once
// The one Box2D world behind the physics components: bodies, Transform sync, the step and its events.
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/TriggerTracker.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One Box2D body and what it follows: a Rigidbody2D, or a collider that has no body of its own.
struct PhysicsBody {
    b2Body* body = nullptr;
    GameObject* object = nullptr;       // whose Transform gives the pose
    Rigidbody2D* rigidbody = nullptr;   // null for a collider's own static body
    std::vector<Collider2D*> colliders;
    std::uint64_t version = 0;          // Transform version last pushed or written back
    b2Vec2 position{0.0f, 0.0f};        // pose last pushed or written back
    float angle = 0.0f;                 // radians
    bool driven = false;                // moving by velocity toward a Transform set from outside
    // The path of the running step: its start and every pose it had at a contact.
    b2Transform start;
    std::vector<b2Transform> path;
};

struct PhysicsSettings {
    glm::vec2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    std::array<std::uint32_t, 32> collisionMasks;
    PhysicsSettings() { collisionMasks.fill(0xFFFFFFFFu); }
};

// Its parts live in files named after their job: PhysicsWorld.cpp (lifetime, bodies, the step),
// PhysicsWorldShapes.cpp, PhysicsWorldSync.cpp, PhysicsWorldEvents.cpp, PhysicsWorldQueries.cpp.
class PhysicsWorld {
public:
    // Created on first use; destroyed by ResetEngine.
    static PhysicsWorld& Get();
    static PhysicsWorld* IfExists();
    static PhysicsSettings& Settings();

    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);
    void Add(Collider2D& collider);
    // reportExits: tell the trigger pairs it leaves (not during a reset, where no callback may run).
    void Remove(Collider2D& collider, bool reportExits);
    void MarkDirty(Collider2D& collider);

    // Builds colliders that joined or changed since the last step.
    void SyncStructure();
    // SyncStructure, then pushes moved Transforms to their bodies.
    void SyncTransforms(float stepSeconds);
    void Step(float seconds);

    RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask);
    void RefilterAll();
    void GravityChanged();

    bool LayersCollide(int layerA, int layerB) const;
    b2World& world() { return world_; }
    const std::vector<std::unique_ptr<PhysicsBody>>& bodies() const { return bodies_; }

    ~PhysicsWorld();

private:
    friend class ContactEvents;
    PhysicsWorld();
    static void EnsureRegistered();

    bool QueriesHitTriggers() const;
    PhysicsBody* CreateBody(GameObject& object, Rigidbody2D* rigidbody);
    void DestroyBody(PhysicsBody* body);

    // Shapes
    Rigidbody2D* FindRigidbody(Collider2D& collider) const;
    PhysicsBody& JoinBody(Collider2D& collider);
    void Build(Collider2D& collider);
    void Detach(Collider2D& collider);

    // Transform sync
    void RemoveDestroyedColliders();
    void PushTransform(PhysicsBody& body, float stepSeconds, std::vector<Collider2D*>& rebuild);
    void QueueReshaped(const PhysicsBody& body, bool bodyChanged, std::uint64_t bodyVersion,
                       std::vector<Collider2D*>& rebuild) const;
    void WriteBack();

    // Events
    void Dispatch();
    void Deliver(const PhysicsEvent& event);

    b2World world_;
    std::unique_ptr<class ContactEvents> contacts_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> dirty_;
    TriggerTracker triggers_;
    std::vector<PhysicsEvent> events_;
    bool inStep_ = false;       // inside b2World::Step: contacts are being recorded
    bool busy_ = false;         // inside Step: events wait until it ends
    bool dispatching_ = false;
};

}  // namespace engine
