// The per-frame cost of the character update (ground and water tests, animator
// parameters and evaluation, anchors, trails) on the real game scene, for 8 and 512
// characters resting on the swim floor. It should grow linearly with the count.
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "content/GameRuntime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "match/level/Level.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

void BM_CharacterUpdate(benchmark::State& state) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Content::RuntimeOptions options;
    options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
    auto runtime = std::make_unique<Content::GameRuntime>(options);
    runtime->LoadGame();
    runtime->World().RunFrames(2);
    Tumbledome::Level& level = Tumbledome::Level::Instance();

    std::vector<Tumbledome::Character*> characters = Tumbledome::CharactersOf(level);
    const int wanted = static_cast<int>(state.range(0));
    for (int i = static_cast<int>(characters.size()); i < wanted; ++i) {
        auto& copy = runtime->World().Instantiate(level.enemyTemplate, Engine::Vec3{0.0f}, Engine::kIdentity);
        characters.push_back(copy.GetComponent<Tumbledome::Character>());
    }
    characters.resize(static_cast<std::size_t>(wanted));
    // The same density whatever the count: a grid 1.5 m apart around the centre (the
    // outer part of a large grid hangs beyond the bowl; the update does not care).
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(wanted))));
    for (int i = 0; i < wanted; ++i) {
        const float x = (static_cast<float>(i % side) - side / 2.0f) * 1.5f;
        const float z = (static_cast<float>(i / side) - side / 2.0f) * 1.5f;
        characters[static_cast<std::size_t>(i)]->Body().Position({x, 0.5f, z});
    }
    std::vector<Engine::Animator*> animators;
    for (auto* c : characters) animators.push_back(c->animator.Get());
    runtime->World().RunFrames(1);

    for (auto _ : state) {
        for (auto* c : characters) c->Update();
        for (auto* a : animators) a->Update();
    }
    state.SetItemsProcessed(state.iterations() * wanted);
}

BENCHMARK(BM_CharacterUpdate)->Arg(8)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
