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
//                           steps          fixed steps (5 in 6 frames at 60 frames a second)
//                           allocs/frame   operator new calls of the frame, on average
//                           allocs/steady  those of the median frame, a steady one (goal: 0 at
//                                          8, at most 8 at 512)
//
// Every frame is measured whole, and its physics work beside it: the physics layer times
// its step itself (one clock pair a step) and records its queries, which are then asked
// again after the frame, outside the timing, under one clock pair. A clock pair around
// each query (some 30 a frame at 8 contestants, 1,500 at 512) would add a part of what it
// measures; and timing the physics of other frames than those timed whole would not do
// either, since fixed steps come 5 in 6 frames: alternate frames always fall on the same
// phases of that cycle, one side with more steps than the other. Asked back to back, the
// queries find warmer caches than inside the frame: if anything the physics side reads
// short and the ratio long.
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

// Asks the recorded queries again, untimed by the layer, and returns the seconds they took.
double TimeQueries(const Engine::PhysicsWorld& world, const std::vector<Engine::PhysicsWorld::RecordedQuery>& queries,
                   std::vector<Engine::ColliderId>& scratch) {
    using Kind = Engine::PhysicsWorld::RecordedQuery::Kind;
    long hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& q : queries) {
        switch (q.kind) {
        case Kind::CheckSphere:
            hits += world.CheckSphere(q.point, q.size, q.filter);
            break;
        case Kind::OverlapSphere:
            hits += world.OverlapSphere(q.point, q.size, q.filter, scratch);
            break;
        case Kind::Raycast:
            hits += world.Raycast(q.point, q.direction, q.size, q.filter).has_value();
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(hits);
    return seconds;
}

void BM_WholeGameFrame(benchmark::State& state) {
    const int contestants = static_cast<int>(state.range(0));
    Bench::Match match(contestants, Bench::Spawns::WholeBowl);
    double frameSeconds = 0.0;
    double physicsSeconds = 0.0;
    BenchAlloc::FrameTally allocations(static_cast<std::size_t>(state.max_iterations));
    long queries = 0;
    long steps = 0;
    std::vector<Engine::ColliderId> scratch;
    scratch.reserve(1024);
    for (auto _ : state) {
        // A restart makes a new world: its work record is asked for each time.
        Engine::PhysicsWorld& world = match.Runtime().Physics().GetPhysicsWorld();
        Engine::PhysicsWorld::WorkTimes& work = world.Work();
        if (!work.timed) {
            work.timed = true;
            work.queries.reserve(static_cast<std::size_t>(64 * contestants + 1024));
        }
        work.stepSeconds = 0.0;
        work.steps = 0;
        work.queries.clear();
        const auto start = std::chrono::steady_clock::now();
        {
            BenchAlloc::CountScope count;
            MeasuredFrame(match);
        }
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations.NoteFrame();
        state.PauseTiming();
        work.timed = false;
        physicsSeconds += work.stepSeconds + TimeQueries(world, work.queries, scratch);
        work.timed = true;
        queries += static_cast<long>(work.queries.size());
        steps += work.steps;
        match.KeepPlaying();
        state.ResumeTiming();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["physics_us"] = physicsSeconds / frames * 1e6;
    state.counters["frame/physics"] = physicsSeconds > 0.0 ? frameSeconds / physicsSeconds : 0.0;
    state.counters["us/contestant"] = frameSeconds / frames * 1e6 / contestants;
    state.counters["queries"] = static_cast<double>(queries) / frames;
    state.counters["steps"] = static_cast<double>(steps) / frames;
    state.counters["allocs/frame"] = allocations.Mean();
    state.counters["allocs/steady"] = allocations.Median();
    state.counters["contestants"] = match.Contestants();
}

BENCHMARK(BM_WholeGameFrame)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
