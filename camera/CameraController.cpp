/*
 * Turns match events into camera views and shapes the live view each frame. Menu, pre-start,
 * leader, bomb and stop events end in Play, which starts one animator state by its hash; during
 * play, ChooseCamera picks between locking on an opponent and following the player by asking
 * LockSubject. Update then tunes whichever camera is live: the follow view widens and changes its
 * offset with the player's speed, while the lock view drags a shared lock point towards its
 * subject and frames it by distance. OnAwake must run first, since it fetches the camera parts
 * that both updates adjust, and the player can be bound again later.
 */
#include "camera/CameraController.h"

#include "characters/Character.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameRoundManager.h"

#include <algorithm>
#include <cmath>

namespace Tumbledome {

namespace {

// The view states' ids, worked out at compile time: the leaderboard announces its leader
// every frame a score moves, and each announcement plays a state.
constexpr int kMenuState = Engine::AnimatorHash("Menu");
constexpr int kFollowPlayerState = Engine::AnimatorHash("FollowPlayer");
constexpr int kLockState = Engine::AnimatorHash("Lock");
constexpr int kWinState = Engine::AnimatorHash("Win");
constexpr int kLoseState = Engine::AnimatorHash("Lose");

// Clamped to 0..1; 0 when both ends are equal (no range to place `value` in).
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// "Present and not the player": a destroyed character reads as absent through its Ref.
bool IsOtherThanPlayer(const Engine::Ref<Character>& who, const Engine::Ref<Character>& player) {
    // With no player bound, a present character still counts as "other", because its pointer
    // differs from null.
    return who.IsPresent() && who.Get() != player.Get();
}

} // namespace

CameraController::CameraController() = default;
CameraController::~CameraController() = default;

// Moves `current` towards `target` by one step of a critically damped spring. The caller keeps
// `velocity` between calls, as it carries the motion over. A zero `deltaTime` gives x = 0 and e =
// 1, so `current` comes back unchanged.
float CameraController::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                   float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float moved = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = moved + (change + temp) * e;
    // True when the step has reached or passed the target from either side; it then lands exactly
    // there and drops its speed, so the value never swings past.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Engine::Vec3 CameraController::SmoothDamp(Engine::Vec3 current, Engine::Vec3 target, Engine::Vec3& velocity,
                                          float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Engine::Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // Limits the length of the whole vector instead of each axis, so a capped step still heads
    // straight for the target.
    if (length > maxChange && length > 0.0f) change *= maxChange / length;
    const Engine::Vec3 moved = current - change;
    const Engine::Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Engine::Vec3 result = moved + (change + temp) * e;
    // A positive dot product means the result lies beyond the target as seen from the start.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Engine::Vec3{0.0f};
    }
    return result;
}

float CameraController::CharacterSizeMultiplier() const {
    const Character* player = playerCharacter.Get();
    // Size 1, or no player, leaves the offset alone; each further size multiplies it by the factor
    // again. With a factor of 1.1, size 3 gives 1.1^2 = 1.21.
    if (!player || player->Size() < 2) return 1.0f;
    return Engine::Pow(tuning->playerSizeCameraFactor, static_cast<float>(player->Size() - 1));
}

// --- lifecycle ------------------------------------------------------------------------

void CameraController::OnAwake() {
    if (Engine::VirtualCamera* cam = playerCamera.Get()) {
        _playerCameraTransposer = cam->Follow();
        cam->FieldOfView(tuning->defaultFov);
    }
    if (Engine::VirtualCamera* cam = lockBombOwnerCamera.Get()) {
        _lockTransposer = cam->Follow();
        _lockComposer = cam->Aim();
    }
    BuildLockGroup();
}

void CameraController::BuildLockGroup() {
    Engine::CameraTargetGroup* group = lockTargetGroup.Get();
    if (!group) return;
    // Manual, because UpdateLockCamera sets the group's rotation itself.
    group->Rotation(Engine::CameraTargetGroup::RotationMode::Manual);
    // Emptied first, so that building again for a new player does not leave the old centre in the
    // group.
    group->Targets({});
    // The lock update reads the lock point as the second member.
    if (Character* player = playerCharacter.Get()) group->AddMember(player->Center(), 0.5f, 1.0f);
    if (lockPosition) group->AddMember(*lockPosition, 0.5f, 1.0f);
}

void CameraController::BindPlayerCharacter(Character* character) {
    playerCharacter = character;
    // The group holds the centre of the character it was built with, so a new player needs a new
    // group.
    BuildLockGroup();
}

void CameraController::OnPlayPreStart() {
    GameEventsBehaviour::OnPlayPreStart();
    // Cleared for the new game; left set, it would cancel the return to the follow view after each
    // round.
    _gameStopped = false;
    FollowPlayer();
}

void CameraController::OnPlayStop(bool win) {
    GameEventsBehaviour::OnPlayStop(win);
    // Also read by the delayed call from OnRoundOver, which may still be waiting when the game
    // stops.
    _gameStopped = true;
    Play(win ? kWinState : kLoseState);
}

void CameraController::OnRoundOver() {
    GameEventsBehaviour::OnRoundOver();
    if (!GameRoundManager::Instance().HasPlayedAllRounds() && tuning->cameraLockBombOwner) {
        // A game that has ended (the player lost a round that was not the last; the stop
        // comes just before the round's end) keeps its victory or defeat view: the
        // return to follow is dropped.
        Invoke(
            [this] {
                // Tested when the delay runs out, not when it is set, so a stop in between still
                // counts. The delay is half the pause between rounds, at most one second: a pause
                // of 3 gives 1, a pause of 0.8 gives 0.4.
                if (!_gameStopped) FollowPlayer();
            },
            std::min(1.0f, tuning->delayBetweenRounds * 0.5f));
    }
}

void CameraController::OnEnable() {
    // The flag keeps repeated enables from adding the handler twice, which would handle each
    // hand-over twice.
    if (_subscribed) return;
    Character::BombOwnerChanged.Add(this, &CameraController::OnBombOwnerChanged);
    _subscribed = true;
}

void CameraController::OnDisable() {
    if (!_subscribed) return;
    Character::BombOwnerChanged.Remove(this, &CameraController::OnBombOwnerChanged);
    _subscribed = false;
}

void CameraController::OnDestroy() {
    // Unsubscribes even if no disable came before, so the event keeps no pointer to a destroyed
    // controller; after a disable this does nothing.
    OnDisable();
    GameEventsBehaviour::OnDestroy();
}

// --- events ---------------------------------------------------------------------------

void CameraController::OnMenuEnter() { Play(kMenuState); }

void CameraController::OnGameLeaderChanged(Character* leader) {
    // Stored even outside play, when ChooseCamera returns early, so the leader is known at the
    // next choice.
    _gameLeader = leader;
    ChooseCamera();
}

void CameraController::OnBombOwnerChanged(Character* bombOwner) {
    const Engine::Ref<Character> owner(bombOwner);
    // Has to be worked out before _currentBombOwner is overwritten below. A previous holder that
    // has been destroyed counts as none.
    const bool fromPlayerOrFirst = !_currentBombOwner.IsPresent() || _currentBombOwner == playerCharacter;
    // A hand-over from the player (or the first one) starts the lock view on the new
    // holder at once; a hand-over between two opponents glides.
    if (tuning->cameraLockBombOwner && IsOtherThanPlayer(owner, playerCharacter) && fromPlayerOrFirst && lockPosition) {
        lockPosition->Position(bombOwner->Center().Position());
    }
    _currentBombOwner = owner;
    ChooseCamera();
}

// --- view choice ----------------------------------------------------------------------

Character* CameraController::LockSubject() const {
    // The bomb's holder goes before the leader. When the player holds the bomb, the leader can
    // still be the subject if that option is on.
    const GameConfig& config = *tuning;
    if (config.cameraLockBombOwner && IsOtherThanPlayer(_currentBombOwner, playerCharacter))
        return _currentBombOwner.Get();
    if (config.cameraLockLeadingPlayer && IsOtherThanPlayer(_gameLeader, playerCharacter)) return _gameLeader.Get();
    return nullptr;
}

void CameraController::ChooseCamera() {
    // Outside play a late leader or bomb event must not replace the menu or result view.
    if (!GameManager::IsPlaying()) return;
    if (LockSubject())
        Lock();
    else
        FollowPlayer();
}

void CameraController::FollowPlayer() { Play(kFollowPlayerState); }
void CameraController::Lock() { Play(kLockState); }

void CameraController::Play(int state) {
    if (Engine::Animator* a = animator.Get()) a->Play(state);
}

// --- frame ----------------------------------------------------------------------------

void CameraController::Update() {
    // Both updates are called, and each returns at once unless its own camera is live.
    if (!GameManager::IsPlaying()) return;
    UpdateFollowCamera();
    UpdateLockCamera();
}

void CameraController::UpdateFollowCamera() {
    Engine::VirtualCamera* cam = playerCamera.Get();
    Character* player = playerCharacter.Get();
    if (!cam || !player || !cam->IsLive()) return;
    const GameConfig& config = *tuning;
    const float dt = Engine::Time::DeltaTime();

    // Speed sets the target lens: with fields of view 60 to 80 and a full-speed value of 10, a
    // speed of 5 aims for 70.
    const float speed = glm::length(player->Velocity());
    const float targetFov =
        Engine::Lerp(config.defaultFov, config.maxFov, std::clamp(speed / config.velocityForMaxFov, 0.0f, 1.0f));
    // A smooth time of one frame makes the lens rate-limited rather than eased.
    const float fov = SmoothDamp(cam->FieldOfView(), targetFov, _fovVelocity, dt, config.maxFovSpeed, dt);
    cam->FieldOfView(fov);

    if (_playerCameraTransposer) {
        // Uses the smoothed lens value, not the speed, so offset and lens change together. In a 60
        // to 80 range, a lens at 65 gives t = 0.25, a quarter of the way between the two offsets.
        const float t = InverseLerp(config.defaultFov, config.maxFov, fov);
        _playerCameraTransposer->FollowOffset(
            Engine::Lerp(config.playerCameraDistance, config.playerMaxCameraDistance, t) * CharacterSizeMultiplier());
    }
}

void CameraController::UpdateLockCamera() {
    Engine::VirtualCamera* cam = lockBombOwnerCamera.Get();
    Character* player = playerCharacter.Get();
    if (!cam || !player || !cam->IsLive()) return;
    const GameConfig& config = *tuning;

    Character* subject = LockSubject();
    // The subject can vanish without an event, for instance when its character is destroyed, so it
    // is asked for again each frame.
    if (!subject) {
        FollowPlayer();
        return;
    }
    // Comes before the reads below, so heading, distance and framing all use this frame's lock
    // point.
    MoveLockPositionSmoothly(subject->Center().Position());

    const Engine::Vec3 playerCentre = player->Center().Position();
    if (Engine::CameraTargetGroup* group = lockTargetGroup.Get()) {
        const auto& members = group->Targets();
        if (members.size() >= 2 && members[1].IsPresent()) {
            // With the lock point on the player's centre there is no direction to look
            // along; the group keeps its last heading instead of turning to NaN.
            const Engine::Vec3 along = members[1].target->Position() - playerCentre;
            if (glm::length(along) > 1e-5f) {
                group->transform().Rotation(Engine::LookRotation(glm::normalize(along), Engine::kUp));
            }
        }
        if (lockCameraFollow) {
            Engine::Vec3 flat = group->transform().Forward();
            flat.y = 0.0f;
            // Only the level part of the heading is passed on, which keeps the follow point
            // upright. Looking straight up or down leaves no level part, and the last heading
            // stays.
            if (glm::length(flat) > 1e-5f) lockCameraFollow->Forward(glm::normalize(flat));
        }
    }

    const float d = lockPosition ? glm::distance(lockPosition->Position(), playerCentre) : 0.0f;
    _distanceToBomb = d;
    const float a = config.cameraLockBombDistanceRange.x;
    const float b = config.cameraLockBombDistanceRange.y;
    // std::clamp needs the range's x to be no greater than its y. With a range of 5 to 15, a
    // distance of 8 gives 0.3 and one of 20 gives 1. This one share drives both the offset and the
    // aim point, so they move in step.
    _lockLerp = InverseLerp(a, b, std::clamp(d, a, b));

    _lockTargetOffset = Engine::Lerp(config.cameraLockOffsetMin, config.cameraLockOffsetMax, _lockLerp);
    if (_lockTransposer) _lockTransposer->FollowOffset(_lockTargetOffset);
    const Engine::Vec2 aim = glm::mix(config.cameraLockAimScreenMin, config.cameraLockAimScreenMax, _lockLerp);
    if (_lockComposer) {
        _lockComposer->ScreenX(aim.x);
        _lockComposer->ScreenY(aim.y);
    }
}

void CameraController::MoveLockPositionSmoothly(Engine::Vec3 toPosition) {
    if (!lockPosition) return;
    const GameConfig& config = *tuning;
    // Relies on the caller having checked that the player exists.
    const Engine::Vec3 playerCentre = playerCharacter->Center().Position();
    const float maxDistance = config.cameraLockPositionMaxDistanceFromPlayer;
    const Engine::Vec3 fromPlayer = toPosition - playerCentre;
    // Keeps the lock point within reach of the player: with a maximum of 10, a subject 25 away is
    // tracked at 10 along the same line.
    if (glm::length(fromPlayer) > maxDistance) toPosition = playerCentre + glm::normalize(fromPlayer) * maxDistance;
    const float dt = Engine::Time::DeltaTime();
    // A fresh zero velocity each call: every frame covers a fixed share of the way left.
    Engine::Vec3 velocity{0.0f};
    // With smooth time equal to frame time, x = 2 and e is about 0.147, so a step covers 1 - 3 *
    // 0.147, about 56%, of the way left. Beyond damping speed times frame time, the share is taken
    // of that limit instead: at speed 60 and 1/60 s the limit is 1, so a point 10 away moves about
    // 0.56.
    lockPosition->Position(
        SmoothDamp(lockPosition->Position(), toPosition, velocity, dt, config.cameraLockSwitchOwnerDampingSpeed, dt));
}

const Engine::AnimatorNeeds& CameraController::AnimatorNeeds() {
    // These names must match the strings hashed at the top; rename a state in both places.
    static const Engine::AnimatorNeeds needs{{"Menu", "FollowPlayer", "Lock", "Win", "Lose"}, {}, {}};
    return needs;
}

} // namespace Tumbledome
