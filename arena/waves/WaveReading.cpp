#include "arena/waves/WaveReading.h"

#include "arena/hazards/Rider.h"
#include "arena/waves/Wave.h"
#include "engine/core/SceneObject.h"
#include "foundation/tween/VectorExtensions.h"

#include <cmath>

namespace Tumbledome {

namespace {

using Kestrelworks::Internal::Utilities::VectorExtensions;

// Half the width of the foot a rider can be beside and still meet it; a wave is about
// seven metres across.
constexpr float kHalfWidth = 4.8f;
// How far ahead of a wave's foot a rider minds it.
constexpr float kReach = 26.0f;
// A charge rolls between characterChargeMinimumVelocity and the super-fast speed (15 and
// 20 as shipped): a rider lets go above this, so as not to arrive too fast.
constexpr float kCoastAbove = 19.3f;
// The rider goes down to meet the wave once its foot is this near.
constexpr float kMeetWithin = 10.0f;
// How high up the ramp band a rider waits.
constexpr float kWaitHeight = 0.45f;

} // namespace

const Wave* WaveReading::WaveToRide(const Rider& c, float reach) {
    if (!c.IsAlive()) return nullptr;
    const Engine::Vec3 here = VectorExtensions::Flat(c.Center().Position());
    const Wave* best = nullptr;
    float bestAhead = reach;
    for (const Wave* wave : Wave::Live()) {
        if (wave->IsSinking() || !wave->surfDirection) continue;
        const Engine::Vec3 way = Engine::Normalized(VectorExtensions::Flat(wave->transform().Forward()));
        const Engine::Vec3 rel = here - VectorExtensions::Flat(wave->surfDirection->transform().Position());
        const float ahead = glm::dot(rel, way);
        const float beside = std::abs(glm::dot(rel, glm::cross(Engine::kUp, way)));
        if (ahead < -0.5f || ahead > bestAhead || beside > kHalfWidth + ahead * 0.5f) continue;
        best = wave;
        bestAhead = ahead;
    }
    return best;
}

Engine::Vec3 WaveReading::RideTarget(const Wave& wave) {
    const Engine::Vec3 way = Engine::Normalized(VectorExtensions::Flat(wave.transform().Forward()));
    const Engine::Vec3 foot =
        wave.surfDirection ? wave.surfDirection->transform().Position() : wave.transform().Position();
    return foot - way * 6.0f;
}

Engine::Vec3 WaveReading::RideHeading(const Wave& wave) {
    const Engine::Vec3 f = wave.jumpPoint ? wave.jumpPoint->transform().Forward() : wave.transform().Forward();
    return Engine::Normalized(VectorExtensions::Flat(f));
}

const Wave* WaveReading::WaveSurfedBy(const Rider& c) {
    if (!c.IsSurfing()) return nullptr;
    for (const Wave* wave : Wave::Live()) {
        for (const auto& s : wave->surfingCharacters) {
            if (s.Get() == &c) return wave;
        }
    }
    return nullptr;
}

RideStep WaveReading::Ride(const Rider& c, float rampPosition) {
    const Engine::Vec3 here = c.Center().Position();
    if (const Wave* surfed = WaveSurfedBy(c)) return {RideStep::Kind::Steer, here + RideHeading(*surfed)};
    const Wave* wave = WaveToRide(c, kReach);
    if (!wave) return {};
    const Engine::Vec3 foot =
        wave->surfDirection ? wave->surfDirection->transform().Position() : wave->transform().Position();
    if (glm::length(VectorExtensions::Flat(here - foot)) > kMeetWithin) {
        // Too early: up the ramp ahead of the wave, out of its way, and wait there.
        if (rampPosition >= kWaitHeight) return {RideStep::Kind::Coast, here};
        return {RideStep::Kind::Steer, here + VectorExtensions::Flat(here - foot)};
    }
    if (glm::length(c.Velocity()) > kCoastAbove) return {RideStep::Kind::Coast, here};
    return {RideStep::Kind::Steer, RideTarget(*wave)};
}

} // namespace Tumbledome
