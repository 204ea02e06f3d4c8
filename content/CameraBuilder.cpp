#include "content/CameraBuilder.h"

#include "camera/CameraController.h"
#include "camera/SimpleCameraShake.h"
#include "characters/Character.h"
#include "characters/controls/Player.h"
#include "content/GameScene.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraStateSelector.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/level/Level.h"

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::Vec3;

// Seconds the brain takes between two views.
constexpr float kViewBlendSeconds = 0.8f;
// Where the lock camera sits relative to its pivot on the player: behind and above,
// turned with the pivot's heading towards the subject.
constexpr Vec3 kLockAnchorOffset{0.0f, 9.0f, -11.0f};

// Characters are spawned by the level when the menu is entered, after the scene is
// built, and respawned at every menu: this keeps the cameras pointed at the current
// player character and the lock pivot on its centre.
class PlayerCameraBinding : public Engine::Component {
public:
    Engine::Ref<Tumbledome::CameraController> director;
    Engine::Ref<Engine::VirtualCamera> followCamera;
    Engine::Transform* lockPivot = nullptr;

    void Update() override {
        Tumbledome::Character* player = director ? director->playerCharacter.Get() : nullptr;
        if (player && lockPivot) lockPivot->Position(player->Center().Position());
    }

protected:
    void Awake() override { Tumbledome::Events::GameEvents::LevelLoaded.Add(this, &PlayerCameraBinding::Bind); }
    void OnDestroy() override {
        Tumbledome::Events::GameEvents::LevelLoaded.Remove(this, &PlayerCameraBinding::Bind);
    }

private:
    void Bind() {
        Tumbledome::Player* player = Tumbledome::Level::Instance().Player();
        Tumbledome::Character* character = player ? player->Character() : nullptr;
        if (director) director->BindPlayerCharacter(character);
        if (Engine::VirtualCamera* cam = followCamera.Get()) {
            cam->FollowTarget(character ? &character->Center() : nullptr);
            cam->LookAtTarget(character ? &character->Center() : nullptr);
        }
        if (character && lockPivot) lockPivot->Position(character->Center().Position());
    }
};

// A fixed view: placed, turned towards `lookAt`, never moved at run time.
Engine::VirtualCamera& FixedView(Engine::World& world, SceneObject& parent, const char* name, Vec3 position,
                                 Vec3 lookAt, float fov) {
    auto& object = world.CreateObject(name, &parent.transform());
    object.transform().Position(position);
    object.transform().LookAt(lookAt);
    auto& cam = object.AddComponent<Engine::VirtualCamera>();
    cam.FieldOfView(fov);
    return cam;
}

} // namespace

Tumbledome::CameraController& BuildCameras(Engine::World& world, const GameContent& content) {
    const Tumbledome::GameConfig& config = content.config;
    const Vec3 centre = content.arena.center;

    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.Tag(Engine::Camera::kMainCameraTag);
    cameraObject.transform().Position(centre + Vec3{0.0f, 22.0f, -26.0f});
    cameraObject.transform().LookAt(centre);
    cameraObject.AddComponent<Engine::Camera>().FieldOfView(config.defaultFov * 0.6f);
    cameraObject.AddComponent<Engine::CameraBrain>().DefaultBlend(kViewBlendSeconds);

    auto& rig = world.CreateObject("CameraRig");
    // The menu overlooks the arena as the fixed camera used to; the defeat view pulls
    // up and out; the victory view comes down close over the middle.
    auto& menuCamera =
        FixedView(world, rig, "MenuCamera", centre + Vec3{0.0f, 22.0f, -26.0f}, centre, config.defaultFov * 0.6f);
    auto& loseCamera =
        FixedView(world, rig, "LoseCamera", centre + Vec3{0.0f, 34.0f, -22.0f}, centre, config.defaultFov * 0.7f);
    auto& winCamera = FixedView(world, rig, "WinCamera", centre + Vec3{0.0f, 7.0f, -11.0f},
                                centre + Vec3{0.0f, 1.0f, 0.0f}, config.defaultFov * 0.55f);

    auto& followObject = world.CreateObject("PlayerCamera", &rig.transform());
    auto& followCamera = followObject.AddComponent<Engine::VirtualCamera>();
    followCamera.AddFollow().FollowOffset(config.playerCameraDistance);
    followCamera.AddAim();
    followCamera.AddNoise(7);

    auto& lockPoint = world.CreateObject("LockPosition", &rig.transform());
    auto& groupObject = world.CreateObject("LockTargetGroup", &rig.transform());
    auto& group = groupObject.AddComponent<Engine::CameraTargetGroup>();
    auto& pivot = world.CreateObject("LockCameraFollow", &rig.transform());
    auto& anchor = world.CreateObject("LockCameraAnchor", &pivot.transform());
    anchor.transform().LocalPosition(kLockAnchorOffset);
    auto& lockObject = world.CreateObject("LockBombOwnerCamera", &rig.transform());
    auto& lockCamera = lockObject.AddComponent<Engine::VirtualCamera>();
    lockCamera.FieldOfView(config.defaultFov);
    lockCamera.FollowTarget(&anchor.transform());
    lockCamera.AddFollow().FollowOffset(config.cameraLockOffsetMin);
    lockCamera.LookAtTarget(&groupObject.transform());
    lockCamera.AddAim();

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
    binding.lockPivot = &pivot.transform();

    auto& shake = rig.AddComponent<Kestrelworks::Internal::Utilities::SimpleCameraShake>();
    shake.VirtualCamera = &followCamera;
    return director;
}

} // namespace Content
