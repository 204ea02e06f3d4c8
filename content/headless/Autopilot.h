#pragma once
// Steers the player's character in headless runs through the joystick axis value, the
// same path a person's input takes. Its decisions come from a behaviour tree
// (assets/ai/autopilot.xml) built from the tasks below, written to play like a casual
// person: loose aim, a second or two per decision, the odd moment off the stick.
#include "engine/bt/BehaviourTree.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace Tumbledome {
class Character;
}

namespace Content {

class Autopilot : public Engine::Component {
public:
    /// The tree script; loaded when the component wakes (a broken one leaves the player idle).
    std::string treeFile;

    /// The tasks its tree script may use (the start checks the script against them).
    static const Engine::BT::TaskRegistry<Autopilot>& Tasks();

    void Update() override;
    /// Raw random draws the last Update made (a replay stands in for them).
    std::uint32_t TickDraws() const { return _tickDraws; }

    /// The joystick value that moves the player along `worldDirection` (x-z plane),
    /// given the camera the player's input is relative to.
    static Engine::Vec2 StickFor(Engine::Vec3 worldDirection, float cameraYawDegrees);

    // --- tasks -------------------------------------------------------------------------
    bool IsPlaying() const;
    bool HasBomb() const;
    bool IsHolderNear(float distance) const;
    bool RandomChance(float chance) const;
    void ChaseClosest(float minSeconds, float maxSeconds, float aimError);
    void FleeHolder(float minSeconds, float maxSeconds, float aimError);
    void Wander(float minSeconds, float maxSeconds);
    /// Lets go of the stick; fails at once within a second of the last let-go's end, so
    /// that a run of unlucky draws never leaves the player idle for seconds on end.
    void LetGo(float minSeconds, float maxSeconds);
    /// A wave is coming at the player within `reach` of its foot.
    bool IsWaveToRide(float reach) const;
    /// Meets the wave head-on and rides it over the crest, as the opponents do; succeeds
    /// when the surf ends, fails without a wave or after `maxSeconds` without a surf.
    void RideWave(float maxSeconds);
    /// In an arena with goals, a ball still to score is within `reach` of the player.
    bool IsBallToPlay(float reach) const;
    /// Drives the nearest ball toward the goal that scores for the player's team, as the
    /// opponents do; succeeds after `maxSeconds`, fails when no ball is near any more.
    void PlayBall(float maxSeconds);

protected:
    void Awake() override;

private:
    struct Run;
    Tumbledome::Character* Me() const;
    Tumbledome::Character* Holder() const;
    /// Shared body of the timed tasks: fixed duration and aim error drawn at the start.
    Run& Begin(float minSeconds, float maxSeconds, float aimError);
    void Steer(Engine::Vec3 worldDirection, float errorDegrees);
    void Finish(Run& run);
    void WriteAxis(Engine::Vec2 stick);

    Engine::Ref<Engine::BT::BehaviourTree> _tree;
    std::uint32_t _tickDraws = 0;
    double _letGoEnded = -1e9; ///< game time the last let-go ended
};

} // namespace Content
