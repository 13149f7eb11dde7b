// One frame of the engine loop with many active objects, each with an update hook.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Harness h;
    const int count = static_cast<int>(state.range(0));
    engine::SceneManager::Register("Bench", [count](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        for (int i = 0; i < count; ++i) {
            // A few levels deep, as screens are.
            auto& group = canvas.CreateChild("group");
            group.CreateChild("item").AddComponent<Spinner>();
        }
    });
    engine::SceneManager::LoadSceneNow("Bench");
    h.Step();
    for (auto _ : state) h.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTransformQueries(benchmark::State& state) {
    // Drawing reads every rect each frame: the cached path must stay cheap.
    engine::Harness h;
    engine::SceneManager::Register("Rects", [](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.Rect().StretchToParent();
        for (int i = 0; i < 2000; ++i) canvas.CreateChild("item").CreateChild("leaf");
    });
    engine::Scene* s = engine::SceneManager::LoadSceneNow("Rects");
    auto* canvas = s->Roots()[0];
    for (auto _ : state) {
        float sum = 0;
        for (auto* item : canvas->Children()) sum += item->Children()[0]->Rect().WorldRect().x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FrameWithTransformQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
