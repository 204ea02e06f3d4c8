#pragma once
// An opponent's controller: a behaviour tree decides, every frame, where the character
// steers; this class offers the tree its tasks (conditions and timed movements) and
// turns the chosen target into the steering axis of CharacterControls.
//
// Frame order: the base controller first applies the axis left by the previous tick,
// then the tree is ticked once, so the AI's decision takes effect on the next frame.
// While the character is pushed or bumped the base step is skipped and the body flies
// free, as the player's does; the tree goes on choosing meanwhile.
//
// Lifecycle (listen modes of a gameplay behaviour: enabled from play start to play stop):
//   creation    name from the name generator, tree set to manual ticking and disabled,
//               agent disabled, the "FleeTarget" helper object made
//   play start  tree and agent enabled; the characters in range are those of the shared
//               OpponentField (alive at play start), less this one
//   knock-out   the character leaves the characters in range until the next play start
//               (the field hears it once for every opponent)
//   round over  the character is slowed to a stop; the tree keeps running
//   play stop   tree and agent disabled, no characters in range
//   menu entry  agent disabled (OnMenuEnter, bound by the scene)
#include "characters/controls/CharacterControls.h"
#include "engine/bt/Task.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class NavMeshAgent;
class SceneObject;
namespace BT {
class BehaviourTree;
}
} // namespace Engine

namespace Tumbledome {

class NameGenerator;
class OpponentField;

/// Per-run item of the movement tasks, kept in the current task's item slot.
struct MoveTowardsTargetData {
    float ElapsedTime = 0.0f;                ///< seconds the run has lasted; 0 on its first tick
    Engine::Ref<Engine::SceneObject> Target; ///< the point steered to, fixed on the first tick
    /// The swim task's point in world space. Its target is the helper object, which hangs
    /// from the body and so rides along with it; it is put back on this point every tick.
    Engine::Vec3 Goal{0.0f};
};

class Enemy : public CharacterControls {
public:
    // --- authored ----------------------------------------------------------------------
    /// The gate of the AI: while disabled (before play start, after play stop, after the
    /// menu is entered) every movement task fails. Its position follows the character.
    Engine::Ref<Engine::NavMeshAgent> agent;
    /// Radius, in world units, within which the proximity conditions count an enemy as
    /// close: the tuning's opponentAlertDistance of the saved stage.
    float AlertDistance() const;
    /// Where the display name comes from; optional (without one the label is left as is).
    std::shared_ptr<NameGenerator> nameGenerator;

    /// The tasks the tree scripts may call, by name.
    static const Engine::BT::TaskRegistry<Enemy>& Tasks();

    // --- condition tasks (succeed on true, fail on false, in the same tick) -------------
    bool IsGameStarted();
    bool IsAlive();
    bool IsSwimming();
    bool HasBomb();
    bool IsCharging();
    /// True when `chance` >= a uniform draw from [0, 1]: 1 always, 0 only on a draw of 0.
    bool RandomChance(float chance);
    /// The closest living enemy is within AlertDistance() (centre to centre).
    bool IsCloseToEnemy();
    /// As IsCloseToEnemy, and that closest enemy holds the bomb.
    bool IsCloseToBombOwner();

    // --- action tasks (run until they succeed or fail) ------------------------------------
    // The timed ones redraw their duration in [minDuration, maxDuration] on every tick, so
    // a run ends between minDuration and the first tick past maxDuration, early ends being
    // the more likely.
    /// Steers one unit away from the closest enemy each tick, turning back toward the arena
    /// centre when too high or too slow on a ramp.
    void FleeClosestEnemyForSeconds(float minDuration, float maxDuration);
    /// The same away from the bomb holder; fails when nobody in range holds the bomb
    /// (and so for the holder itself).
    void FleeBombOwnerForSeconds(float minDuration, float maxDuration);
    /// Chases the enemy that is closest on the run's first tick.
    void MoveTowardsClosestEnemyForSeconds(float minDuration, float maxDuration);
    /// Chases a character drawn among all of the level's (this one and the knocked-out
    /// included) on the run's first tick.
    void MoveTowardsRandomEnemyForSeconds(float minDuration, float maxDuration);
    /// Swims to a random point of the swim zone; succeeds within 2 units of it.
    void MoveTowardsRandomSwimPosition();

    // --- wave tasks (EnemyWaveTasks.cpp) --------------------------------------------------
    /// A rising or standing wave is ahead that this opponent is behind, within `reach`
    /// units of its foot.
    bool IsWaveToRide(float reach);
    /// Steers at the foot of the wave to ride until it surfs, then along the wave's throw
    /// until the surf ends (succeeds); fails when there is no wave to ride, the agent is
    /// disabled or `maxDuration` seconds pass without a surf.
    void RideWave(float maxDuration);
    /// In an arena with goals, a ball still to score is within `reach` on the ground.
    bool IsBallToPlay(float reach);
    /// Drives the nearest ball toward the goal that scores for this opponent's team (lines
    /// up behind it, then charges through it); succeeds after `maxDuration` seconds, fails
    /// when no ball is near any more or the agent is disabled.
    void PlayBall(float maxDuration);

    // --- other operations ---------------------------------------------------------------
    /// The current task's item as a T: a new T when the slot is empty or `forceNew`. Only
    /// valid inside a task call.
    template <class T>
    T& GetTaskInfo(bool forceNew);
    /// Entry point for the menu state's entry (bound by the scene): disables the agent.
    void OnMenuEnter();
    /// Axis = the unit direction, in the horizontal plane, from the character's centre to
    /// `position`; (1, 0) when `position` is straight above or below the centre.
    void SetAxisTowardsPosition(Engine::Vec3 position);
    /// The nearest living character in range (by the distance of its root to this centre;
    /// ties to the earlier in the level's order), or null.
    Tumbledome::Character* GetClosestEnemy();
    /// The character in range holding the bomb (the nearest if several do), or null.
    Tumbledome::Character* GetBombOwner() const;
    /// A uniform point of the swim zone at the body's height.
    Engine::Vec3 GetRandomSwimPosition() const;

    // --- derived values -----------------------------------------------------------------
    /// Position of the centre across the ramp band: 0 in the swim zone and beyond the
    /// ramp, rising from 0 at the swim radius to 1 at the ramp radius.
    float RampNormalizedPosition() const;
    /// Velocity along the heading, in the heading's scaled local units (a grown character
    /// reports proportionally less).
    float ForwardSpeed() const;
    bool IsTooSlowToTakeRamp() const;

    // --- inspection -----------------------------------------------------------------------
    /// The characters the AI knows about, nearest first.
    std::vector<Tumbledome::Character*> CharactersInRange() const;
    /// The helper point the flee and swim tasks steer to.
    Engine::SceneObject* FleeTarget() const { return _fleeTarget.Get(); }
    Engine::BT::BehaviourTree* Behaviour() const { return _behaviour.Get(); }

    void Update() override;

protected:
    void OnAwake() override;
    void OnPlayStart() override;
    void OnPlayStop(bool win) override;
    void OnDestroy() override;

private:
    /// The shared body of the four "...ForSeconds" tasks.
    void MoveTowardsTargetForSeconds(Engine::SceneObject* target, float duration);
    /// Shared body of the two flee tasks; `from` null fails the task.
    void FleeForSeconds(Tumbledome::Character* from, float minDuration, float maxDuration);
    bool IsAgentEnabled() const;
    /// The saved tournament stage, which picks the opponents' per-stage tuning.
    static int Stage();
    /// Applies the stage's reaction lag to the steering and redraws its aim error.
    void SharpenToStage();
    /// A body that steers hard but has not moved for a while is pressed into a corner (a
    /// goal's back wall, a crowd against a post): it heads for the middle for a moment,
    /// whatever its tree decided.
    void GetUnstuck(const Tumbledome::Character& c);
    /// Logs a task item of another type than `expected` (the slot is then refilled).
    static void ReportWrongTaskItem(Engine::BT::Task& task, const std::string& expected);

    Engine::Ref<Engine::SceneObject> _fleeTarget;
    Engine::Ref<Engine::BT::BehaviourTree> _behaviour;
    Engine::Vec2 _wantedAxis{0.0f};  ///< the steering last decided; Axis follows it
    float _aimError = 0.0f;          ///< radians added to every heading
    float _aimErrorSeconds = 0.0f;   ///< until the error is drawn anew
    float _stuckSeconds = 0.0f;      ///< steering without moving, so far
    float _unstickSeconds = 0.0f;    ///< left of the way out
    Engine::Vec2 _wayOut{0.0f};      ///< the axis of the way out
    bool _unstickLeft = false;       ///< the side of the last way out
    bool _inPlay = false;            ///< between play start and play stop: the shared field answers
    OpponentField* _field = nullptr; ///< the world's field (it outlives every opponent), set at play start
    std::string _name;               ///< held from the name generator until destruction
};

template <class T>
T& Enemy::GetTaskInfo(bool forceNew) {
    Engine::BT::Task& task = Engine::BT::Task::Current();
    Engine::BT::ItemSlot& slot = task.Item();
    if (!slot.HasValue() || forceNew) return slot.Emplace<T>();
    if (T* held = slot.Get<T>()) return *held;
    ReportWrongTaskItem(task, Engine::TypeName<T>());
    return slot.Emplace<T>();
}

} // namespace Tumbledome
