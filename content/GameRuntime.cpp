#include "content/GameRuntime.h"

#include "foundation/helpers/StateAndTriggerHelpers.h"
#include "arena/layout/ArenaLayoutLoader.h"
#include "characters/controls/Enemy.h"
#include "characters/names/NameGenerator.h"
#include "content/BootScene.h"
#include "content/GameAssets.h"
#include "content/PhysicsSetup.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/bt/TreeScript.h"
#include "engine/core/ContentError.h"
#include "engine/core/DataAsset.h"
#include "foundation/databank/RegistryResets.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/config/GameConfigLoader.h"

#include <cstdlib>

namespace Content {

namespace {

Engine::PhysicsWorldSettings PhysicsSettings() {
    Engine::PhysicsWorldSettings settings;
    settings.layers = GameLayers();
    settings.bounds = Engine::Aabb{Engine::Vec3{-200.0f, -60.0f, -200.0f}, Engine::Vec3{200.0f, 200.0f, 200.0f}};
    return settings;
}

GameContent Load(const RuntimeOptions& options) {
    Tumbledome::Helpers::ResetTriggerOnExit::Register();
    GameContent content;
    const auto config = options.config.value_or(options.assets / "config" / "game_config.json");
    content.config = Tumbledome::GameConfigLoader::LoadFile(config.string());
    const auto arena = options.arena.value_or(options.assets / "arena" / "default_arena.json");
    content.arena = Tumbledome::ArenaLayoutLoader::LoadFile(arena.string());
    content.characterController =
        Engine::AnimatorControllerLoader::LoadFile((options.assets / "animators" / "character.json").string());
    content.fadeCoverController =
        Engine::AnimatorControllerLoader::LoadFile((options.assets / "animators" / "fade_cover.json").string());
    content.tutorialGesturesController =
        Engine::AnimatorControllerLoader::LoadFile((options.assets / "animators" / "tutorial_gestures.json").string());
    content.tutorialMessageController =
        Engine::AnimatorControllerLoader::LoadFile((options.assets / "animators" / "tutorial_message.json").string());
    content.cameraController =
        Engine::AnimatorControllerLoader::LoadFile((options.assets / "animators" / "camera.json").string());
    // A broken tree is reported here, once, and leaves the opponents idle; it does not
    // stop the game the way a broken tuning or arena file does.
    const auto tree = options.opponentTree.value_or(options.assets / "ai" / "opponent.xml");
    content.opponentTree = Engine::BT::TreeScript::Load(tree.string(), Tumbledome::Enemy::Tasks()).script;
    content.tester = options.tester;
    content.opponentNames = std::make_shared<Tumbledome::NameGenerator>(
        Tumbledome::NameGenerator::LoadFile((options.assets / "names" / "opponents.txt").string()));
    content.worlds = Tumbledome::Data::WorldList::LoadFile((options.assets / "worlds" / "worlds.json").string());
    return content;
}

} // namespace

std::optional<std::filesystem::path> FindAssets(const std::filesystem::path& executableDir) {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("TUMBLEDOME_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    const auto holdsAssets = [&](const fs::path& candidate) {
        return fs::is_regular_file(candidate / "config" / "game_config.json", ec);
    };
    const fs::path exe = fs::absolute(executableDir, ec);
    // Installed: the data folder beside the program's folder, wherever the prefix was moved.
    if (const fs::path installed = (exe / TD_INSTALLED_ASSETS_FROM_BIN).lexically_normal(); holdsAssets(installed)) {
        return installed;
    }
    // A build tree or an unpacked folder: the nearest "assets" above the program.
    for (fs::path dir = exe; !dir.empty(); dir = dir.parent_path()) {
        if (holdsAssets(dir / "assets")) return dir / "assets";
        if (dir == dir.root_path()) break;
    }
    // A build made anywhere (cmake -B elsewhere): the source tree it was configured from.
    if (const fs::path source = TD_CONFIGURED_SOURCE_ASSETS; holdsAssets(source)) return source;
    return std::nullopt;
}

GameRuntime::GameRuntime(const RuntimeOptions& options)
    : _physics(_world, PhysicsSettings()), _tweens(_world), _content(Load(options)), _assets(options.assets) {
    // A previous run in this process (tests) may have left the play flag set.
    Tumbledome::Events::PlayFlag::SetInternal(false);
    GameAssets::Get().ResetValues();
    _world.RegisterScene(kGameSceneName, [this](Engine::World& w) { BuildGameScene(w, _content); });
    _world.RegisterScene(kBootSceneName, [](Engine::World& w) { BuildBootScene(w); });
}

GameRuntime::~GameRuntime() {
    // Scenes go first, while the physics and tween systems they use still exist.
    for (Engine::Scene* scene : _world.LoadedScenes()) _world.UnloadScene(scene->Name());
    Tumbledome::Events::PlayFlag::SetInternal(false);
}

GameRuntime::ProcessStateReset::~ProcessStateReset() {
    // The values go back to the authored ones, as at the start of the process: emptied,
    // then stored again by enabling every asset (with nobody subscribed any more).
    Kestrelworks::Internal::DataBank::RegistryResets::ResetAll();
    Engine::AssetRegistry::ReloadAll();
    Tumbledome::Data::PlayerSave::ResetInternal();
}

void GameRuntime::LoadGame() { _world.LoadScene(kGameSceneName); }

void GameRuntime::Boot() { _world.LoadScene(kBootSceneName); }

} // namespace Content
