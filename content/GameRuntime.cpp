#include "content/GameRuntime.h"

#include "arena/layout/ArenaLayoutLoader.h"
#include "camera/CameraController.h"
#include "characters/Character.h"
#include "characters/controls/Enemy.h"
#include "characters/names/NameGenerator.h"
#include "content/BootScene.h"
#include "content/GameAssets.h"
#include "content/PhysicsSetup.h"
#include "content/headless/Autopilot.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/AnimatorNeeds.h"
#include "engine/bt/TreeScript.h"
#include "engine/core/ContentError.h"
#include "engine/core/DataAsset.h"
#include "foundation/databank/RegistryResets.h"
#include "foundation/helpers/StateAndTriggerHelpers.h"
#include "foundation/i18n/Localization.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/persistence/PlayerSave.h"
#include "match/config/GameConfigLoader.h"
#include "services/settings/LanguageChoice.h"
#include "services/tutorial/TutorialManager.h"
#include "ui/framework/LevelTransition.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Content {

namespace {

Engine::PhysicsWorldSettings PhysicsSettings() {
    Engine::PhysicsWorldSettings settings;
    settings.layers = GameLayers();
    settings.bounds = Engine::Aabb{Engine::Vec3{-200.0f, -60.0f, -200.0f}, Engine::Vec3{200.0f, 200.0f, 200.0f}};
    return settings;
}

// A tree script checked when the game starts: a broken one stops the start as every other
// broken authored file does, instead of leaving its owners idle for the whole match.
std::shared_ptr<const Engine::BT::TreeScript> LoadTree(const std::filesystem::path& file,
                                                       const Engine::BT::TaskCatalog& tasks) {
    Engine::BT::TreeScript::LoadResult loaded =
        Engine::BT::TreeScript::Load(file.string(), tasks, Engine::BT::TreeScript::Report::Quiet);
    if (loaded.Ok()) return loaded.script;
    const Engine::BT::ScriptProblem& first = loaded.problems.front();
    throw Engine::ContentError(first.file, first.line > 0 ? fmt::format("line {}", first.line) : std::string{},
                               first.problem);
}

// Every opponent of a match wears a name of the list: fewer names than the arena has
// opponents would put numbered copies of one name side by side.
void CheckNamesFor(const Tumbledome::NameGenerator& names, const std::filesystem::path& file,
                   const Tumbledome::ArenaLayout& arena) {
    std::size_t opponents = 0;
    for (const auto& spawn : arena.characterSpawns) opponents += spawn.isPlayer ? 0 : 1;
    if (names.Names().size() >= opponents) return;
    throw Engine::ContentError(file.string(), "",
                               fmt::format("expected at least {} different names, one for each opponent of the "
                                           "arena, got {}",
                                           opponents, names.Names().size()));
}

// A controller checked against what its user plays and sets, and every trigger its
// trigger-resetting states name.
std::shared_ptr<Engine::AnimatorController> LoadController(const std::filesystem::path& file,
                                                           Engine::AnimatorNeeds needs) {
    auto controller = Engine::AnimatorControllerLoader::LoadFile(file.string());
    needs.triggerResetBehaviours.push_back(Tumbledome::Helpers::ResetTriggerOnExit::kType);
    Engine::CheckAnimatorNeeds(*controller, file.string(), needs);
    return controller;
}

GameContent Load(const RuntimeOptions& options) {
    Tumbledome::Helpers::ResetTriggerOnExit::Register();
    GameContent content;
    const auto config = options.config.value_or(options.assets / "config" / "game_config.json");
    content.config = Tumbledome::GameConfigLoader::LoadFile(config.string());
    const auto arena = options.arena.value_or(options.assets / "arena" / "default_arena.json");
    content.arena = Tumbledome::ArenaLayoutLoader::LoadFile(arena.string());
    const auto controller = [&options](const char* name, const Engine::AnimatorNeeds& needs) {
        return LoadController(options.assets / "animators" / name, needs);
    };
    content.characterController = controller("character.json", Tumbledome::Character::AnimatorNeeds());
    content.fadeCoverController = controller("fade_cover.json", Tumbledome::UI::LevelTransition::AnimatorNeeds());
    content.tutorialGesturesController = controller(
        "tutorial_gestures.json", Kestrelworks::Internal::TutorialManager::TutorialManager::GesturesAnimatorNeeds());
    content.tutorialMessageController = controller(
        "tutorial_message.json", Kestrelworks::Internal::TutorialManager::TutorialManager::MessageAnimatorNeeds());
    content.cameraController = controller("camera.json", Tumbledome::CameraController::AnimatorNeeds());
    content.opponentTree =
        LoadTree(options.opponentTree.value_or(options.assets / "ai" / "opponent.xml"), Tumbledome::Enemy::Tasks());
    // The autopilot loads its own script when it wakes; checked here all the same, so that
    // a run that would use it never starts with it broken.
    LoadTree(options.assets / "ai" / "autopilot.xml", Autopilot::Tasks());
    content.tester = options.tester;
    const auto names = options.names.value_or(options.assets / "names" / "opponents.txt");
    content.opponentNames =
        std::make_shared<Tumbledome::NameGenerator>(Tumbledome::NameGenerator::LoadFile(names.string()));
    CheckNamesFor(*content.opponentNames, names, content.arena);
    content.worlds = Tumbledome::Data::WorldList::LoadFile((options.assets / "worlds" / "worlds.json").string());
    Tumbledome::I18n::Localization::Load(options.assets / "lang");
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
    Tumbledome::I18n::Localization::Use(Tumbledome::Services::LanguageChoice::Resolve(options.language));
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
