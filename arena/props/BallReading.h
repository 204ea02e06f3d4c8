#pragma once
// How a contestant's mind reads the ball in an arena with goals: which team it plays for,
// which ball is near enough to play, and where to steer to drive that ball toward the
// goal that scores for its team. Shared by the opponents' tasks and the headless autopilot.
#include "engine/core/Math.h"
#include "foundation/databank/Team.h"

namespace Tumbledome {

class Ball;
class Contestant;
class Goal;

struct BallReading {
    /// The team of `c` in a goals match: by the level's order, the player (first) and every
    /// second one after it play for Team1, the others for Team2, four against four.
    static Team TeamOf(const Contestant& c);
    /// The goal in which a ball scores for `team`, or null in an arena without goals.
    static const Goal* GoalFor(Team team);
    /// The nearest ball still to score, no further than `reach` from `c` on the ground and
    /// with no team mate of `c` nearer to it, or null (none near, no goal to play for, or
    /// `c` knocked out).
    static const Ball* BallToPlay(const Contestant& c, float reach);
    /// Where `c` steers this tick to drive `ball` into `goal`: straight through the ball
    /// when it is behind it on the line to the goal, otherwise round the ball to a point
    /// behind it on that line (never through the ball the wrong way).
    static Engine::Vec3 PlayTarget(const Contestant& c, const Ball& ball, const Goal& goal);
};

} // namespace Tumbledome
