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

#include "arena/layout/ArenaLayoutLoader.h"
#include "characters/Character.h"
#include "characters/controls/Enemy.h"
#include "content/GameAssets.h"
#include "content/GameRuntime.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

std::filesystem::path Assets() { return std::filesystem::path(TD_SOURCE_DIR) / "assets"; }

// The shipped arena with `contestants` spawn points on rings 1.5 m apart over the swim
// zone (the player's first), written to a temporary file.
std::filesystem::path WriteCrowdedArena(int contestants) {
    const Tumbledome::ArenaLayout layout =
        Tumbledome::ArenaLayoutLoader::LoadFile((Assets() / Tumbledome::ArenaLayoutLoader::kAssetPath).string());
    const auto vec = [](Engine::Vec3 v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); };
    std::string spawns;
    int placed = 0;
    for (float radius = 1.5f; placed < contestants && radius < layout.swimRadius; radius += 1.5f) {
        const int onRing = static_cast<int>(2.0f * std::numbers::pi_v<float> * radius / 1.45f);
        for (int i = 0; i < onRing && placed < contestants; ++i, ++placed) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(onRing);
            const Engine::Vec3 p =
                layout.center + Engine::Vec3{radius * std::sin(angle), 0.5f, radius * std::cos(angle)};
            const float facing = glm::degrees(angle) + 180.0f;
            spawns += fmt::format("{}{{\"isPlayer\": {}, \"position\": {}, \"rotationY\": {}}}", placed ? ",\n" : "",
                                  placed == 0 ? "true" : "false", vec(p), facing);
        }
    }
    std::string profile;
    for (const auto& point : layout.profile)
        profile += fmt::format("{}[{}, {}]", profile.empty() ? "" : ", ", point.radius, point.height);
    std::string waves;
    for (const auto& w : layout.waveSpawns)
        waves += fmt::format("{}{{\"position\": {}, \"rotationY\": {}}}", waves.empty() ? "" : ", ", vec(w.position),
                             w.rotationY);
    std::string bumpers;
    for (const auto& b : layout.bumpers) bumpers += (bumpers.empty() ? "" : ", ") + vec(b);

    const auto file = std::filesystem::temp_directory_path() / fmt::format("td-bench-arena-{}.json", contestants);
    std::ofstream out(file);
    out << fmt::format(
        "{{\"center\": {}, \"swimRadius\": {}, \"rampRadius\": {}, \"waterDepth\": {},\n\"profile\": [{}],\n"
        "\"characterSpawns\": [{}],\n\"waveSpawns\": [{}],\n\"bumpers\": [{}]}}\n",
        vec(layout.center), layout.swimRadius, layout.rampRadius, layout.waterDepth, profile, spawns, waves, bumpers);
    return file;
}

// A game scene in play with `contestants` characters.
class Match {
public:
    explicit Match(int contestants) {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        Engine::Random::InitState(1);
        dataDir_ = std::filesystem::temp_directory_path() / fmt::format("td-bench-enemy-{}", contestants);
        std::filesystem::remove_all(dataDir_);
        prefs_ = std::make_unique<Engine::Preferences>(Engine::Preferences::FileIn(dataDir_));
        Engine::Preferences::SetCurrent(prefs_.get());
        options_.assets = Assets();
        if (contestants != 8) options_.arena = WriteCrowdedArena(contestants);
        Start();
    }
    ~Match() {
        runtime_.reset();
        Engine::Preferences::SetCurrent(nullptr);
        prefs_.reset();
        std::filesystem::remove_all(dataDir_);
        if (options_.arena) std::filesystem::remove(*options_.arena);
    }

    /// Starts play again when a round ended (a holder knocked out, the player lost).
    void KeepPlaying() {
        if (!Tumbledome::GameManager::IsPlaying()) Start();
    }
    void Frame() { runtime_->World().RunFrames(1, 1.0f / 60.0f); }
    std::vector<Tumbledome::Enemy*> Opponents() const {
        std::vector<Tumbledome::Enemy*> out;
        for (Tumbledome::Character* c : Tumbledome::Level::Instance().Characters()) {
            if (auto* e = c->GetComponent<Tumbledome::Enemy>()) out.push_back(e);
        }
        return out;
    }
    void Ai(bool on) { Tumbledome::GameManager::Instance().MutableConfigInternal().iaAlive = on; }

private:
    void Start() {
        const bool ai = runtime_ ? Tumbledome::GameManager::Instance().Config().iaAlive : true;
        runtime_.reset();
        runtime_ = std::make_unique<Content::GameRuntime>(options_);
        runtime_->LoadGame();
        Frame();
        auto& config = Tumbledome::GameManager::Instance().MutableConfigInternal();
        config.gameRoundDuration = 100000;
        config.iaAlive = ai;
        auto& assets = Content::GameAssets::Get();
        assets.stateMachine->StartTransition(assets.gameState);
        for (int i = 0; i < 600 && !Tumbledome::GameManager::IsPlaying(); ++i) Frame();
        // An opponent holds the bomb, so that somebody chases and the others flee.
        for (Tumbledome::Character* c : Tumbledome::Level::Instance().Characters()) c->HasBomb(false);
        Opponents().front()->Character()->HasBomb(true);
        runtime_->World().RunFrames(60, 1.0f / 60.0f);
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine::Preferences> prefs_;
    Content::RuntimeOptions options_;
    std::unique_ptr<Content::GameRuntime> runtime_;
};

void BM_OpponentTreeTick(benchmark::State& state) {
    Match match(static_cast<int>(state.range(0)));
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
    Match match(static_cast<int>(state.range(0)));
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
