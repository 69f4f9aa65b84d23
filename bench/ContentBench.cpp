// Cost of instantiating a level-sized object template (150 objects with their components).
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace engine;

// The names passed to the visitor are the keys that LevelText writes under "fields", so the two
// must change together.
struct BenchWall : Component {
    glm::vec2 size{1.0f};
    float friction = 0.0f;
    Color tint;
    void VisitFields(FieldVisitor& v) override {
        v.Field("size", size);
        v.Field("friction", friction);
        v.Field("tint", tint);
    }
};

// LevelText gives these references as object names such as "Wall0" and "Tip", so instantiating
// also exercises lookups between objects, including a list of 37.
struct BenchController : Component {
    Ref<BenchWall> first;
    std::vector<Ref<BenchWall>> walls;
    Ref<GameObject> tip;
    float speed = 0.0f;
    void VisitFields(FieldVisitor& v) override {
        v.Field("first", first);
        v.Field("walls", walls);
        v.Field("tip", tip);
        v.Field("speed", speed);
    }
};

// Root, a tip, and 37 groups of a wall with three decorated children: 150 objects, 113 components.
std::string LevelText() {
    using nlohmann::json;
    // Collects the wall names in step with the groups, so the controller's list names each group
    // once.
    json walls = json::array();
    json children = json::array({{{"name", "Tip"}, {"position", {3, 4}}}});
    // The object count follows from this loop: 37 groups of one wall and three parts make 148, and
    // the root and the tip bring it to 150.
    for (int g = 0; g < 37; ++g) {
        const std::string name = "Wall" + std::to_string(g);
        json group = {{"name", name}, {"tag", "Block"}, {"position", {g, 0}}, {"rotation", 15 * g}};
        group["components"] = json::array(
            {{{"type", "BenchWall"}, {"fields", {{"size", {1, 0.25}}, {"friction", 0.5}, {"tint", "#808080"}}}}});
        json parts = json::array();
        for (int p = 0; p < 3; ++p) {
            json part = {{"name", "Part" + std::to_string(p)}, {"position", {0, p}}, {"scale", {0.5, 0.5}}};
            // The third part gets no component, so the level also holds plain objects.
            if (p < 2) part["components"] = json::array({{{"type", "BenchWall"}, {"fields", {{"size", {0.5, 0.5}}}}}});
            parts.push_back(part);
        }
        group["children"] = parts;
        children.push_back(group);
        walls.push_back(name);
    }
    json root = {{"name", "LevelController1"}, {"children", children}};
    root["components"] = json::array({{{"type", "BenchController"},
                                       {"fields", {{"first", "Wall0"}, {"walls", walls}, {"tip", "Tip"}, {"speed", 50}}}}});
    return root.dump();
}

// Parsing happens once before the loop, so only Instantiate is timed. The engine is reset at both
// ends to keep this benchmark's objects and types apart from others in the same program.
void BM_InstantiateLevelTemplate(benchmark::State& state) {
    ResetEngine();
    ComponentRegistry::Register<BenchWall>("BenchWall");
    ComponentRegistry::Register<BenchController>("BenchController");
    auto level = ObjectTemplate::Parse(LevelText(), "bench-level.json");
    for (auto _ : state) {
        GameObject* go = Instantiate(*level);
        benchmark::DoNotOptimize(go);
        // Clearing up is kept out of the measured time, and flushing in each iteration stops
        // destroyed levels from piling up over a long run.
        state.PauseTiming();
        Destroy(go);
        Runtime::Get().FlushDestroyed();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(level->objectCount());
    ResetEngine();
}
BENCHMARK(BM_InstantiateLevelTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
