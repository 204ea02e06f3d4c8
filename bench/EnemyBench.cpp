// The opponents' AI on the real game scene, during play, with the shipped tree:
//
//   BM_OpponentTreeTick/N   one tick of every opponent's tree (world not stepped), for an
//                           arena of N contestants; items are opponent ticks
//   BM_GameFrame/N          one whole frame of the game scene with N contestants (physics,
//                           contacts, characters, controllers, trees)
//   BM_GameFrameNoAi/N      the same frame with iaAlive off: the difference is the AI's share
//
// N = 8 is the shipped arena; N = 128 an arena written for the benchmark, its spawn points
// in rings over the swim zone. A bomb holder among the opponents keeps the chase going;
// the rounds are made long, and play is started again (outside the timing) if it ends.
#include "AllocationCounter.h"
#include "BenchMatch.h"
#include "characters/Character.h"
#include "characters/controls/Enemy.h"
#include "engine/bt/BehaviourTree.h"
#include "match/level/Level.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Bench::Match;

Bench::Spawns SpawnsFor(int contestants) {
    return contestants == 8 ? Bench::Spawns::Shipped : Bench::Spawns::RingsOverSwim;
}

void BM_OpponentTreeTick(benchmark::State& state) {
    Match match(static_cast<int>(state.range(0)), SpawnsFor(static_cast<int>(state.range(0))));
    std::vector<Engine::BT::BehaviourTree*> trees;
    for (Tumbledome::Enemy* e : match.Opponents()) trees.push_back(e->Behaviour());
    long allocations = 0;
    for (auto _ : state) {
        BenchAlloc::CountScope count;
        for (Engine::BT::BehaviourTree* tree : trees) benchmark::DoNotOptimize(tree->Tick());
        allocations += BenchAlloc::Count();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(trees.size()));
    state.counters["allocs/tick"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * static_cast<long>(trees.size()));
}

void RunFrames(benchmark::State& state, bool ai) {
    Match match(static_cast<int>(state.range(0)), SpawnsFor(static_cast<int>(state.range(0))));
    match.Ai(ai);
    for (auto _ : state) {
        match.Frame();
        state.PauseTiming();
        match.KeepPlaying();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GameFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_GameFrameNoAi(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_OpponentTreeTick)->Arg(8)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame)->Arg(8)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameNoAi)->Arg(8)->Arg(128)->Unit(benchmark::kMicrosecond);

} // namespace
