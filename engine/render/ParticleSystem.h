#pragma once
// A particle effect: particles emitted from the object, living `startLifetime` seconds.
// Emission runs in cycles of `duration` seconds: a steady rate plus bursts at set times of
// the cycle. A looping system starts a new cycle when one ends; a non-looping one stops
// emitting after one cycle and stops playing once its last particle has died. Particles
// move in a straight line (plus gravity) from the object's position, within a cone around
// its forward axis; the renderer draws them later, headless runs only count them.
//
//   effect.Play();                 // this system and every system in child objects
//   effect.Looping(false);         // the running cycle finishes, then emission ends
//   effect.Stop();                 // stop emitting; particles alive finish their lives
//
// The systems "in child objects" are the ParticleSystem components of every object below
// this one (active or not); Play/Stop/Clear with withChildren reach them all.
// Random directions come from the system's own generator, never from the game's, so
// effects cannot change a seeded run.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct ParticleBurst {
    float time = 0.0f; ///< seconds into the cycle, in [0, duration)
    int count = 1;
};

/// How a system emits.
struct ParticleEmission {
    float rateOverTime = 10.0f;        ///< particles per second while emitting
    std::vector<ParticleBurst> bursts; ///< extra particles at times of each cycle
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;      ///< seconds
        float lifetime = 1.0f; ///< seconds
    };

    ParticleSystem();

    // --- settings -------------------------------------------------------------------------
    bool Looping() const { return looping_; }
    void Looping(bool looping) { looping_ = looping; }
    /// Seconds of one emission cycle (> 0; smaller values are taken as 0.01).
    float Duration() const { return duration_; }
    void Duration(float seconds) { duration_ = seconds < 0.01f ? 0.01f : seconds; }
    /// Starts playing (this system only) each time the component is enabled on an active object.
    bool playOnAwake = true;
    float startLifetime = 1.0f; ///< seconds
    float startSpeed = 5.0f;    ///< units per second
    float startSize = 1.0f;
    Rgba startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float gravityModifier = 0.0f; ///< multiples of 9.81 units/s² downwards
    float shapeAngle = 25.0f;     ///< half-angle of the emission cone in degrees (180: all around)
    int maxParticles = 1000;
    bool useUnscaledTime = false; ///< simulate on real time instead of game time
    ParticleEmission& Emission() { return emission_; }
    const ParticleEmission& Emission() const { return emission_; }

    // --- control ----------------------------------------------------------------------
    /// Starts emitting from the start of a cycle; a system already playing goes on as it is.
    void Play(bool withChildren = true);
    /// Stops emitting. With StopEmittingAndClear the living particles go too.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every living particle (the system keeps playing if it was).
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);

    /// Playing: started and not stopped; a finished non-looping system plays until its
    /// last particle dies.
    bool IsPlaying() const { return playing_; }
    /// Emitting new particles now.
    bool IsEmitting() const { return playing_ && emitting_; }
    /// Playing or with living particles (with children: any of them is).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float Time() const { return cycleTime_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    /// Calls `visit(ParticleSystem&)` for the systems in child objects (not this one), in
    /// hierarchy order, without building a list.
    template <class Visit>
    void ForEachChildSystem(Visit&& visit) const {
        gameObject().ForEachComponentInChildren<ParticleSystem>(
            [&](ParticleSystem& system) {
                if (&system != this) visit(system);
            },
            true);
    }

    /// Advances the simulation by `deltaSeconds` (Update does it with the frame time).
    void Simulate(float deltaSeconds);
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn(int count);
    float NextRandom();

    bool looping_ = true;
    float duration_ = 5.0f;
    ParticleEmission emission_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::uint32_t random_;
};

} // namespace Engine
