// Cost of reading a content file by the number of objects in it: the JSON reader alone, and a
// whole object template (parse, check, trial instance). Both should grow linearly: the 100k row
// about ten times the 10k row.
#include "engine/content/ContentJson.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// A root with `count` children, each a small object with a name and a position.
std::string WideLevel(int count) {
    std::string text = R"({"name": "Wide", "children": [)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += R"({"name": "o)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 100) + ", " +
                std::to_string(i / 100) + "]}";
    }
    return text + "]}";
}

void BM_ContentJsonParse(benchmark::State& state) {
    const std::string text = WideLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ContentJson::Parse(text, "wide.json"));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ContentJsonParse)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ObjectTemplateLoad(benchmark::State& state) {
    ResetEngine();
    const std::string text = WideLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ObjectTemplate::Parse(text, "wide.json"));
        state.PauseTiming();
        Runtime::Get().FlushDestroyed();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    ResetEngine();
}
BENCHMARK(BM_ObjectTemplateLoad)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
