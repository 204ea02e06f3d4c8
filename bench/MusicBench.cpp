// The music is composed and sounded on the sound device's thread as it asks for samples:
// the cost of one device buffer (1024 frames at 44.1 kHz, 23 ms of sound) for each piece
// and for the finale, as a share of the buffer's own length (the `realtime` counter: 0.01
// means 1 % of the device's time), and the allocations on that thread (none expected).
#include "AllocationCounter.h"
#include "content/music/GameMusic.h"
#include "engine/audio/MusicPlayer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBuffer = 1024;

void MusicBuffer(benchmark::State& state, const Engine::MusicPiecePtr& piece, std::string_view cue) {
    Engine::MusicPlayer player(kRate);
    player.Gain(1.0f);
    player.Play(piece);
    if (!cue.empty()) player.Cue(cue);
    std::vector<float> out(kBuffer);
    for (int i = 0; i < 200; ++i) player.Render(out.data(), kBuffer); // past the first bars
    long allocations = 0;
    {
        BenchAlloc::CountScope counting;
        for (auto _ : state) {
            player.Render(out.data(), kBuffer);
            benchmark::DoNotOptimize(out.data());
        }
        allocations = BenchAlloc::Count();
    }
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBuffer / kRate,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocations);
}

void BM_MusicMenu(benchmark::State& state) { MusicBuffer(state, Content::Music::MenuPiece(), ""); }
void BM_MusicPlay(benchmark::State& state) { MusicBuffer(state, Content::Music::PlayPiece(), ""); }
void BM_MusicFinale(benchmark::State& state) {
    MusicBuffer(state, Content::Music::PlayPiece(), Content::Music::kFinale);
}
BENCHMARK(BM_MusicMenu);
BENCHMARK(BM_MusicPlay);
BENCHMARK(BM_MusicFinale);

} // namespace
