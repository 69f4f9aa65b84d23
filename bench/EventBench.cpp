// Cost of raising an authored event bound by content, as an aiming hint is raised every frame.
#include "AllocationCounter.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

struct BenchAimer : Component {
    AuthoredEvent aimed{this, "aimed"};
    // The name given here is the key under "fields" in kThrower; the two must match for the
    // content listeners to reach this event.
    void VisitFields(FieldVisitor& v) override { v.Field("aimed", aimed); }
};

struct BenchHint : Component {
    int hides = 0;
    void Hide() { ++hides; }
};

// Both listeners target the child "Hint". The second passes false to SetActive, so after the first
// Invoke the later ones act on a child that has already been switched off.
constexpr const char* kThrower = R"({
  "name": "Thrower",
  "components": [ { "type": "BenchAimer", "fields": { "aimed": [
      { "target": "Hint", "action": "BenchHint.Hide" },
      { "target": "Hint", "action": "GameObject.SetActive", "argument": false } ] } } ],
  "children": [ { "name": "Hint", "components": [ { "type": "BenchHint" } ] } ]
})";

// Two content listeners and one code listener per call.
void BM_AuthoredEventInvoke(benchmark::State& state) {
    ResetEngine();
    // Types and action are registered before the template is parsed, because the JSON refers to
    // them by these strings. "BenchHint.Hide" joins the component's name and the action's name.
    ComponentRegistry::Register<BenchAimer>("BenchAimer");
    ComponentRegistry::Register<BenchHint>("BenchHint");
    ComponentRegistry::RegisterAction<BenchHint>("Hide", &BenchHint::Hide);
    GameObject* thrower = Instantiate(ObjectTemplate::Parse(kThrower, "bench-thrower.json"));
    auto* aimer = thrower->GetComponent<BenchAimer>();
    int heard = 0;
    // The lambda holds a reference to the local counter, so the listener is disposed of below
    // before the function returns.
    auto code = aimer->aimed.AddListener([&heard] { ++heard; });
    // Counting starts once parsing, instantiation and the extra listener are done, leaving only
    // what Invoke allocates.
    const auto before = bench::AllocationCount();
    for (auto _ : state) aimer->aimed.Invoke();
    state.counters["allocs/call"] = static_cast<double>(bench::AllocationCount() - before) /
                                    static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(heard);
    code.Dispose();
    ResetEngine();
}
BENCHMARK(BM_AuthoredEventInvoke);

}  // namespace
