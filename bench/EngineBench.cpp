// The cost of one frame of the engine loop: 1000 idle components, and 1000 components
// each running a routine that waits a frame at a time. The steady state should allocate
// nothing; "allocs/frame" reports it.
#include "AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public Engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Looping : public Engine::Component {
public:
    int ticks = 0;

protected:
    void Start() override { StartRoutine(Loop(&ticks)); }

private:
    static Engine::Routine Loop(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await Engine::NextFrame{};
        }
    }
};

template <class C>
void RunFrames(benchmark::State& state) {
    Engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("c").AddComponent<C>();
    world.RunFrames(30); // warm up: starts, routine slots, first growth of every buffer
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        BenchAlloc::CountScope scope;
        world.Frame(1.0f / 60.0f);
        allocations += BenchAlloc::Count();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameIdleComponents(benchmark::State& state) { RunFrames<Idle>(state); }
void BM_FrameComponentsWithRoutines(benchmark::State& state) { RunFrames<Looping>(state); }

BENCHMARK(BM_FrameIdleComponents)->Arg(1000);
BENCHMARK(BM_FrameComponentsWithRoutines)->Arg(1000);

} // namespace
