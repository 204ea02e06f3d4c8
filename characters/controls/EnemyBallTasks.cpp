// The opponents' ball tasks: in an arena with goals, drive a ball that is near toward the
// goal that scores for their team.
#include "arena/props/Ball.h"
#include "arena/props/BallReading.h"
#include "characters/Character.h"
#include "characters/controls/Enemy.h"
#include "engine/bt/Task.h"
#include "engine/core/Time.h"

namespace Tumbledome {

namespace {

// A ball that rolls farther away than this is given up (the tree picks again).
constexpr float kGiveUpBeyond = 20.0f;

struct PlayData {
    float elapsed = 0.0f;
};

} // namespace

bool Enemy::IsBallToPlay(float reach) {
    Tumbledome::Character* self = character.Get();
    return self && BallReading::BallToPlay(*self, reach) != nullptr;
}

void Enemy::PlayBall(float maxDuration) {
    Engine::BT::Task& task = Engine::BT::Task::Current();
    PlayData& data = GetTaskInfo<PlayData>(task.IsStarting());
    data.elapsed += Engine::Time::DeltaTime();
    Tumbledome::Character* self = character.Get();
    if (!self || !IsAgentEnabled()) {
        task.Fail();
        return;
    }
    const Ball* ball = BallReading::BallToPlay(*self, kGiveUpBeyond);
    const Goal* goal = BallReading::GoalFor(BallReading::TeamOf(*self));
    if (!ball || !goal) {
        task.Fail();
        return;
    }
    if (data.elapsed > maxDuration) {
        task.Succeed();
        return;
    }
    SetAxisTowardsPosition(BallReading::PlayTarget(*self, *ball, *goal));
}

} // namespace Tumbledome
