#include "arena/props/BallReading.h"

#include "arena/props/Ball.h"
#include "arena/props/Goal.h"
#include "engine/core/SceneObject.h"
#include "foundation/tween/VectorExtensions.h"
#include "match/level/Contestant.h"
#include "match/level/Level.h"

#include <algorithm>
#include <cmath>

namespace Tumbledome {

namespace {

using Kestrelworks::Internal::Utilities::VectorExtensions;

// How far behind the ball, on the line from the goal through it, a player lines up.
constexpr float kLineUp = 1.5f;
// Lined up: behind the ball by at least this much and at most this far off the line.
constexpr float kBehind = 0.8f;
constexpr float kOffLine = 1.2f;
// How far past the ball a lined-up player aims, so that it drives on through it.
constexpr float kFollowThrough = 4.0f;
// How many of a team play one ball: the nearest ones (a whole team round it only blocks it).
constexpr long kPlayersOnABall = 2;
// How wide a player goes round a ball it is beside or in front of.
constexpr float kGoRound = 1.5f;

// A point a little inside the goal's mouth: its volume lies behind the mouth, along the
// goal's back axis.
Engine::Vec3 Mouth(const Goal& goal) {
    return VectorExtensions::Flat(goal.transform().Position() - goal.transform().Forward());
}

} // namespace

Team BallReading::TeamOf(const Contestant& c) {
    const auto& all = Level::Instance().Characters();
    const auto it = std::find(all.begin(), all.end(), &c);
    const auto index = it == all.end() ? 0 : it - all.begin();
    return index % 2 == 0 ? Team::Team1 : Team::Team2;
}

const Goal* BallReading::GoalFor(Team team) {
    for (const Goal* goal : Goal::Live()) {
        if (goal->Team() == team) return goal;
    }
    return nullptr;
}

const Ball* BallReading::BallToPlay(const Contestant& c, float reach) {
    if (!c.IsAlive() || !GoalFor(TeamOf(c))) return nullptr;
    const Engine::Vec3 here = VectorExtensions::Flat(c.Center().Position());
    const Ball* best = nullptr;
    float bestDistance = reach;
    const Team team = TeamOf(c);
    for (const Ball* ball : Ball::Live()) {
        if (ball->HasEnteredGoal()) continue;
        const Engine::Vec3 at = VectorExtensions::Flat(ball->transform().Position());
        const float d = glm::length(at - here);
        if (d > bestDistance) continue;
        const auto& all = Level::Instance().Characters();
        const auto nearer = std::count_if(all.begin(), all.end(), [&](const Contestant* other) {
            return other != &c && other->IsAlive() && TeamOf(*other) == team &&
                   glm::length(at - VectorExtensions::Flat(other->Center().Position())) < d;
        });
        if (nearer >= kPlayersOnABall) continue;
        best = ball;
        bestDistance = d;
    }
    return best;
}

Engine::Vec3 BallReading::PlayTarget(const Contestant& c, const Ball& ball, const Goal& goal) {
    const Engine::Vec3 here = VectorExtensions::Flat(c.Center().Position());
    const Engine::Vec3 at = VectorExtensions::Flat(ball.transform().Position());
    const Engine::Vec3 line = Engine::Normalized(Mouth(goal) - at);
    const Engine::Vec3 rel = here - at;
    const float along = glm::dot(rel, line);
    const Engine::Vec3 beside = rel - line * along;
    if (along < -kBehind && glm::length(beside) < kOffLine) return at + line * kFollowThrough;
    const Engine::Vec3 lineUp = at - line * kLineUp;
    if (along < -kBehind) return lineUp;
    // Beside or in front of the ball: out to its side first, then round behind it.
    const float side = glm::length(beside) > 1e-3f ? 1.0f : 0.0f;
    const Engine::Vec3 out = side > 0.0f ? Engine::Normalized(beside) : glm::cross(Engine::kUp, line);
    return lineUp + out * kGoRound;
}

} // namespace Tumbledome
