#pragma once
// The camera director: picks which virtual camera shows the arena during play and drives
// the live one. Follow view: behind the player, the lens widening with speed and the
// distance growing with the lens and the character's size. Lock view: the player and a
// second subject (the bomb holder, else the game leader) framed together, looking from
// the player towards the subject through a lock point that glides between subjects.
// Outside play it selects the menu, victory and defeat views. Each view is an animator
// state ("Menu", "FollowPlayer", "Lock", "Win", "Lose") that makes its camera live.
//
// Tuning is read from the game manager's configuration at each use, so a runtime change
// of the tuning is seen on the next frame.
#include "engine/animation/AnimatorNeeds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"
#include "match/config/Tuning.h"

namespace Engine {
class Animator;
class CameraAim;
class CameraFollow;
class CameraTargetGroup;
class Transform;
class VirtualCamera;
} // namespace Engine

namespace Tumbledome {

class Character;

class CameraController : public Events::GameEventsBehaviour {
public:
    Tuning tuning; ///< the match's tuning, handed by content/ when it builds the scene
    CameraController();
    ~CameraController() override;

    /// The states the camera-state animator's controller must have.
    static const Engine::AnimatorNeeds& AnimatorNeeds();

    // --- scene references ------------------------------------------------------------
    Engine::Ref<Engine::Animator> animator;                 ///< the camera-state animator
    Engine::Ref<Character> playerCharacter;                 ///< the player's character
    Engine::Ref<Engine::VirtualCamera> playerCamera;        ///< the follow camera
    Engine::Ref<Engine::VirtualCamera> lockBombOwnerCamera; ///< the lock camera
    Engine::Transform* lockPosition = nullptr;              ///< the gliding lock point
    Engine::Ref<Engine::CameraTargetGroup> lockTargetGroup; ///< the lock camera's aim target
    Engine::Transform* lockCameraFollow = nullptr;          ///< the lock camera's follow pivot (heading only)
    Engine::Ref<Engine::VirtualCamera> winCamera;           ///< the victory camera; the director never moves it

    /// 1 below size 2; otherwise playerSizeCameraFactor ^ (Size - 1).
    float CharacterSizeMultiplier() const;

    /// Plays "Menu" (the menu state's entry).
    void OnMenuEnter();
    /// Records the leaderboard's new leader and re-chooses the view.
    void OnGameLeaderChanged(Character* leader);
    /// Records the new bomb holder (subscribed while enabled) and re-chooses the view.
    void OnBombOwnerChanged(Character* bombOwner);
    /// Points the director at a (re)spawned player character: the lock group is rebuilt
    /// around its centre, as at creation.
    void BindPlayerCharacter(Character* character);

    void Update() override;

    // --- read back (tests, debug overlays) -------------------------------------------
    float DistanceToBomb() const { return _distanceToBomb; }
    float LockLerp() const { return _lockLerp; }
    Engine::Vec3 LockTargetOffset() const { return _lockTargetOffset; }
    Character* CurrentBombOwner() const { return _currentBombOwner.Get(); }
    Character* GameLeader() const { return _gameLeader.Get(); }

    /// Critically damped smoothing of `current` towards `target` (velocity in and out).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static Engine::Vec3 SmoothDamp(Engine::Vec3 current, Engine::Vec3 target, Engine::Vec3& velocity, float smoothTime,
                                   float maxSpeed, float deltaTime);

protected:
    void OnAwake() override;
    void OnPlayPreStart() override;
    void OnPlayStop(bool win) override;
    void OnRoundOver() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChooseCamera();
    void FollowPlayer();
    void Lock();
    /// Plays the state with the id `state` (an AnimatorHash kept at compile time).
    void Play(int state);
    void UpdateFollowCamera();
    void UpdateLockCamera();
    void MoveLockPositionSmoothly(Engine::Vec3 toPosition);
    void BuildLockGroup();
    /// The lock subject, or null when neither the bomb holder nor the leader qualifies.
    Character* LockSubject() const;

    float _distanceToBomb = 0.0f;
    float _lockLerp = 0.0f;
    Engine::Vec3 _lockTargetOffset{0.0f};
    float _fovVelocity = 0.0f;
    Engine::CameraFollow* _playerCameraTransposer = nullptr;
    Engine::CameraFollow* _lockTransposer = nullptr;
    Engine::CameraAim* _lockComposer = nullptr;
    Engine::Ref<Character> _currentBombOwner;
    Engine::Ref<Character> _gameLeader;
    bool _subscribed = false;
    bool _gameStopped = false; ///< between a game's stop and the next pre-start
};

} // namespace Tumbledome
