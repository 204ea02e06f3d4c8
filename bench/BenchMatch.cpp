/*
 * Builds a playable match for a benchmark and steps it at a fixed 60 frames a second. For arenas
 * other than the shipped one it first writes a layout and a name list to temporary files and
 * points the runtime's options at them. Start then loads the game, alters the tuning, waits for
 * play to begin and hands the bomb to one opponent. The options outlive the runtime, so
 * KeepPlaying can build a fresh one from the same files. The destructor removes the files and the
 * data directory.
 */
#include "BenchMatch.h"

#include "arena/layout/ArenaLayoutLoader.h"
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Enemy.h"
#include "content/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace Bench {

namespace {

std::string Vec(Engine::Vec3 v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }

// Facing the middle from a point at `angle` round it, in -180..180 degrees.
float FacingMiddle(float angle) { return std::remainder(glm::degrees(angle) + 180.0f, 360.0f); }

// Height of the bowl's profile at a distance from the centre (linear between points).
float ProfileHeight(const Tumbledome::ArenaLayout& layout, float radius) {
    // Finds the first point at or beyond the radius and interpolates from the one before it, so
    // the points must come in order of rising radius. Between (10, 0) and (14, 2), a radius of 11
    // gives f = 0.25 and height 0.5. Past the last point the height stays level.
    const auto& p = layout.profile;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (radius <= p[i].radius) {
            // Two points at the same radius make a vertical step; f = 0 then takes the earlier
            // point's height instead of dividing by zero.
            const float span = p[i].radius - p[i - 1].radius;
            const float f = span > 0.0f ? (radius - p[i - 1].radius) / span : 0.0f;
            return p[i - 1].height + (p[i].height - p[i - 1].height) * f;
        }
    }
    return p.empty() ? 0.0f : p.back().height;
}

// Fills rings from the inside out until enough points are placed or the next ring would reach
// swimRadius, so a large count can yield fewer points than asked.
std::string SpawnsOnRings(const Tumbledome::ArenaLayout& layout, int contestants) {
    std::string spawns;
    int placed = 0;
    for (float radius = 1.5f; placed < contestants && radius < layout.swimRadius; radius += 1.5f) {
        // Rounding down keeps neighbours at least 1.45 m apart along the ring: at radius 1.5 the
        // circumference of about 9.42 m gives 6 points.
        const int onRing = static_cast<int>(2.0f * std::numbers::pi_v<float> * radius / 1.45f);
        for (int i = 0; i < onRing && placed < contestants; ++i, ++placed) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(onRing);
            const Engine::Vec3 p =
                layout.center + Engine::Vec3{radius * std::sin(angle), 0.5f, radius * std::cos(angle)};
            // The separator and the player flag go by placed, not i, because i starts again on
            // each ring: one player in total, and a comma between rings too.
            spawns += fmt::format("{}{{\"isPlayer\": {}, \"position\": {}, \"rotationY\": {}}}", placed ? ",\n" : "",
                                  placed == 0 ? "true" : "false", Vec(p), FacingMiddle(angle));
        }
    }
    return spawns;
}

// Fermat's spiral: equal area per point out to just inside the ramp's top, each point
// resting on the surface below it, facing the middle.
std::string SpawnsOverTheBowl(const Tumbledome::ArenaLayout& layout, int contestants) {
    const float outer = layout.rampRadius - 0.8f;
    // The golden angle, about 137.5 degrees. Turning by it from one point to the next keeps the
    // points from lining up in spokes.
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    std::string spawns;
    for (int i = 0; i < contestants; ++i) {
        // The half step keeps the first point off the exact centre and the last one inside outer;
        // the square root is what makes the area per point equal.
        const float radius = outer * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(contestants));
        const float angle = golden * static_cast<float>(i);
        const float height = ProfileHeight(layout, radius) + 0.6f;
        const Engine::Vec3 p = layout.center + Engine::Vec3{radius * std::sin(angle), height, radius * std::cos(angle)};
        spawns += fmt::format("{}{{\"isPlayer\": {}, \"position\": {}, \"rotationY\": {}}}", i ? ",\n" : "",
                              i == 0 ? "true" : "false", Vec(p), FacingMiddle(angle));
    }
    return spawns;
}

// The shipped arena with other spawn points, written to a temporary file.
std::filesystem::path WriteArena(int contestants, Spawns where) {
    // Only the fields written below reach the new arena. A field added to the layout has to be
    // written here as well, or the generated arenas go without it.
    const Tumbledome::ArenaLayout layout =
        Tumbledome::ArenaLayoutLoader::LoadFile((Assets() / Tumbledome::ArenaLayoutLoader::kAssetPath).string());
    const std::string spawns =
        where == Spawns::WholeBowl ? SpawnsOverTheBowl(layout, contestants) : SpawnsOnRings(layout, contestants);
    std::string profile;
    for (const auto& point : layout.profile)
        profile += fmt::format("{}[{}, {}]", profile.empty() ? "" : ", ", point.radius, point.height);
    std::string waves;
    for (const auto& w : layout.waveSpawns)
        waves += fmt::format("{}{{\"position\": {}, \"rotationY\": {}}}", waves.empty() ? "" : ", ", Vec(w.position),
                             w.rotationY);
    std::string bumpers;
    for (const auto& b : layout.bumpers) bumpers += (bumpers.empty() ? "" : ", ") + Vec(b);

    // The name holds the count and the kind of spawns, so matches that differ in either do not
    // overwrite each other's arena.
    const auto file = std::filesystem::temp_directory_path() /
                      fmt::format("td-bench-arena-{}-{}.json", contestants, static_cast<int>(where));
    std::ofstream out(file);
    out << fmt::format(
        "{{\"center\": {}, \"swimRadius\": {}, \"rampRadius\": {}, \"waterDepth\": {},\n\"profile\": [{}],\n"
        "\"characterSpawns\": [{}],\n\"waveSpawns\": [{}],\n\"bumpers\": [{}]}}\n",
        Vec(layout.center), layout.swimRadius, layout.rampRadius, layout.waterDepth, profile, spawns, waves, bumpers);
    // The stream closes as the function returns, so the text is on disk before Start has the
    // runtime read it.
    return file;
}

// As many names as the arena has opponents, as the start asks for.
std::filesystem::path WriteNames(int contestants) {
    const auto file = std::filesystem::temp_directory_path() / fmt::format("td-bench-names-{}.txt", contestants);
    std::ofstream out(file);
    // Counts from 1 because the player needs no name here: 8 contestants give Rival 1 to Rival 7.
    for (int i = 1; i < contestants; ++i) out << "Rival " << i << "\n";
    return file;
}

} // namespace

std::filesystem::path Assets() { return std::filesystem::path(TD_SOURCE_DIR) / "assets"; }

Match::Match(int contestants, Spawns spawns) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    // A fixed seed, so that each match begins from the same random sequence.
    Engine::Random::InitState(1);
    dataDir_ = std::filesystem::temp_directory_path() / fmt::format("td-bench-match-{}", contestants);
    // Clears what an interrupted run may have left, so that the preferences start empty.
    std::filesystem::remove_all(dataDir_);
    prefs_ = std::make_unique<Engine::Preferences>(Engine::Preferences::FileIn(dataDir_));
    Engine::Preferences::SetCurrent(prefs_.get());
    options_.assets = Assets();
    // The shipped arena keeps its own spawn points; there the count asked for only names the data
    // directory.
    if (spawns != Spawns::Shipped) {
        options_.arena = WriteArena(contestants, spawns);
        options_.names = WriteNames(contestants);
    }
    Start();
}

Match::~Match() {
    // The runtime goes first, while the preferences it was built under still exist. SetCurrent was
    // given a raw pointer, so it is cleared before prefs_ frees the object.
    runtime_.reset();
    Engine::Preferences::SetCurrent(nullptr);
    prefs_.reset();
    std::filesystem::remove_all(dataDir_);
    if (options_.arena) std::filesystem::remove(*options_.arena);
    if (options_.names) std::filesystem::remove(*options_.names);
}

// A restart replaces the whole runtime: pointers from Opponents() and references from Runtime()
// taken earlier are dead afterwards and must be fetched again.
void Match::KeepPlaying() {
    if (!Tumbledome::GameManager::IsPlaying()) Start();
}

void Match::Frame() { runtime_->World().RunFrames(1, 1.0f / 60.0f); }

std::vector<Tumbledome::Enemy*> Match::Opponents() const {
    std::vector<Tumbledome::Enemy*> out;
    for (Tumbledome::Character* c : Tumbledome::CharactersOf(Tumbledome::Level::Instance())) {
        if (auto* e = c->GetComponent<Tumbledome::Enemy>()) out.push_back(e);
    }
    return out;
}

int Match::Contestants() const {
    return static_cast<int>(Tumbledome::CharactersOf(Tumbledome::Level::Instance()).size());
}

void Match::Ai(bool on) { tuning_.MutableInternal().iaAlive = on; }

void Match::Start() {
    // The handle shares the values, so the last scene's choice is still there to keep.
    const bool ai = tuning_.IsSet() ? tuning_->iaAlive : true;
    // Resetting first destroys the old runtime before the new one is built; assigning alone would
    // have both alive at once.
    runtime_.reset();
    runtime_ = std::make_unique<Content::GameRuntime>(options_);
    // A headless frame, as the balancing runs have it: nobody watches.
    runtime_->World().Presented(false);
    runtime_->LoadGame();
    Frame();
    // The scene's tuning, the handle content/ gave the manager and every reader it built.
    tuning_ = Tumbledome::GameManager::Instance().tuning;
    auto& config = tuning_.MutableInternal();
    config.gameRoundDuration = 100000;
    config.iaAlive = ai;
    auto& assets = Content::GameAssets::Get();
    assets.stateMachine->StartTransition(assets.gameState);
    // Waits at most 600 frames, ten seconds of game time, for play to begin.
    for (int i = 0; i < 600 && !Tumbledome::GameManager::IsPlaying(); ++i) Frame();
    // Whoever the game gave the bomb to loses it, so that exactly one opponent holds it after the
    // next line. That line needs at least one opponent in the arena.
    for (Tumbledome::Character* c : Tumbledome::CharactersOf(Tumbledome::Level::Instance())) c->HasBomb(false);
    Opponents().front()->Character()->HasBomb(true);
    // One more second of play, so that measuring does not begin on the opening frames.
    runtime_->World().RunFrames(60, 1.0f / 60.0f);
}

} // namespace Bench
