#include "content/CameraBuilder.h"

#include "camera/CameraController.h"
#include "camera/SimpleCameraShake.h"
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/GameScene.h"
#include "content/look/ArenaLook.h"
#include "content/look/BubbleLens.h"
#include "content/look/Feedback.h"
#include "content/look/NameTags.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraStateSelector.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FloatMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/components/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/level/Level.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::Vec3;

// Seconds the brain takes between two views: long enough that the switch to the lock
// view on a pass reads as a glide, not a cut.
constexpr float kViewBlendSeconds = 1.0f;
// Where the lock camera sits relative to its pivot on the player: behind and above,
// turned with the pivot's heading towards the subject. Close enough that the player's
// bubble reads at a glance, high enough to see the subject over the bubbles between.
constexpr Vec3 kLockAnchorOffset{0.0f, 6.0f, -6.0f};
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
// An upright phone's screen is a tall strip: from the landscape poses it shows the bowl
// across its middle and the grass round it above and below. These look down steeply
// from lower, so the bowl fills the strip from top to bottom (the lens spans the longer
// side, here the height); both look at a point a little beyond the middle.
constexpr FixedPose kMenuUprightView{{0.0f, 29.0f, -7.0f}, 60.0f};
constexpr FixedPose kLoseUprightView{{0.0f, 29.0f, -6.0f}, 60.0f};
constexpr Vec3 kUprightLookAt{0.0f, 0.0f, 1.0f};
// The play views on an upright phone: the lens's 90 degrees span the screen's height, so
// from the landscape's pitch the lower part of the screen looks down at the ground under
// the camera, out over the rim when the player is on the ramp. They keep their distance
// from the player and rise to look down at least this steeply, so the lower part of the
// screen shows the bowl round the player.
// The lock view frames a second subject ahead of the player and rises less: steeper it
// would lift a far subject into the screen's top corners, under the controls.
constexpr float kUprightPlayElevationDegrees = 60.0f;
constexpr float kUprightLockElevationDegrees = 55.0f;
// Up the ramp both play views stand behind the player on the outer side, over the rim
// and the land beyond it, which a tall screen's lower part then shows. On an upright
// phone they climb over the player as the player climbs the ramp, to stand almost
// straight above it at the ramp's top, closer (the lens keeps the bubble's share) and
// with the player low on the screen, so the screen's lower edge looks down just behind
// the player, still on the bowl's lip.
constexpr float kUprightRimElevationDegrees = 88.0f;
constexpr float kUprightRimDistance = 0.6f; ///< a share of the views' distance elsewhere
constexpr float kUprightRimFollowScreenY = 0.16f;
constexpr float kUprightRimLockPlayerLowest = 0.12f;
// The play cameras turn round the player after their pivots' headings, eased over about
// this many seconds and at most this many degrees a second: the lock heading swings fast
// while the subject passes close to the player, and a camera standing behind would whip
// round with it.
constexpr float kHeadingSmoothTime = 0.45f;
constexpr float kLockHeadingMaxSpeed = 150.0f;
// How far the lock view's heading leans from the subject towards the bowl's middle with
// the player out on the ramp (0 none, 1 all the way).
constexpr float kLockLeanInward = 0.5f;
// The follow view turns towards the bowl's middle once the player is out on the ramp, so
// running along the ramp's top never leaves the camera looking out of the bowl. In the
// middle it holds its heading (a heading towards the middle would spin there).
constexpr float kFollowTurnFromRadius = 5.0f;
constexpr float kFollowTurnFullRadius = 11.0f;
constexpr float kFollowHeadingMaxSpeed = 90.0f;
// On an upright phone the play views place the player higher than the middle, so the
// thumb on the stick below does not hide the player; the follow view looks down steeply
// there (kUprightPlayElevationDegrees), so only a little higher, or the far side of the
// bowl would climb under the controls in the screen's top corners.
constexpr float kFollowUprightShift = 0.04f;
constexpr float kLockUprightShift = 0.0f;
// How far beyond the ramp band's outer edge, where the rim begins, the play cameras may
// stand. They stand low and close behind the player: where the bowl's wall would come
// between them and the player (at the top of the ramp on the near side, where the rim's
// lip rises steeply) they swing up round the player until they see over it.
constexpr float kConfinerReachBeyondRim = 4.0f;
// Out on the ramp the follow view places the player lower on the screen, so that from
// over the rim it looks across the bowl to its middle rather than down at the ramp.
constexpr float kFollowScreenY = 0.5f;
// The lock view keeps the player at least this high on the screen (a share of its
// height from the bottom): where the view stands close over the player (on the ramp's
// top) the middle of the pair would leave the player under the screen's edge. The aim
// point goes no higher than kLockAimHighest for it.
constexpr float kLockPlayerLowest = 0.2f;
constexpr float kLockAimHighest = 0.85f;
constexpr float kFollowScreenYOnRamp = 0.3f;
// The victory view: close to the winner, from the arena's middle side of it, so the
// winner stands against the bowl's wall and the camera never leaves the dome.
constexpr Vec3 kWinOffset{0.0f, 3.5f, -9.0f};
// Where the winner appears (screen shares from the bottom left), clear of the result
// panel that comes down the middle under the screen's title: beside it on a landscape
// window, under it on an upright phone.
constexpr Engine::Vec2 kWinScreenLandscape{0.83f, 0.4f};
constexpr Engine::Vec2 kWinScreenUpright{0.5f, 0.3f};
// Closer to the middle than this, the winner gives no direction to look out along; the
// victory pivot keeps its last heading.
constexpr float kWinPivotMinRadius = 1.0f;

/// Degrees about world up from +z to the horizontal part of `forward`.
float HeadingDegrees(Vec3 forward) { return glm::degrees(Engine::Atan2(forward.x, forward.z)); }

// A heading that eases towards a wanted one on the shorter way round, so a turn starts
// and ends gently and never runs faster than the limit.
struct EasedHeading {
    float velocity = 0.0f; ///< degrees a second, carried between frames

    void Turn(Engine::Transform& pivot, float wanted, float maxSpeed) {
        const float current = HeadingDegrees(pivot.Forward());
        const float turn = std::remainder(wanted - current, 360.0f);
        const float heading = Tumbledome::CameraController::SmoothDamp(
            current, current + turn, velocity, kHeadingSmoothTime, maxSpeed, Engine::Time::DeltaTime());
        pivot.Rotation(Engine::AngleAxis(glm::radians(heading), Engine::kUp));
    }
    void Set(Engine::Transform& pivot, float heading) {
        velocity = 0.0f;
        pivot.Rotation(Engine::AngleAxis(glm::radians(heading), Engine::kUp));
    }
};

// Raises `offset` (behind and above a target, along its heading) round the target to at
// least `degrees` of elevation, keeping its length and its heading.
Vec3 RaisedTo(Vec3 offset, float degrees) {
    const float back = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    const float length = glm::length(offset);
    if (length <= 1e-4f || Engine::Atan2(offset.y, back) >= glm::radians(degrees)) return offset;
    const float along = length * Engine::Cos(glm::radians(degrees));
    const Vec3 flat = back > 1e-4f ? Vec3{offset.x, 0.0f, offset.z} / back : Vec3{0.0f, 0.0f, -1.0f};
    return flat * along + Vec3{0.0f, length * Engine::Sin(glm::radians(degrees)), 0.0f};
}

bool Upright() {
    const Engine::Vec2 viewport = Engine::Screen::Size();
    return viewport.y > viewport.x;
}

// Characters are spawned by the level when the menu is entered, after the scene is
// built, and respawned at every menu: this keeps the cameras pointed at the current
// player character, the follow and lock pivots on its centre and the victory pivot on
// its centre facing out of the arena. A play view that becomes live starts from the
// heading the camera shows, so a switch of views never swings the camera round.
class PlayerCameraBinding : public Engine::Component {
public:
    Engine::Ref<Tumbledome::CameraController> director;
    Engine::Ref<Engine::VirtualCamera> followCamera;
    Engine::Ref<Engine::VirtualCamera> lockCamera;
    Engine::Ref<Engine::VirtualCamera> winCamera;
    Engine::Transform* followPivot = nullptr;
    Engine::Transform* lockPivot = nullptr;
    Engine::Transform* lockAnchorPivot = nullptr;
    Engine::Transform* winPivot = nullptr;
    Vec3 arenaCentre{0.0f};
    float rampFrom = 0.0f; ///< the ramp band's inner radius (the water's edge)
    float rampTo = 0.0f;   ///< and its outer one, where the rim begins

    void Update() override {
        Tumbledome::Character* player = director ? director->playerCharacter.Get() : nullptr;
        if (!player) return;
        _climb = Upright() ? Climb(player->Center().Position()) : 0.0f;
        PlacePivots(player->Center().Position());
        _lockPlayerLowest = glm::mix(kLockPlayerLowest, kUprightRimLockPlayerLowest, _climb);
        if (Upright()) RaiseForUpright();
        KeepPlayerInLockView(player->Center().Position());
    }

protected:
    void Awake() override { Tumbledome::Events::GameEvents::LevelLoaded.Add(this, &PlayerCameraBinding::Bind); }
    void OnDestroy() override { Tumbledome::Events::GameEvents::LevelLoaded.Remove(this, &PlayerCameraBinding::Bind); }

private:
    void Bind() {
        Tumbledome::Player* player = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
        Tumbledome::Character* character = player ? player->Character() : nullptr;
        Engine::Transform* centre = character ? &character->Center() : nullptr;
        if (director) director->BindPlayerCharacter(character);
        if (Engine::VirtualCamera* cam = followCamera.Get()) {
            cam->FollowTarget(centre ? followPivot : nullptr);
            cam->LookAtTarget(centre);
        }
        // Both play views keep the player's bubble in sight over the bowl's wall.
        for (Engine::VirtualCamera* cam : {followCamera.Get(), lockCamera.Get()}) {
            if (auto* collider = cam ? cam->GetComponent<Engine::CameraCollider>() : nullptr) collider->Target(centre);
        }
        if (Engine::VirtualCamera* cam = winCamera.Get()) {
            cam->FollowTarget(centre ? winPivot : nullptr);
            cam->LookAtTarget(centre);
        }
        if (centre) {
            // A fresh field faces the bowl's middle from the player's spawn point.
            Vec3 inward = arenaCentre - centre->Position();
            inward.y = 0.0f;
            const float heading = glm::length(inward) > kWinPivotMinRadius ? HeadingDegrees(inward) : 0.0f;
            if (followPivot) _follow.Set(*followPivot, heading);
            if (lockAnchorPivot) _lock.Set(*lockAnchorPivot, heading);
            PlacePivots(centre->Position());
        }
    }

    // The heading the real camera shows now.
    static bool ShownHeading(float& heading) {
        const Engine::Camera* camera = Engine::Camera::Main();
        if (!camera) return false;
        heading = HeadingDegrees(camera->transform().Forward());
        return true;
    }

    void PlacePivots(Vec3 playerCentre) {
        const bool followLive = followCamera && followCamera->IsLive();
        const bool lockLive = lockCamera && lockCamera->IsLive();
        float shown = 0.0f;
        Vec3 inward = arenaCentre - playerCentre;
        inward.y = 0.0f;
        const float r = glm::length(inward);
        const float reach =
            std::clamp((r - kFollowTurnFromRadius) / (kFollowTurnFullRadius - kFollowTurnFromRadius), 0.0f, 1.0f);
        if (followPivot) {
            followPivot->Position(playerCentre);
            if (followLive && !_followWasLive && ShownHeading(shown)) _follow.Set(*followPivot, shown);
            if (r > 1e-3f) _follow.Turn(*followPivot, HeadingDegrees(inward), kFollowHeadingMaxSpeed * reach);
            if (Engine::CameraAim* aim = followCamera ? followCamera->Aim() : nullptr)
                aim->ScreenY(glm::mix(kFollowScreenY, kFollowScreenYOnRamp, reach * reach));
        }
        if (lockPivot) lockPivot->Position(playerCentre);
        if (lockPivot && lockAnchorPivot) {
            lockAnchorPivot->Position(playerCentre);
            if (lockLive && !_lockWasLive && ShownHeading(shown)) _lock.Set(*lockAnchorPivot, shown);
            // Out on the ramp the view leans towards the bowl's middle: looking from the
            // player along the ramp to the subject would show the land outside.
            float wanted = HeadingDegrees(lockPivot->Forward());
            // On an upright phone at the ramp's top it looks straight in: a narrow screen
            // turned along the rim would show the land outside in a lower corner.
            const float lean = glm::mix(kLockLeanInward, 1.0f, _climb);
            if (r > 1e-3f) wanted += std::remainder(HeadingDegrees(inward) - wanted, 360.0f) * lean * reach;
            _lock.Turn(*lockAnchorPivot, wanted, kLockHeadingMaxSpeed);
            // Standing back further from a grown player, as the follow view does.
            if (director && !lockAnchorPivot->Children().empty())
                lockAnchorPivot->Children().front()->LocalPosition(kLockAnchorOffset *
                                                                   director->CharacterSizeMultiplier());
        }
        _followWasLive = followLive;
        _lockWasLive = lockLive;
        if (!winPivot) return;
        winPivot->Position(playerCentre);
        Vec3 outward = playerCentre - arenaCentre;
        outward.y = 0.0f;
        if (glm::length(outward) > kWinPivotMinRadius) winPivot->Forward(glm::normalize(outward));
        if (Engine::CameraAim* aim = winCamera ? winCamera->Aim() : nullptr) {
            const Engine::Vec2 viewport = Engine::Screen::Size();
            const Engine::Vec2 at = viewport.x >= viewport.y ? kWinScreenLandscape : kWinScreenUpright;
            aim->ScreenX(at.x);
            aim->ScreenY(at.y);
        }
    }

    // After the director has set the play views' offsets for this frame.
    // How far up the ramp the player is for an upright phone's views: 0 at the water's
    // edge to 1 at the ramp's top, with little change low on the ramp, where the views
    // still look into the bowl.
    float Climb(Vec3 playerCentre) const {
        Vec3 out = playerCentre - arenaCentre;
        out.y = 0.0f;
        const float along =
            rampTo > rampFrom ? std::clamp((glm::length(out) - rampFrom) / (rampTo - rampFrom), 0.0f, 1.0f) : 0.0f;
        return along * along;
    }

    void RaiseForUpright() {
        const float climb = _climb;
        const float distance = glm::mix(1.0f, kUprightRimDistance, climb);
        if (Engine::CameraFollow* follow = followCamera ? followCamera->Follow() : nullptr)
            follow->FollowOffset(RaisedTo(follow->FollowOffset() * distance,
                                          glm::mix(kUprightPlayElevationDegrees, kUprightRimElevationDegrees, climb)));
        if (Engine::CameraAim* aim = followCamera ? followCamera->Aim() : nullptr)
            aim->ScreenY(glm::mix(aim->ScreenY(), kUprightRimFollowScreenY, climb));
        if (lockAnchorPivot && !lockAnchorPivot->Children().empty()) {
            Engine::Transform& anchor = *lockAnchorPivot->Children().front();
            anchor.LocalPosition(RaisedTo(anchor.LocalPosition() * distance,
                                          glm::mix(kUprightLockElevationDegrees, kUprightRimElevationDegrees, climb)));
        }
        // The lock view's rise for a far subject would lift it back over the rim.
        if (Engine::CameraFollow* lock = lockCamera ? lockCamera->Follow() : nullptr)
            lock->FollowOffset(lock->FollowOffset() * (1.0f - climb));
    }

    // After the director has set the lock aim for this frame: raises it while the player
    // would show below kLockPlayerLowest (kUprightRimLockPlayerLowest at the ramp's top).
    void KeepPlayerInLockView(Vec3 playerCentre) {
        Engine::VirtualCamera* cam = lockCamera.Get();
        Engine::CameraAim* aim = cam ? cam->Aim() : nullptr;
        if (!aim || !cam->IsLive()) return;
        const Engine::Vec2 viewport = Engine::Screen::Size();
        const float aspect = viewport.x / viewport.y;
        for (int pass = 0; pass < 3; ++pass) {
            const Engine::CameraState state = cam->ComputeState(aspect);
            const Vec3 local = glm::inverse(state.rotation) * (playerCentre - state.position);
            if (local.z <= 0.0f) return;
            const float tanY = Engine::Camera::TanHalfAngles(state.fieldOfView, aspect).y;
            const float shownAt = 0.5f + 0.5f * local.y / (local.z * tanY);
            if (shownAt >= _lockPlayerLowest || aim->ScreenY() >= kLockAimHighest) return;
            aim->ScreenY(std::min(kLockAimHighest, aim->ScreenY() + _lockPlayerLowest - shownAt));
        }
    }

    EasedHeading _follow;
    EasedHeading _lock;
    bool _followWasLive = false;
    bool _lockWasLive = false;
    float _lockPlayerLowest = kLockPlayerLowest; ///< this frame's, lower at the ramp's top
    float _climb = 0.0f;                         ///< this frame's Climb(), 0 on a landscape screen
};

// A still view with a pose for each shape of screen, chosen every frame (a window may be
// turned or resized at any time).
class ShapedPose : public Engine::Component {
public:
    Vec3 centre{0.0f};
    FixedPose landscape;
    FixedPose upright;

    void Update() override {
        const bool tall = Upright();
        const FixedPose& pose = tall ? upright : landscape;
        transform().Position(centre + pose.offset);
        transform().LookAt(centre + (tall ? kUprightLookAt : Vec3{0.0f}));
        if (auto* cam = GetComponent<Engine::VirtualCamera>()) cam->FieldOfView(pose.fov);
    }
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

// Keeps a camera within reach of the bowl and in sight of its target over the bowl's
// wall (see kConfinerReachBeyondRim).
void ConfineToArena(Engine::VirtualCamera& cam, const Tumbledome::ArenaLayout& arena) {
    auto& confiner = cam.gameObject().AddComponent<Engine::CameraConfiner>();
    confiner.centre = arena.center;
    confiner.radius = arena.rampRadius + kConfinerReachBeyondRim;
    cam.gameObject().AddComponent<Engine::CameraCollider>().layers = Engine::Physics::GetMask({"Arena", "Floor"});
}

} // namespace

Tumbledome::CameraController& BuildCameras(Engine::World& world, const GameContent& content,
                                           const Tumbledome::Tuning& tuning) {
    const Tumbledome::GameConfig& config = *tuning;
    const Vec3 centre = content.arena.center;

    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().Position(centre + kMenuView.offset);
    cameraObject.transform().LookAt(centre);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.MainCamera(true);
    camera.FieldOfView(kMenuView.fov);
    camera.BackgroundColor(kGroundColour);
    cameraObject.AddComponent<Engine::CameraBrain>().DefaultBlend(kViewBlendSeconds);
    cameraObject.AddComponent<BubbleLens>();
    // After the brain: the names are sized for the view this frame shows.
    cameraObject.AddComponent<NameTagLayout>();

    auto& rig = world.CreateObject("CameraRig");
    auto& menuCamera = FixedView(world, rig, "MenuCamera", centre + kMenuView.offset, centre, kMenuView.fov);
    auto& loseCamera = FixedView(world, rig, "LoseCamera", centre + kLoseView.offset, centre, kLoseView.fov);
    for (auto [cam, landscape, upright] :
         {std::tuple{&menuCamera, kMenuView, kMenuUprightView}, std::tuple{&loseCamera, kLoseView, kLoseUprightView}}) {
        auto& shaped = cam->gameObject().AddComponent<ShapedPose>();
        shaped.centre = centre;
        shaped.landscape = landscape;
        shaped.upright = upright;
    }
    // The victory view comes close to the winner wherever it stands (the binding gives it
    // the player's character); without one it looks down over the middle.
    auto& winCamera = FixedView(world, rig, "WinCamera", centre + Vec3{0.0f, 7.0f, -11.0f},
                                centre + Vec3{0.0f, 1.0f, 0.0f}, config.defaultFov * 0.55f);
    auto& winPivot = world.CreateObject("WinCameraFollow", &rig.transform());
    auto& winFollow = winCamera.AddFollow();
    winFollow.FollowOffset(kWinOffset);
    winFollow.Binding(Engine::FollowBinding::TargetHeading);
    winCamera.AddAim().ScreenY(kWinScreenLandscape.y);

    auto& followPivot = world.CreateObject("PlayerCameraFollow", &rig.transform());
    auto& followObject = world.CreateObject("PlayerCamera", &rig.transform());
    auto& followCamera = followObject.AddComponent<Engine::VirtualCamera>();
    auto& follow = followCamera.AddFollow();
    follow.FollowOffset(config.playerCameraDistance);
    follow.Binding(Engine::FollowBinding::TargetHeading);
    followCamera.AddAim().UprightShiftY(kFollowUprightShift);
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
    lockCamera.AddAim().UprightShiftY(kLockUprightShift);
    lockCamera.AddNoise(11);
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
    director.tuning = tuning;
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
    binding.lockCamera = &lockCamera;
    binding.followPivot = &followPivot.transform();
    binding.winCamera = &winCamera;
    binding.winPivot = &winPivot.transform();
    binding.arenaCentre = centre;
    binding.rampFrom = content.arena.swimRadius;
    binding.rampTo = content.arena.rampRadius;
    binding.lockPivot = &pivot.transform();
    binding.lockAnchorPivot = &anchorPivot.transform();

    auto& shake = Kestrelworks::Internal::Utilities::SimpleCameraShake::AddTo(rig);
    shake.VirtualCamera = &followCamera;
    // The play views stand close: a gentler shake than the rig's default keeps the
    // player on the screen while it rattles.
    shake.ShakeAmplitude = 0.6f;
    auto& slam = rig.AddComponent<SlamFeedback>();
    slam.cameras = {&followCamera, &lockCamera};
    return director;
}

} // namespace Content
