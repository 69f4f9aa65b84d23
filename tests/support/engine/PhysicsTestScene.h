/*
 * Sets up small physics scenes in code and captures what the engine reports about them. The
 * builders return a placed object with its collider attached, and a test adds one of the two
 * components here to watch contacts or to steer the body. The recorder turns each enter or exit
 * message into an entry and then calls the matching hook, if there is one. The bouncing component
 * instead answers a contact by setting a new velocity on its own object's Rigidbody2D, which must
 * be present.
 */
#pragma once
// Builders and a callback recorder shared by the physics tests.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace brimlo::test {

// Remembers every physics message its object receives, in order.
class PhysicsRecorder : public engine::Component {
public:
    struct Entry {
        std::string kind;  // "collision-enter", "collision-exit", "trigger-enter", "trigger-exit"
        std::string other;
        glm::vec2 normal{0.0f};
        glm::vec2 point{0.0f};
        glm::vec2 relativeVelocity{0.0f};
        engine::Rigidbody2D* otherRigidbody = nullptr;
        int contactCount = 0;
    };
    std::vector<Entry> entries;
    std::function<void(const engine::Collision2D&)> onCollision;
    std::function<void(engine::Collider2D&)> onTriggerEnter;
    std::function<void(engine::Collider2D&)> onTriggerExit;

    // Counts exact matches, each comparison adding 0 or 1. After trigger-enter, trigger-exit,
    // trigger-enter, asking for "trigger-enter" gives 2, and a misspelt kind gives 0.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : entries) n += e.kind == kind;
        return n;
    }

protected:
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Entry e{"collision-enter", c.gameObject()->name()};
        e.contactCount = c.contactCount();
        // Only the first contact is copied. With no contacts, normal and point stay zero, so check
        // contactCount before reading them.
        if (c.contactCount() > 0) {
            e.normal = c.GetContact(0).normal;
            e.point = c.GetContact(0).point;
        }
        e.relativeVelocity = c.relativeVelocity();
        e.otherRigidbody = c.rigidbody();
        entries.push_back(e);
        // Runs after the entry is stored, so a hook that looks at entries already finds this
        // collision there.
        if (onCollision) onCollision(c);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        // Exit entries carry only the kind and the name; the other fields keep their defaults.
        entries.push_back({"collision-exit", c.gameObject()->name()});
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        entries.push_back({"trigger-enter", other.gameObject().name()});
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        entries.push_back({"trigger-exit", other.gameObject().name()});
        if (onTriggerExit) onTriggerExit(other);
    }
};

// Keeps a body at constant speed and mirrors its flight off every solid contact, as the game's
// paper roll does.
class MirrorBounce : public engine::Component {
public:
    float speed = 50.0f;
    int bounces = 0;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        const glm::vec2 w = -c.relativeVelocity();
        const glm::vec2 n = c.GetContact(0).normal;
        // Reflects w about the contact plane; flipping the sign of n gives the same result. With w
        // = (3, -4) and n = (0, 1) the dot product is -4, so r = (3, 4), which at speed 50 becomes
        // (30, 40).
        glm::vec2 r = w - 2.0f * glm::dot(w, n) * n;
        const float len = glm::length(r);
        // A near-zero vector has no usable direction, so the body is stopped instead of dividing
        // by almost zero; the bounce is still counted.
        r = len > 1e-5f ? r / len : glm::vec2(0.0f);
        gameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity(r * speed);
        ++bounces;
    }
};

inline engine::GameObject* MakeBox(const std::string& name, glm::vec2 center, glm::vec2 size, float angleDeg = 0.0f,
                                   bool trigger = false) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition({center, 0.0f});
    go->transform().SetAngle(angleDeg);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

// The thrown roll: a bullet circle that keeps the velocity it is given.
inline engine::GameObject* MakeRoll(const std::string& name, glm::vec2 at, glm::vec2 velocity, float radius = 0.2f) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition({at, 0.0f});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    // At 50 units per second a roll covers about 0.83 units in a sixtieth of a second, twice its
    // default diameter of 0.4, so without continuous collision it could skip past a thin wall.
    rb->SetBullet(true);
    rb->SetFreezeRotation(true);
    rb->SetVelocity(velocity);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    // No friction and full bounciness, so that a contact takes no speed from the roll.
    circle->SetFriction(0.0f);
    circle->SetBounciness(1.0f);
    return go;
}

inline glm::vec2 Pos(engine::GameObject* go) {
    const glm::vec3 p = go->transform().position();
    return {p.x, p.y};
}

}  // namespace brimlo::test
