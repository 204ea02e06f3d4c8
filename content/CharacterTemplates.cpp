#include "content/CharacterTemplates.h"

#include "arena/helpers/BodyFollowers.h"
#include "arena/helpers/StateAndTriggerHelpers.h"
#include "characters/Character.h"
#include "characters/controls/CharacterControls.h"
#include "characters/controls/Enemy.h"
#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "content/PhysicsSetup.h"
#include "engine/animation/Animator.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "foundation/databank/DataListeners.h"
#include "foundation/databank/EventListener.h"
#include "ui/hud/BombCountdown.h"

namespace Content {

using Engine::PhysicsLayers;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

constexpr float kBallRadius = 0.5f;

SceneObject& Child(SceneObject& parent, const char* name, Vec3 local = Vec3{0.0f}) {
    auto& child = parent.GetWorld().CreateObject(name, &parent.transform());
    child.transform().LocalPosition(local);
    return child;
}

SceneObject& Effect(SceneObject& parent, const char* name, bool looping) {
    auto& object = Child(parent, name);
    auto& ps = object.AddComponent<Engine::ParticleSystem>();
    ps.Looping(looping);
    return object;
}

// The body shared by both templates; `isPlayer` picks the tag, colours and controller.
void BuildCharacter(SceneObject& root, bool isPlayer, std::shared_ptr<const Engine::AnimatorController> controller,
                    const GameAssets& assets, const OpponentMinds& minds) {
    root.Layer(PhysicsLayers::kCharacter);
    if (isPlayer) root.Tag("Player");

    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.mass = 1.0f;
    body.angularDrag = 0.5f;
    auto& sphere = root.AddComponent<Engine::SphereCollider>();
    sphere.radius = kBallRadius;
    sphere.friction = 0.4f;

    auto& character = root.AddComponent<Tumbledome::Character>();
    character.col = &sphere;
    character.aliveCollisionLayer = PhysicsLayers::kCharacter;
    character.deadCollisionLayer = PhysicsLayers::kKnockedOut;
    character.characterSizeUp = assets.characterSizeUp;
    if (isPlayer) character.characterPushed = assets.characterPushed;

    auto& animator = root.AddComponent<Engine::Animator>();
    animator.Controller(std::move(controller));
    character.animator = &animator;

    auto& indicator = root.AddComponent<Engine::OffScreenIndicator>();
    character.target = &indicator;

    auto& center = Child(root, "Center");
    character.center = Ref<SceneObject>(center);
    auto& forward = Child(root, "Forward");
    forward.AddComponent<Tumbledome::ForwardFollowVelocity>().body = &body;
    character.forward = Ref<SceneObject>(forward);

    // The bubble and the figure inside it.
    auto& bubble = Child(root, "Bubble");
    bubble.transform().LocalScale(Vec3{kBallRadius * 2.0f});
    auto& bubbleRenderer = bubble.AddComponent<Engine::MeshRenderer>();
    bubbleRenderer.Mesh("Sphere");
    bubbleRenderer.sharedMaterial(Engine::Material::Create(
        {.name = "Bubble", .color = {0.85f, 0.95f, 1.0f, 0.28f}, .transparent = true}));
    character.bubble = Ref<SceneObject>(bubble);

    auto& squish = Child(forward, "Squish", {0.0f, -0.1f, 0.0f});
    character.squishTransform = Ref<SceneObject>(squish);
    auto& figure = Child(squish, "Figure");
    auto& figureRenderer = figure.AddComponent<Engine::MeshRenderer>();
    figureRenderer.Mesh("Figure");
    const Engine::Rgba colour = isPlayer ? Engine::Rgba{0.15f, 0.55f, 1.0f, 1.0f} : Engine::Rgba{1.0f, 0.55f, 0.2f, 1.0f};
    figureRenderer.sharedMaterial(Engine::Material::Create({.name = "Body", .color = colour}));
    character.bodyRenderer = &figureRenderer;
    character.deadMaterial = Engine::Material::Create({.name = "Dead", .color = {0.45f, 0.45f, 0.5f, 1.0f}});
    character.renderers = {Ref<Engine::Renderer>(&bubbleRenderer)};

    character.groundPosition = Ref<SceneObject>(Child(root, "GroundPosition", {0.0f, -kBallRadius, 0.0f}));
    character.topPosition = Ref<SceneObject>(Child(root, "TopPosition", {0.0f, kBallRadius, 0.0f}));
    auto& above = Child(root, "AboveCharacter", {0.0f, kBallRadius + 0.25f, 0.0f});
    character.aboveCharacterRoot = Ref<SceneObject>(above);

    auto& name = Child(above, "Name", {0.0f, 0.35f, 0.0f});
    character.characterName = &name.AddComponent<Engine::TextLabel>();

    auto& countdownObject = Child(above, "BombCountdown", {0.0f, 0.8f, 0.0f});
    auto& countdown = countdownObject.AddComponent<Tumbledome::UI::BombCountdown>();
    auto& canvas = countdownObject.AddComponent<Engine::Canvas>();
    canvas.Enabled(false);
    countdown.canvas = &canvas;
    auto& bomb = Child(countdownObject, "Bomb");
    bomb.SetActive(false);
    countdown.bomb = Ref<SceneObject>(bomb);
    countdown.text = &Child(countdownObject, "Seconds").AddComponent<Engine::TextLabel>();
    auto& secondsListener = countdownObject.AddComponent<DB::BasicTypes::IntDataListener>();
    secondsListener.m_data = assets.remainingSeconds;
    secondsListener.OnChanged.AddListener(&countdown, &Tumbledome::UI::BombCountdown::OnTimerChanged);
    character.bombCountdown = &countdown;

    auto& crown = Child(above, "Crown", {0.0f, 0.1f, 0.0f});
    crown.SetActive(false);
    character.crown = Ref<SceneObject>(crown);

    // Slam: a thin volume under the bubble meets the hit box on top of another one.
    auto& slamAttack = Child(root, "SlamAttack", {0.0f, -kBallRadius, 0.0f});
    slamAttack.Layer(kSlamAttackLayer);
    auto& attackBox = slamAttack.AddComponent<Engine::BoxCollider>();
    attackBox.isTrigger = true;
    attackBox.size = Vec3{0.8f, 0.3f, 0.8f};
    auto& relay = slamAttack.AddComponent<Tumbledome::TriggerListener>();
    relay.onEnter.AddListener(&character, &Tumbledome::Character::ColliderEnteredSlamAttack);
    character.slamAttackCollider = &attackBox;
    auto& hitBox = Child(root, "SlamHitBox", {0.0f, kBallRadius * 0.8f, 0.0f});
    hitBox.Layer(kSlamHitBoxLayer);
    auto& hitBoxCollider = hitBox.AddComponent<Engine::BoxCollider>();
    hitBoxCollider.isTrigger = true;
    hitBoxCollider.size = Vec3{0.7f, 0.3f, 0.7f};
    character.slamHitBox = &hitBoxCollider;

    // Effects.
    auto& trail = Child(root, "Trail").AddComponent<Engine::TrailRenderer>();
    trail.Time(0.35f);
    character.trail = &trail;
    auto& fastTrail = Child(root, "FastTrail").AddComponent<Engine::TrailRenderer>();
    fastTrail.Time(0.5f);
    character.fastTrail = &fastTrail;
    character.superFastTrail = Effect(root, "SuperFastTrail", false).GetComponent<Engine::ParticleSystem>();
    auto& stun = Child(above, "Stun");
    stun.SetActive(false);
    character.stunEffect = Ref<SceneObject>(stun);
    character.bubbleBurstEffect = Ref<SceneObject>(Effect(root, "BubbleBurst", false));
    character.bombEffect = Ref<SceneObject>(Effect(root, "BombExplosion", false));
    character.surfEffect = Effect(root, "SurfSplash", true).GetComponent<Engine::ParticleSystem>();
    character.slamEffect = Ref<SceneObject>(Effect(root, "SlamStars", false));

    Tumbledome::CharacterControls* controls = nullptr;
    if (isPlayer) {
        auto& player = root.AddComponent<Tumbledome::Player>();
        player.playerCanCharge = assets.playerCanCharge;
        // Every input (on-screen stick, keys, gamepad, autopilot) writes the one axis value.
        auto& axis = root.AddComponent<DB::BasicTypes::Vector2DataListener>();
        axis.m_data = assets.joystickAxis;
        axis.OnXChanged.AddListener(&player, &Tumbledome::Player::OnXChanged);
        axis.OnYChanged.AddListener(&player, &Tumbledome::Player::OnYChanged);
        controls = &player;
    } else {
        auto& enemy = root.AddComponent<Tumbledome::Enemy>();
        enemy.agent = &root.AddComponent<Engine::NavMeshAgent>();
        enemy.nameGenerator = minds.names;
        auto& behaviour = root.AddComponent<Engine::BT::BehaviourTree>();
        if (minds.tree) behaviour.Assign(minds.tree, enemy);
        // Each opponent listens for the menu's entry itself: the opponents are respawned
        // at every entry, so a binding made once with the scene would outlive them.
        auto& menuEntered = root.AddComponent<DB::BasicTypes::EventListener>();
        menuEntered.m_event = assets.menuEnter;
        menuEntered.OnInvoked.AddListener(&enemy, &Tumbledome::Enemy::OnMenuEnter);
        controls = &enemy;
    }
    controls->character = &character;
}

} // namespace

CharacterTemplates MakeCharacterTemplates(std::shared_ptr<const Engine::AnimatorController> controller,
                                          const GameAssets& assets, OpponentMinds minds) {
    CharacterTemplates templates;
    const GameAssets* a = &assets;
    templates.player = {
        "Player", [controller, a](SceneObject& root) { BuildCharacter(root, true, controller, *a, OpponentMinds{}); }};
    templates.opponent = {
        "Opponent", [controller, a, minds](SceneObject& root) { BuildCharacter(root, false, controller, *a, minds); }};
    return templates;
}

} // namespace Content
