#pragma once
// Everything a run of the game needs around the scenes: the world with its physics and
// tween systems, the authored content loaded from the assets folder, and the scene
// registry. Used by the executable, the tests and the benchmarks alike.
#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Content {

struct RuntimeOptions {
    std::filesystem::path assets;                      ///< root of the authored data
    std::optional<std::filesystem::path> config;       ///< replaces assets/config/game_config.json
    std::optional<std::filesystem::path> arena;        ///< replaces assets/arena/default_arena.json
    std::optional<std::filesystem::path> opponentTree; ///< replaces assets/ai/opponent.xml
    std::optional<std::filesystem::path> names;        ///< replaces assets/names/opponents.txt
    /// The tester's configurator of the tuning is built into the game scene. Only a
    /// windowed run started with --tester sets it: a player's game never picks up stale
    /// tuning from it, and headless runs never have it.
    bool tester = false;
    std::optional<std::string> language; ///< --lang: this run's language code (checked by the command line)
};

/// The assets folder of the game when none is given on the command line, in this order:
/// $TUMBLEDOME_ASSETS (when set, whatever it holds); the installed data folder
/// (share/tumbledome/assets beside the executable's bin folder); the nearest "assets"
/// folder walking up from `executableDir`; the assets of the source tree the build was
/// configured from. A candidate counts when it holds config/game_config.json.
std::optional<std::filesystem::path> FindAssets(const std::filesystem::path& executableDir);

class GameRuntime {
public:
    /// Loads the authored content; throws Engine::ContentError naming the file, the key
    /// and what was expected when a file is unreadable or invalid.
    explicit GameRuntime(const RuntimeOptions& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine::World& World() { return _world; }
    Engine::PhysicsSystem& Physics() { return _physics; }
    const GameContent& Content() const { return _content; }
    /// The root of the authored data this runtime loaded from.
    const std::filesystem::path& Assets() const { return _assets; }
    /// Loads the game scene (the state machine then enters the menu on the first frame).
    void LoadGame();
    /// Loads the boot scene, which waits for the services facade and loads the game.
    void Boot();

private:
    // First, so that it runs last, once the world is gone: empties what the process
    // keeps across runtimes (the data bank's registries, the cached save).
    struct ProcessStateReset {
        ProcessStateReset() = default;
        ProcessStateReset(const ProcessStateReset&) = delete;
        ProcessStateReset& operator=(const ProcessStateReset&) = delete;
        ~ProcessStateReset();
    } _processStateReset;
    Engine::World _world;
    Engine::PhysicsSystem _physics;
    Engine::TweenSystem _tweens;
    GameContent _content;
    std::filesystem::path _assets;
};

} // namespace Content
