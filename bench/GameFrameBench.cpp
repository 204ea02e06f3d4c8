// Whole frames of the game in play against the physics work inside them:
//
//   BM_WholeGameFrame/N   one frame of the game scene (physics, contacts, characters,
//                         opponents' trees, cameras, interface layout) with N contestants
//                         spread over the whole bowl (floor and ramp band, an arena written
//                         for the benchmark). Counters, per frame:
//                           physics_us     the physics layer's step and queries
//                           frame/physics  the whole frame over that work (goal <= 1.25)
//                           us/contestant  the frame over N (the growth from 8 to 512
//                                          should stay within 1.3x)
//                           queries        sphere and ray queries made
//                           allocs/frame   operator new calls of the frame, on average
//                           allocs/steady  those of the median frame, a steady one (goal: 0 at
//                                          8, at most 8 at 512)
//
// The physics layer times itself with a clock pair per step and per query, about 30 pairs
// a frame, which would add their own cost to both sides of the ratio. So frames alternate:
// the untimed ones give the frame's time and allocations, the timed ones between them the
// physics work (the same play, one frame later).
//
// Rounds are made long; a round that ends anyway is started again outside the timing.
// Run: build/release/bench/tumbledome_bench --benchmark_filter=WholeGameFrame
//      --benchmark_repetitions=3 (and under taskset -c 0,1 for the two-core figure).
#include "AllocationCounter.h"
#include "BenchMatch.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The measured frame, out of line so that a profiler can collect it alone:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' ...
[[gnu::noinline]] void MeasuredFrame(Bench::Match& match) { match.Frame(); }

void BM_WholeGameFrame(benchmark::State& state) {
    const int contestants = static_cast<int>(state.range(0));
    Bench::Match match(contestants, Bench::Spawns::WholeBowl);
    double frameSeconds = 0.0;
    double physicsSeconds = 0.0;
    BenchAlloc::FrameTally allocations(static_cast<std::size_t>(state.max_iterations));
    long queries = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            BenchAlloc::CountScope count;
            MeasuredFrame(match);
        }
        allocations.NoteFrame();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        match.KeepPlaying();
        // The timed frame of the pair. A restart makes a new world: the times are asked of
        // the current one each time.
        Engine::PhysicsWorld::WorkTimes& work = match.Runtime().Physics().GetPhysicsWorld().Work();
        work = Engine::PhysicsWorld::WorkTimes{true};
        match.Frame();
        physicsSeconds += work.stepSeconds + work.querySeconds;
        queries += work.queries;
        work.timed = false;
        match.KeepPlaying();
        state.ResumeTiming();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["physics_us"] = physicsSeconds / frames * 1e6;
    state.counters["frame/physics"] = physicsSeconds > 0.0 ? frameSeconds / physicsSeconds : 0.0;
    state.counters["us/contestant"] = frameSeconds / frames * 1e6 / contestants;
    state.counters["queries"] = static_cast<double>(queries) / frames;
    state.counters["allocs/frame"] = allocations.Mean();
    state.counters["allocs/steady"] = allocations.Median();
    state.counters["contestants"] = match.Contestants();
}

BENCHMARK(BM_WholeGameFrame)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
