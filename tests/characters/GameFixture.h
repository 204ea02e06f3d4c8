#pragma once
// The real game scene, headless, with the shipped assets: the state machine enters the
// menu (characters spawned), and StartPlay moves it into a round being played.
#include "arena/waves/WaveSpawn.h"
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "content/GameRuntime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "foundation/lifecycle/InGameScreenEvents.h"
#include "foundation/persistence/PlayerSave.h"
#include "match/level/Level.h"
#include "match/level/Spawner.h"
#include "match/manager/GameManager.h"
#include "ui/hud/BombCountdown.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace GameTest {

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        Engine::Log::ResetCounters();
        previousSink_ =
            Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
                lines.push_back(std::string(text));
                if (level == Engine::LogLevel::Error) errors.push_back(std::string(text));
            });
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("td-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dataDir_);
        prefs_ = std::make_unique<Engine::Preferences>(Engine::Preferences::FileIn(dataDir_));
        Engine::Preferences::SetCurrent(prefs_.get());
        // After the store, as the app does: the volume is read from it.
        audio_ = std::make_unique<Engine::AudioSystem>();
        previousAudio_ = Engine::AudioSystem::SetCurrent(audio_.get());
        Tumbledome::Data::PlayerSave::ResetInternal();
        // A returning player's save: the player holds the bomb at every round start and
        // the clock runs at once. The newcomer's first match asks for AsNewcomer().
        Tumbledome::Data::PlayerSave::Instance().HasSeenTutorial(true);
        Engine::Random::InitState(7);
        Content::RuntimeOptions options;
        options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
        runtime = std::make_unique<Content::GameRuntime>(options);
        runtime->LoadGame();
        Step(1);
    }
    ~GameFixture() override {
        runtime.reset();
        Tumbledome::Data::PlayerSave::ResetInternal();
        Engine::AudioSystem::SetCurrent(previousAudio_);
        audio_.reset();
        prefs_.reset();
        std::filesystem::remove_all(dataDir_);
        Engine::Log::SetSink(previousSink_);
    }

    Engine::World& World() { return runtime->World(); }
    void Step(int frames = 1) { World().RunFrames(frames, 1.0f / 60.0f); }
    void RunSeconds(float seconds) { World().RunSeconds(seconds, 1.0f / 60.0f); }

    Tumbledome::Level& Level() { return Tumbledome::Level::Instance(); }
    Tumbledome::GameManager& Manager() { return Tumbledome::GameManager::Instance(); }
    std::vector<Tumbledome::Character*> Characters() { return Tumbledome::CharactersOf(Level()); }
    Tumbledome::Character& PlayerCharacter() { return *Tumbledome::PlayerOf(Level())->Character(); }
    /// Opponent i (0-based) in spawn order.
    Tumbledome::Character& Opponent(int i) { return *Characters().at(static_cast<std::size_t>(i + 1)); }
    /// The bomb and seconds over a character's head (the look puts them there).
    Tumbledome::UI::BombCountdown& CountdownOf(const Tumbledome::Character& c) {
        return *c.aboveCharacterRoot->GetComponentInChildren<Tumbledome::UI::BombCountdown>(true);
    }

    /// The save of a first run: the next match is the first level ever played.
    static void AsNewcomer() { Tumbledome::Data::PlayerSave::Instance().HasSeenTutorial(false); }

    /// Menu → game → the round's start sequence plays out: play is on, the player holds
    /// the bomb (unless AsNewcomer).
    void StartPlay() {
        Content::GameAssets::Get().stateMachine->StartTransition(Content::GameAssets::Get().gameState);
        for (int i = 0; i < 600 && !Tumbledome::GameManager::IsPlaying(); ++i) Step(1);
        ASSERT_TRUE(Tumbledome::GameManager::IsPlaying()) << "the start sequence never ended";
    }

    /// Opponents keep still: no tree is ticked, so their axis stays at rest (tests of
    /// the contact rules place characters by hand).
    void PassiveOpponents() { Manager().MutableConfigInternal().iaAlive = false; }
    /// No wave rises: the wave spawn points are taken away (at the end of the frame), for
    /// tests that need the characters to stay where they were put.
    void NoWaves() {
        if (Tumbledome::Spawner* spawner = Level().GetSpawner()) {
            for (Tumbledome::WaveSpawn* point : spawner->GetSpawnPoints<Tumbledome::WaveSpawn>())
                World().Destroy(&point->gameObject());
        }
    }

    /// Moves a character during play: position set, motion stopped.
    static void Teleport(Tumbledome::Character& c, Engine::Vec3 p) {
        c.Body().Position(p);
        c.Body().Velocity(Engine::Vec3{0.0f});
        c.Body().AngularVelocity(Engine::Vec3{0.0f});
    }
    /// Parks every character except the given ones far apart on the swim floor's edge.
    void ParkOthers(std::initializer_list<Tumbledome::Character*> keep) {
        int i = 0;
        for (Tumbledome::Character* c : Characters()) {
            if (std::find(keep.begin(), keep.end(), c) != keep.end()) continue;
            const float angle = 0.8f * static_cast<float>(i++);
            Teleport(*c, {8.5f * std::cos(angle), 0.5f, 8.5f * std::sin(angle)});
        }
    }

    std::unique_ptr<Content::GameRuntime> runtime;
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    static inline int counter_ = 0;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine::Preferences> prefs_;
    std::unique_ptr<Engine::AudioSystem> audio_;
    Engine::AudioSystem* previousAudio_ = nullptr;
    Engine::Log::Sink previousSink_;
};

} // namespace GameTest
