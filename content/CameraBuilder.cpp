#include "content/CameraBuilder.h"

#include "camera/CameraController.h"
#include "camera/SimpleCameraShake.h"
#include "characters/Character.h"
#include "characters/controls/Player.h"
#include "content/GameScene.h"
#include "content/look/ArenaLook.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraStateSelector.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/level/Level.h"

#include <cmath>

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::Vec3;

// Seconds the brain takes between two views.
constexpr float kViewBlendSeconds = 0.8f;
// Where the lock camera sits relative to its pivot on the player: behind and above,
// turned with the pivot's heading towards the subject; high enough to see both
// subjects over the bubbles between them.
constexpr Vec3 kLockAnchorOffset{0.0f, 12.0f, -11.0f};
// A view standing still over the arena: where it stands relative to the arena's centre,
// and its lens.
struct FixedPose {
    Vec3 offset;
    float fov;
};
// The menu overlooks the whole bowl at about 50 degrees: from that pitch the bowl fits
// the height of a landscape window and (all but the rim's sides) the width of an upright
// phone with one pose. The defeat view pulls up and out, steeper.
constexpr FixedPose kMenuView{{0.0f, 40.0f, -33.5f}, 60.0f};
constexpr FixedPose kLoseView{{0.0f, 54.5f, -25.5f}, 60.0f};
// The lock camera turns round the player after the director's heading towards the
// subject, eased over about this many seconds and at most this many degrees a second:
// that heading swings fast while the subject passes close to the player, and the camera,
// standing well behind, would whip round with it.
constexpr float kLockHeadingSmoothTime = 0.3f;
constexpr float kLockHeadingMaxSpeed = 240.0f;
// How far beyond the ramp band's outer edge, where the rim begins, the play cameras may
// stand. Further out, a character at the top of the ramp on the near side would be hidden
// behind the bowl's wall (the rim's lip rises steeply there).
constexpr float kConfinerReachBeyondRim = 4.0f;
// The victory view: close to the winner, from the arena's middle side of it, so the
// winner stands against the bowl's wall and the camera never leaves the dome.
constexpr Vec3 kWinOffset{0.0f, 3.5f, -9.0f};
// Where the winner appears: a little below the middle, under the screen's title.
constexpr float kWinScreenY = 0.45f;
// Closer to the middle than this, the winner gives no direction to look out along; the
// victory pivot keeps its last heading.
constexpr float kWinPivotMinRadius = 1.0f;

// Characters are spawned by the level when the menu is entered, after the scene is
// built, and respawned at every menu: this keeps the cameras pointed at the current
// player character, the lock pivot on its centre and the victory pivot on its centre
// facing out of the arena.
class PlayerCameraBinding : public Engine::Component {
public:
    Engine::Ref<Tumbledome::CameraController> director;
    Engine::Ref<Engine::VirtualCamera> followCamera;
    Engine::Ref<Engine::VirtualCamera> winCamera;
    Engine::Transform* lockPivot = nullptr;
    Engine::Transform* lockAnchorPivot = nullptr;
    Engine::Transform* winPivot = nullptr;
    Vec3 arenaCentre{0.0f};

    void Update() override {
        Tumbledome::Character* player = director ? director->playerCharacter.Get() : nullptr;
        if (player) PlacePivots(player->Center().Position());
    }

protected:
    void Awake() override { Tumbledome::Events::GameEvents::LevelLoaded.Add(this, &PlayerCameraBinding::Bind); }
    void OnDestroy() override {
        Tumbledome::Events::GameEvents::LevelLoaded.Remove(this, &PlayerCameraBinding::Bind);
    }

private:
    /// Degrees about world up from +z to the horizontal part of `forward`.
    static float HeadingDegrees(Vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

    void Bind() {
        Tumbledome::Player* player = Tumbledome::Level::Instance().Player();
        Tumbledome::Character* character = player ? player->Character() : nullptr;
        Engine::Transform* centre = character ? &character->Center() : nullptr;
        if (director) director->BindPlayerCharacter(character);
        if (Engine::VirtualCamera* cam = followCamera.Get()) {
            cam->FollowTarget(centre);
            cam->LookAtTarget(centre);
        }
        if (Engine::VirtualCamera* cam = winCamera.Get()) {
            cam->FollowTarget(centre ? winPivot : nullptr);
            cam->LookAtTarget(centre);
        }
        if (centre) PlacePivots(centre->Position());
    }

    void PlacePivots(Vec3 playerCentre) {
        if (lockPivot) lockPivot->Position(playerCentre);
        if (lockPivot && lockAnchorPivot) {
            lockAnchorPivot->Position(playerCentre);
            // Eased on the shorter way round, so a turn starts and ends gently and never
            // runs faster than the limit.
            const float current = HeadingDegrees(lockAnchorPivot->Forward());
            const float turn = std::remainder(HeadingDegrees(lockPivot->Forward()) - current, 360.0f);
            const float heading =
                Tumbledome::CameraController::SmoothDamp(current, current + turn, lockHeadingVelocity_,
                                                         kLockHeadingSmoothTime, kLockHeadingMaxSpeed,
                                                         Engine::Time::DeltaTime());
            lockAnchorPivot->Rotation(glm::angleAxis(glm::radians(heading), Engine::kUp));
        }
        if (!winPivot) return;
        winPivot->Position(playerCentre);
        Vec3 outward = playerCentre - arenaCentre;
        outward.y = 0.0f;
        if (glm::length(outward) > kWinPivotMinRadius) winPivot->Forward(glm::normalize(outward));
    }

    float lockHeadingVelocity_ = 0.0f; ///< degrees a second, carried between frames
};

// A view placed and turned towards `lookAt`; without follow and aim parts it stays so.
Engine::VirtualCamera& FixedView(Engine::World& world, SceneObject& parent, const char* name, Vec3 position,
                                 Vec3 lookAt, float fov) {
    auto& object = world.CreateObject(name, &parent.transform());
    object.transform().Position(position);
    object.transform().LookAt(lookAt);
    auto& cam = object.AddComponent<Engine::VirtualCamera>();
    cam.FieldOfView(fov);
    return cam;
}

// Keeps a camera within reach of the bowl (see kConfinerReachBeyondRim).
void ConfineToArena(Engine::VirtualCamera& cam, const Tumbledome::ArenaLayout& arena) {
    auto& confiner = cam.gameObject().AddComponent<Engine::CameraConfiner>();
    confiner.centre = arena.center;
    confiner.radius = arena.rampRadius + kConfinerReachBeyondRim;
}

} // namespace

Tumbledome::CameraController& BuildCameras(Engine::World& world, const GameContent& content) {
    const Tumbledome::GameConfig& config = content.config;
    const Vec3 centre = content.arena.center;

    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.Tag(Engine::Camera::kMainCameraTag);
    cameraObject.transform().Position(centre + kMenuView.offset);
    cameraObject.transform().LookAt(centre);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.FieldOfView(kMenuView.fov);
    camera.BackgroundColor(kGroundColour);
    cameraObject.AddComponent<Engine::CameraBrain>().DefaultBlend(kViewBlendSeconds);

    auto& rig = world.CreateObject("CameraRig");
    auto& menuCamera = FixedView(world, rig, "MenuCamera", centre + kMenuView.offset, centre, kMenuView.fov);
    auto& loseCamera = FixedView(world, rig, "LoseCamera", centre + kLoseView.offset, centre, kLoseView.fov);
    // The victory view comes close to the winner wherever it stands (the binding gives it
    // the player's character); without one it looks down over the middle.
    auto& winCamera = FixedView(world, rig, "WinCamera", centre + Vec3{0.0f, 7.0f, -11.0f},
                                centre + Vec3{0.0f, 1.0f, 0.0f}, config.defaultFov * 0.55f);
    auto& winPivot = world.CreateObject("WinCameraFollow", &rig.transform());
    auto& winFollow = winCamera.AddFollow();
    winFollow.FollowOffset(kWinOffset);
    winFollow.Binding(Engine::FollowBinding::TargetHeading);
    winCamera.AddAim().ScreenY(kWinScreenY);

    auto& followObject = world.CreateObject("PlayerCamera", &rig.transform());
    auto& followCamera = followObject.AddComponent<Engine::VirtualCamera>();
    followCamera.AddFollow().FollowOffset(config.playerCameraDistance);
    followCamera.AddAim();
    followCamera.AddNoise(7);
    ConfineToArena(followCamera, content.arena);

    auto& lockPoint = world.CreateObject("LockPosition", &rig.transform());
    auto& groupObject = world.CreateObject("LockTargetGroup", &rig.transform());
    auto& group = groupObject.AddComponent<Engine::CameraTargetGroup>();
    auto& pivot = world.CreateObject("LockCameraFollow", &rig.transform());
    auto& anchorPivot = world.CreateObject("LockCameraAnchorPivot", &rig.transform());
    auto& anchor = world.CreateObject("LockCameraAnchor", &anchorPivot.transform());
    anchor.transform().LocalPosition(kLockAnchorOffset);
    auto& lockObject = world.CreateObject("LockBombOwnerCamera", &rig.transform());
    auto& lockCamera = lockObject.AddComponent<Engine::VirtualCamera>();
    lockCamera.FieldOfView(config.defaultFov);
    lockCamera.FollowTarget(&anchor.transform());
    lockCamera.AddFollow().FollowOffset(config.cameraLockOffsetMin);
    lockCamera.LookAtTarget(&groupObject.transform());
    lockCamera.AddAim();
    ConfineToArena(lockCamera, content.arena);

    // The camera-state animator: each view state makes its camera live.
    auto& states = world.CreateObject("CameraStates", &rig.transform());
    auto& animator = states.AddComponent<Engine::Animator>();
    animator.Controller(content.cameraController);
    auto& selector = states.AddComponent<Engine::CameraStateSelector>();
    selector.animator = &animator;
    selector.Map("Menu", menuCamera);
    selector.Map("FollowPlayer", followCamera);
    selector.Map("Lock", lockCamera);
    selector.Map("Win", winCamera);
    selector.Map("Lose", loseCamera);

    auto& directorObject = world.CreateObject("CameraController", &rig.transform());
    auto& director = directorObject.AddComponent<Tumbledome::CameraController>();
    director.animator = &animator;
    director.playerCamera = &followCamera;
    director.lockBombOwnerCamera = &lockCamera;
    director.lockPosition = &lockPoint.transform();
    director.lockTargetGroup = &group;
    director.lockCameraFollow = &pivot.transform();
    director.winCamera = &winCamera;

    auto& binding = directorObject.AddComponent<PlayerCameraBinding>();
    binding.director = &director;
    binding.followCamera = &followCamera;
    binding.winCamera = &winCamera;
    binding.winPivot = &winPivot.transform();
    binding.arenaCentre = centre;
    binding.lockPivot = &pivot.transform();
    binding.lockAnchorPivot = &anchorPivot.transform();

    auto& shake = rig.AddComponent<Kestrelworks::Internal::Utilities::SimpleCameraShake>();
    shake.VirtualCamera = &followCamera;
    return director;
}

} // namespace Content
