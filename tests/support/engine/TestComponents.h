/*
 * Gives the content tests three components whose VisitFields pairs a text key with each authorable
 * field, so content can address the fields by name. RegisterTestComponents must run before any
 * content that uses the registered type names. Two of the components also note in Awake what a
 * field held at that moment, which shows whether authored values and references were in place by
 * then.
 */
#pragma once
// Small authorable components for the content tests, registered under test names.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace brimlo::test {

struct TestMover : engine::Component {
    float speed = 1.0f;
    glm::vec2 direction{0.0f};
    int bounces = 0;
    bool spins = false;
    std::string label = "roll";
    engine::Color tint = engine::Color::White();
    std::vector<glm::vec2> path;
    // Starts at -1 to tell an Awake that never ran from one that saw the default speed of 1. It is
    // not visited, so content cannot author it.
    float speedSeenInAwake = -1.0f;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("direction", direction);
        v.Field("bounces", bounces);
        v.Field("spins", spins);
        v.Field("label", label);
        v.Field("tint", tint);
        v.Field("path", path);
    }
    void Awake() override { speedSeenInAwake = speed; }
};

struct TestSpawner : engine::Component {
    std::shared_ptr<const engine::ObjectTemplate> bullet;
    engine::Ref<engine::GameObject> firePoint;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("bullet", bullet);
        v.Field("firePoint", firePoint);
    }
};

struct TestLevel : engine::Component {
    engine::Ref<TestMover> mover;
    std::vector<engine::Ref<TestMover>> movers;
    engine::Ref<engine::GameObject> tip;
    std::vector<engine::Ref<engine::GameObject>> marks;
    engine::Ref<engine::Component> anything;
    enum class Mode { Off, On, Auto } mode = Mode::Off;
    // True proves that mover was set when Awake ran; false can also mean that Awake has not run.
    bool moverSetInAwake = false;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("mover", mover);
        v.Field("movers", movers);
        v.Field("tip", tip);
        v.Field("marks", marks);
        v.Field("anything", anything);
        v.Field("mode", mode);
    }
    void Awake() override { moverSetInAwake = static_cast<bool>(mover); }
};

inline void RegisterTestComponents() {
    engine::ComponentRegistry::Register<TestMover>("TestMover");
    engine::ComponentRegistry::Register<TestSpawner>("TestSpawner");
    engine::ComponentRegistry::Register<TestLevel>("TestLevel");
}

}  // namespace brimlo::test
