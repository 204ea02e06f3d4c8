/*
 * Assembles the whole match in one pass and wires its parts together. Managers come first, then
 * the character templates, the arena and its hazards, then screens and cameras, because later
 * builders take references to what earlier ones return. The process-wide assets join the parts:
 * components get pointers to the values and events they use, and listener components on one flow
 * object turn state entries into calls on the level, the camera director and the game manager.
 */
#include "content/GameScene.h"

#include "camera/CameraController.h"
#include "characters/CharacterCollisionManager.h"
#include "content/ArenaBuilder.h"
#include "content/CameraBuilder.h"
#include "content/CharacterTemplates.h"
#include "content/ConfiguratorBuilder.h"
#include "content/GameAssets.h"
#include "content/HazardsBuilder.h"
#include "content/ScreensBuilder.h"
#include "content/ServicesBuilder.h"
#include "content/SoundBindings.h"
#include "foundation/databank/CharacterEventListener.h"
#include "foundation/databank/EventListener.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameRoundManager.h"
#include "match/rounds/GameTimer.h"
#include "match/slowmotion/SlowMotionManager.h"

namespace Content {

namespace {

using Engine::SceneObject;

// Binds `op` of `receiver` to every raise of `event` through a listener component.
template <class R>
void Bind(SceneObject& host, DB::Event* event, R* receiver, void (R::*op)()) {
    // A listener holds a single event, so each call adds one more component to the host; two
    // operations on the same event need two calls. R is deduced from both the receiver and the
    // operation, so an operation inherited from a base class does not compile here.
    auto& listener = host.AddComponent<DB::BasicTypes::EventListener>();
    listener.m_event = event;
    listener.OnInvoked.AddListener(receiver, op);
}

} // namespace

void BuildGameScene(Engine::World& world, const GameContent& content) {
    GameAssets& assets = GameAssets::Get();

    auto& managers = world.CreateObject("Managers");
    auto& gameManager = Tumbledome::GameManager::AddTo(managers);
    // The StateMachineManager below gets this same description; both must name one machine, since
    // the win and lose states belong to it.
    gameManager.stateMachine = assets.stateMachine;
    gameManager.winState = assets.winState;
    gameManager.loseState = assets.loseState;
    // The scene's tuning: a copy of the loaded file that the configurator may edit, handed
    // to every component that reads tuning values.
    const Tumbledome::Tuning tuning = Tumbledome::Tuning::Of(content.config);
    gameManager.tuning = tuning;
    gameManager.gameActionAdded = assets.gameActionAdded;

    auto& roundObject = world.CreateObject("RoundManager", &managers.transform());
    auto& roundManager = Tumbledome::GameRoundManager::AddTo(roundObject);
    auto& timer = roundObject.AddComponent<Tumbledome::GameTimer>();
    // These two assets carry the round's clock alone: the wave manager has a GameTimer of its own,
    // which is not given them.
    timer.remainingSeconds = assets.remainingSeconds;
    timer.timerOver = assets.timerOver;
    timer.onTimerOver.AddListener(&roundManager, &Tumbledome::GameRoundManager::OnTimerOver);
    roundManager.tuning = tuning;
    roundManager.timer = &timer;
    roundManager.currentRound = assets.currentRound;

    Tumbledome::CharacterCollisionManager::AddTo(world.CreateObject("CollisionManager", &managers.transform()));
    BuildHaptics(world, assets, tuning, timer, gameManager);
    // Early, so that the stored tuning is in place before the first state is entered.
    if (content.tester) BuildConfigurator(world, gameManager);
    Tumbledome::SlowMotionManager::AddTo(world.CreateObject("SlowMotion", &managers.transform()));

    const CharacterTemplates templates = MakeCharacterTemplates(content.characterController, assets, tuning,
                                                                {content.opponentTree, content.opponentNames});
    // The arena precedes the hazards because wave spawn points are parented to the level's spawner
    // when it has one.
    Tumbledome::Level& level = BuildArena(world, content.arena, templates);
    BuildHazards(world, content.arena, level, tuning);

    BuildScreens(world, content, assets, gameManager, level);
    Tumbledome::CameraController& director = BuildCameras(world, content, tuning);
    AddSoundBindings(world);

    // The state machine and what each state's entry reaches.
    auto& flow = world.CreateObject("GameFlow");
    flow.AddComponent<Kestrelworks::Internal::GameState::StateMachineManager>().description = assets.stateMachine;
    // Bindings must be in place before the menu is entered, or its entry would go unheard.
    Bind(flow, assets.menuEnter, &level, &Tumbledome::Level::OnMenuEnter);
    Bind(flow, assets.menuEnter, &director, &Tumbledome::CameraController::OnMenuEnter);
    Bind(flow, assets.gameEnter, &gameManager, &Tumbledome::GameManager::OnGameEnter);
    Bind(flow, assets.winEnter, &gameManager, &Tumbledome::GameManager::OnWinEnter);
    Bind(flow, assets.loseEnter, &gameManager, &Tumbledome::GameManager::OnLoseEnter);
    // The leaderboard's leader reaches the camera's lock on the leader.
    auto& leader = flow.AddComponent<Tumbledome::Data::CharacterEventListener>();
    // This event carries a character, so it needs its own listener type; Bind takes only
    // operations without arguments.
    leader.m_event = assets.leaderChanged;
    leader.onInvoked.AddListener(&director, &Tumbledome::CameraController::OnGameLeaderChanged);
}

} // namespace Content
