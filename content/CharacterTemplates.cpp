/*
 * Turns a bare object into a contestant. MakeCharacterTemplates returns two builders that run for
 * each character spawned, and both go through BuildCharacter, which adds the ball's physics, the
 * anchors, the looks and the slam volumes in the same way and then branches for the player's input
 * or the opponent's behaviour tree. Components are wired by raw pointers to one another within the
 * same object tree, so whatever is pointed at has to be added first. Both builders read one
 * GameAssets object, which must outlive them.
 */
#include "content/CharacterTemplates.h"

#include "characters/Character.h"
#include "characters/controls/CharacterControls.h"
#include "characters/controls/Enemy.h"
#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "content/HazardsBuilder.h"
#include "content/PhysicsSetup.h"
#include "content/look/CharacterLook.h"
#include "content/look/Steering.h"
#include "engine/animation/Animator.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/OffScreenIndicator.h"
#include "foundation/databank/DataListeners.h"
#include "foundation/databank/EventListener.h"
#include "foundation/helpers/BodyFollowers.h"
#include "foundation/helpers/StateAndTriggerHelpers.h"

namespace Content {

using Engine::PhysicsLayers;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

SceneObject& Child(SceneObject& parent, const char* name, Vec3 local = Vec3{0.0f}) {
    auto& child = parent.GetWorld().CreateObject(name, &parent.transform());
    child.transform().LocalPosition(local);
    return child;
}

// The body shared by both templates; `isPlayer` picks the tag and controller.
void BuildCharacter(SceneObject& root, bool isPlayer, std::shared_ptr<const Engine::AnimatorController> controller,
                    const GameAssets& assets, const Tumbledome::Tuning& tuning, const OpponentMinds& minds,
                    const CharacterColours& colours) {
    root.Layer(PhysicsLayers::kCharacter);
    if (isPlayer) root.Tag("Player");

    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.mass = 1.0f;
    body.angularDrag = 0.5f;
    auto& sphere = root.AddComponent<Engine::SphereCollider>();
    sphere.radius = kBallRadius;
    sphere.friction = 0.4f;

    auto& character = root.AddComponent<Tumbledome::Character>();
    character.tuning = tuning;
    root.AddComponent<CollisionKillRelay>();
    character.col = &sphere;
    character.aliveCollisionLayer = PhysicsLayers::kCharacter;
    character.deadCollisionLayer = PhysicsLayers::kKnockedOut;
    character.isPlayer = isPlayer;
    character.characterSizeUp = assets.characterSizeUp;
    // Only the player's character gets the pushed event, the same asset that the player's
    // EventListener below waits for, so an opponent being pushed cannot end the player's slow
    // motion.
    if (isPlayer) character.characterPushed = assets.characterPushed;

    auto& animator = root.AddComponent<Engine::Animator>();
    // `controller` is this call's own copy, so moving it leaves the one held by the template
    // intact for the next spawn.
    animator.Controller(std::move(controller));
    character.animator = &animator;

    auto& indicator = root.AddComponent<Engine::OffScreenIndicator>();
    // In view, the name and the bomb over the holder's head say enough; markers on
    // everyone would crowd the arena.
    indicator.markOnScreen = false;
    character.target = &indicator;

    auto& center = Child(root, "Center");
    character.center = Ref<SceneObject>(center);
    auto& forward = Child(root, "Forward");
    forward.AddComponent<Tumbledome::ForwardFollowVelocity>().body = &body;
    character.forward = Ref<SceneObject>(forward);

    // Squish is parented to Forward rather than to the root, so it takes on whatever direction
    // Forward has; the ground, top and overhead anchors hang from the root and stay out of any
    // deformation applied to it.
    auto& squish = Child(forward, "Squish", {0.0f, -0.1f, 0.0f});
    character.squishTransform = Ref<SceneObject>(squish);
    character.groundPosition = Ref<SceneObject>(Child(root, "GroundPosition", {0.0f, -kBallRadius, 0.0f}));
    character.topPosition = Ref<SceneObject>(Child(root, "TopPosition", {0.0f, kBallRadius, 0.0f}));
    auto& above = Child(root, "AboveCharacter", {0.0f, kBallRadius + 0.25f, 0.0f});
    character.aboveCharacterRoot = Ref<SceneObject>(above);
    // The anchors are passed by pointer, so they must all exist before the looks are attached.
    DressCharacter({.root = &root, .squish = &squish, .above = &above, .ballRadius = kBallRadius, .isPlayer = isPlayer},
                   character, assets, colours);

    // Slam: a thin volume under the bubble meets the hit box on top of another one.
    auto& slamAttack = Child(root, "SlamAttack", {0.0f, -kBallRadius, 0.0f});
    slamAttack.Layer(kSlamAttackLayer);
    auto& attackBox = slamAttack.AddComponent<Engine::BoxCollider>();
    attackBox.isTrigger = true;
    // Measured about their anchors at size 1, this box spans -0.65 to -0.35 in height and the hit
    // box below spans 0.25 to 0.55, so a character's own two boxes stay 0.6 apart. When one
    // character rests exactly on top of another, with centres 1.0 apart, its attack box reaches
    // from 0.35 to 0.65 and overlaps the lower one's hit box by 0.2.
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

    Tumbledome::CharacterControls* controls = nullptr;
    if (isPlayer) {
        auto& player = root.AddComponent<Tumbledome::Player>();
        player.tuning = tuning;
        player.playerCanCharge = assets.playerCanCharge;
        // Every input (on-screen stick, keys, gamepad, autopilot) writes the one axis value.
        auto& axis = root.AddComponent<DB::BasicTypes::Vector2DataListener>();
        axis.m_data = assets.joystickAxis;
        axis.OnXChanged.AddListener(&player, &Tumbledome::Player::OnXChanged);
        axis.OnYChanged.AddListener(&player, &Tumbledome::Player::OnYChanged);
        // A push ends any slow motion at once: the player is back in play.
        auto& pushed = root.AddComponent<DB::BasicTypes::EventListener>();
        pushed.m_event = assets.characterPushed;
        pushed.OnInvoked.AddListener(&player, &Tumbledome::Player::OnPlayerPushed);
        DressPlayerAim(root, player);
        controls = &player;
    } else {
        auto& enemy = root.AddComponent<Tumbledome::Enemy>();
        enemy.tuning = tuning;
        enemy.agent = &root.AddComponent<Engine::NavMeshAgent>();
        enemy.nameGenerator = minds.names;
        auto& behaviour = root.AddComponent<Engine::BT::BehaviourTree>();
        // Without a tree the component is still added but gets nothing to run.
        if (minds.tree) behaviour.Assign(minds.tree, enemy);
        // Each opponent listens for the menu's entry itself: the opponents are respawned
        // at every entry, so a binding made once with the scene would outlive them.
        auto& menuEntered = root.AddComponent<DB::BasicTypes::EventListener>();
        menuEntered.m_event = assets.menuEnter;
        menuEntered.OnInvoked.AddListener(&enemy, &Tumbledome::Enemy::OnMenuEnter);
        controls = &enemy;
    }
    // One of the two branches has set `controls`, so it is never null here.
    controls->character = &character;
}

} // namespace

CharacterTemplates MakeCharacterTemplates(std::shared_ptr<const Engine::AnimatorController> controller,
                                          const GameAssets& assets, const Tumbledome::Tuning& tuning,
                                          OpponentMinds minds) {
    CharacterTemplates templates;
    // The builders can run after this call has returned, so they keep the address of the assets
    // rather than of the parameter, while `tuning` and `minds` are captured by value.
    const GameAssets* a = &assets;
    templates.player = {"Player", [controller, a, tuning](SceneObject& root) {
                            BuildCharacter(root, true, controller, *a, tuning, OpponentMinds{}, PlayerColours());
                        }};
    // Opponents take the palette's colours in turn; the level spawns a whole field at once,
    // so the opponents of one match are all different.
    auto nextColour = std::make_shared<int>(0);
    // The counter sits behind a shared pointer so that copies of this template go on with one
    // sequence: the first opponent gets colour 0, the second colour 1, and a later field continues
    // where the last one stopped.
    templates.opponent = {"Opponent", [controller, a, tuning, minds, nextColour](SceneObject& root) {
                              BuildCharacter(root, false, controller, *a, tuning, minds,
                                             OpponentColours((*nextColour)++));
                          }};
    return templates;
}

} // namespace Content
