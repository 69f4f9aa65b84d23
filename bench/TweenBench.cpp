// Cost of one frame of the tween system with many running tweens.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void BM_TweenUpdate1000(benchmark::State& state) {
    ResetEngine();
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Tweened");
        // An even mix, 250 tweens of each kind. They all loop without end, so the load stays the
        // same however many passes the benchmark runs.
        switch (i % 4) {
            case 0: Tweens::Scale(go->transform(), 1.25f, 0.35f).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::MoveY(go->transform(), 50.0f, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo); break;
            case 2: Tweens::Rotate(go->transform(), -180.0f, 1.5f).SetLoops(-1, LoopType::Incremental); break;
            default: Tweens::Move(go->transform(), {3, 4, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
        }
    }
    TweenSystem& tweens = TweenSystem::Get();
    // Each pass advances the system by one frame at 60 Hz, passing the same step for both
    // arguments.
    for (auto _ : state) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    // Read after the loop, so the report shows how many tweens were still running at the end.
    state.counters["tweens"] = tweens.ActiveCount();
    ResetEngine();
}
BENCHMARK(BM_TweenUpdate1000)->Unit(benchmark::kMicrosecond);

}  // namespace
