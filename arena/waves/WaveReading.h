#pragma once
// How a contestant's mind reads the waves: is there one it could ride, and where to steer
// to catch its foot. Shared by the opponents' tasks and the headless autopilot.
#include "engine/core/Math.h"

namespace Tumbledome {

class Rider;
class Wave;

/// One tick of riding a wave: what the stick should do.
struct RideStep {
    enum class Kind {
        None,  ///< no wave to ride (the ride has ended or cannot start)
        Steer, ///< steer toward `toward` (a world point)
        Coast, ///< let go of the stick: fast enough, or waiting up the ramp
    };
    Kind kind = Kind::None;
    Engine::Vec3 toward{0.0f};
};

struct WaveReading {
    /// The nearest wave, rising or standing, coming at `c` (which is in its way, ahead of
    /// its leading foot), no further than `reach` from that foot and not beside it.
    /// Null when there is none (or `c` is knocked out).
    static const Wave* WaveToRide(const Rider& c, float reach);
    /// Where to steer to meet the wave's foot head-on: a point well behind the foot, so
    /// that a rider coming from a little beside it still arrives heading up the slope.
    static Engine::Vec3 RideTarget(const Wave& wave);
    /// The direction to keep while surfing: the way the wave throws from its crest.
    static Engine::Vec3 RideHeading(const Wave& wave);
    /// The wave `c` is surfing, or null.
    static const Wave* WaveSurfedBy(const Rider& c);

    /// How to ride a wave coming at `c`, one tick: a charge is built rolling down the ramp
    /// and fades within metres in the water, so the rider waits up the ramp ahead of the
    /// wave (`rampPosition`: 0 at the ramp's foot, 1 at its top) until the wave's foot is
    /// near, then goes down to meet it, letting go near the super-fast speed; while
    /// surfing it holds the heading the crest throws along.
    static RideStep Ride(const Rider& c, float rampPosition);
};

} // namespace Tumbledome
