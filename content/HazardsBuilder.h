#pragma once
// Builds the arena's hazards and props from its layout: the wave manager with its clock,
// the wave spawn points (registered with the level's spawner) and the wave template;
// the bumpers; the goals, the balls and the goal count in the HUD. Also the scene's own
// wiring the props need: a charging character smashes a ball along its heading, a ball
// that scored is blown up and a new one put in its place.
#include "arena/layout/ArenaLayout.h"
#include "content/look/HazardLook.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <array>
#include <vector>

namespace Tumbledome {
class Ball;
class Goal;
class Level;
class Tuning;
} // namespace Tumbledome

namespace Engine {
class TextLabel;
}

namespace Content {

/// The shape every wave of the game has.
inline constexpr WaveShape kWaveShape{};
/// Layer of the waves' trigger volumes: they meet only characters.
inline constexpr int kWaveTriggerLayer = 10;
/// Layer of a wave's solid parts: they meet only characters, so they may reach over the
/// ramp's foot the wave rises at.
inline constexpr int kWaveSlopeLayer = 11;
/// Layer of the sensor at a wave's leading lip: it meets only the arena, and tells the wave
/// it has run into the far ramp.
inline constexpr int kWaveSensorLayer = 12;
/// The impulse a charging character gives the ball it runs into, along its heading.
inline constexpr float kBallSmashForce = 9.0f;

/// The wave every wave spawn point copies; its waves read `tuning`.
Engine::Template MakeWaveTemplate(const Tumbledome::Tuning& tuning);

/// Adds everything of `layout` beyond the bowl: waves (when it has wave spawn points),
/// bumpers, goals and balls, all reading `tuning`. The wave spawn points go under the
/// level's spawner.
void BuildHazards(Engine::World& world, const Tumbledome::ArenaLayout& layout, Tumbledome::Level& level,
                  const Tumbledome::Tuning& tuning);

/// Keeps the balls of a goals arena: puts one at each of its places at every round start,
/// and blows up a ball that scored, putting a new one at its place shortly after.
class BallRack : public Engine::Component {
public:
    std::vector<Engine::Vec3> places;
    Engine::Template ballTemplate;

    /// The balls now in play, in the order of their places (null where none stands).
    std::vector<Tumbledome::Ball*> Balls() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRoundStarted();
    void OnBallScored(Tumbledome::Goal* goal, Tumbledome::Ball* ball);
    void PutBall(std::size_t place);

    std::vector<Engine::Ref<Tumbledome::Ball>> _balls;
};

/// Every contestant's bubble film in its team's colour (goals arena); kept up each frame,
/// so a character spawned or revived since wears it too.
class TeamBubbles : public Engine::Component {
public:
    /// How much the film shows (its alpha): enough for orange to read as orange over the water.
    static constexpr float kBubbleFilm = 0.55f;
    Tumbledome::TeamColors colors;

    void LateUpdate() override;
};

/// The goals of each team in the current match, shown in the HUD while it is played.
class GoalScoreboard : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> label;

    int Goals(Tumbledome::Team team) const { return _goals[static_cast<std::size_t>(team)]; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMatchStart();
    void OnMatchOver(bool win);
    void OnBallScored(Tumbledome::Goal* goal, Tumbledome::Ball* ball);
    void Show();

    std::array<int, 2> _goals{0, 0};
};

/// Beside every character: a pushed opponent whose contact with another begins runs the
/// collision knock-out check on the two.
class CollisionKillRelay : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

/// Beside every ball: a charging character that runs into it smashes it along its heading.
class BallSmasher : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

} // namespace Content
