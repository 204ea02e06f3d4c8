// The opponents' wave tasks: meet a wave coming their way head-on and ride it over the crest.
#include "arena/waves/WaveReading.h"
#include "characters/Character.h"
#include "characters/controls/Enemy.h"
#include "engine/bt/Task.h"
#include "engine/core/Time.h"

namespace Tumbledome {

namespace {

struct RideData {
    float elapsed = 0.0f;
    bool surfed = false;
};

} // namespace

bool Enemy::IsWaveToRide(float reach) {
    Tumbledome::Character* self = character.Get();
    return self && WaveReading::WaveToRide(*self, reach) != nullptr;
}

void Enemy::RideWave(float maxDuration) {
    Engine::BT::Task& task = Engine::BT::Task::Current();
    // Forcing a new item on the starting tick keeps an earlier run's time and surfed flag out of
    // this one.
    RideData& data = GetTaskInfo<RideData>(task.IsStarting());
    data.elapsed += Engine::Time::DeltaTime();
    Tumbledome::Character* self = character.Get();
    if (!self || !IsAgentEnabled()) {
        task.Fail();
        return;
    }
    // The flag latches, so the first tick without surfing after a surf succeeds. This comes before
    // the wave is read, so a wave gone by then cannot fail a finished ride.
    data.surfed = data.surfed || self->IsSurfing();
    if (data.surfed && !self->IsSurfing()) {
        task.Succeed();
        return;
    }
    const RideStep step = WaveReading::Ride(*self, RampNormalizedPosition());
    // The limit applies until the surf begins: with 3 seconds allowed, a surf caught at 2.9 may
    // run past 3.
    if (step.kind == RideStep::Kind::None || (!data.surfed && data.elapsed > maxDuration)) {
        task.Fail();
        return;
    }
    if (step.kind == RideStep::Kind::Coast) {
        Axis = Engine::Vec2{0.0f};
    } else {
        SetAxisTowardsPosition(step.toward);
    }
}

} // namespace Tumbledome
