// Whole frames of the game in play against the physics work inside them:
//
//   BM_WholeGameFrame/N   one frame of the game scene (physics, contacts, characters,
//                         opponents' trees, cameras, interface layout) with N contestants
//                         spread over the whole bowl (floor and ramp band, an arena written
//                         for the benchmark). Counters, per frame:
//                           physics_us     the physics layer's step and queries, timed
//                                          inside the same frames
//                           frame/physics  the whole frame over that work (goal <= 1.3)
//                           us/contestant  the frame over N (the growth from 8 to 512
//                                          should stay within 1.5x)
//                           queries        sphere and ray queries made
//
// Rounds are made long; a round that ends anyway is started again outside the timing.
// Run: build/release/bench/tumbledome_bench --benchmark_filter=WholeGameFrame
//      --benchmark_repetitions=3 (and under taskset -c 0,1 for the two-core figure).
#include "BenchMatch.h"

#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_WholeGameFrame(benchmark::State& state) {
    const int contestants = static_cast<int>(state.range(0));
    Bench::Match match(contestants, Bench::Spawns::WholeBowl);
    double frameSeconds = 0.0;
    double physicsSeconds = 0.0;
    long queries = 0;
    for (auto _ : state) {
        Engine::PhysicsWorld::WorkTimes& work = match.Runtime().Physics().GetPhysicsWorld().Work();
        work = Engine::PhysicsWorld::WorkTimes{true};
        const auto start = std::chrono::steady_clock::now();
        match.Frame();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        physicsSeconds += work.stepSeconds + work.querySeconds;
        queries += work.queries;
        work.timed = false;
        state.PauseTiming();
        match.KeepPlaying();
        state.ResumeTiming();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["physics_us"] = physicsSeconds / frames * 1e6;
    state.counters["frame/physics"] = physicsSeconds > 0.0 ? frameSeconds / physicsSeconds : 0.0;
    state.counters["us/contestant"] = frameSeconds / frames * 1e6 / contestants;
    state.counters["queries"] = static_cast<double>(queries) / frames;
    state.counters["contestants"] = match.Contestants();
}

BENCHMARK(BM_WholeGameFrame)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
