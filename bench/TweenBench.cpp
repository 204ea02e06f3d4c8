// Per-frame cost of the tween phase with many running tweens, and the cost of starting
// and finishing tweens once the pool has warmed up.
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

namespace Tweens = Engine::Tweens;

// Tweens far longer than the benchmark runs keep every tween running, on the common
// single-play path; the looping variant shows the cost of yoyo loops.
constexpr float kLong = 1.0e6f;

void TweenPhaseFloats(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Engine::World world;
    Engine::TweenSystem tweens(world);
    std::vector<float> values(count, 0.0f);
    const bool loop = state.range(1) != 0;
    for (float& v : values) {
        Engine::TweenHandle tween = Tweens::Float(&v, 1.0f, loop ? 2.0f : kLong);
        if (loop) tween.SetLoops(-1, Engine::LoopType::Yoyo);
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        tweens.OnTweens();
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(count));
}
BENCHMARK(TweenPhaseFloats)->ArgNames({"tweens", "yoyo"})->Args({1000, 0})->Args({10000, 0})->Args({1000, 1});

// The same through a getter and setter pair, the way components expose their values.
void TweenPhaseFloatSetters(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Engine::World world;
    Engine::TweenSystem tweens(world);
    std::vector<float> values(count, 0.0f);
    for (float& v : values) {
        float* p = &v;
        Tweens::Float([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, kLong).SetEase(Engine::Ease::OutElastic);
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        tweens.OnTweens();
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(count));
}
BENCHMARK(TweenPhaseFloatSetters)->Arg(1000);

// Scale tweens on scene objects: the link check and the transform write included.
void TweenPhaseTransformScales(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine::World world;
    Engine::TweenSystem tweens(world);
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& object = world.CreateObject("o");
        Tweens::Scale(object.transform(), 2.0f, kLong);
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) tweens.OnTweens();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(TweenPhaseTransformScales)->Arg(1000);

// Starting 100 short tweens and a sequence each frame and letting them finish: the pool
// is reused, so after warm-up this measures creation and release, not allocation growth.
void TweenChurn(benchmark::State& state) {
    Engine::World world;
    Engine::TweenSystem tweens(world);
    std::vector<float> values(100, 0.0f);
    for (auto _ : state) {
        for (float& v : values) Tweens::Float(&v, 1.0f, 0.05f);
        Tweens::Sequence().Append(Tweens::Float(&values[0], 2.0f, 0.05f)).AppendCallback([] {});
        world.RunFrames(4);
    }
    state.counters["pool"] = static_cast<double>(tweens.PoolSizeInternal());
}
BENCHMARK(TweenChurn);

} // namespace
