#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Each system gets its own stream, seeded in creation order: runs stay reproducible and
// the game's generator is never touched.
std::uint32_t gNextSeed = 0x9E3779B9u;

constexpr float kGravity = 9.81f;
// Cycles handled in one call; a frame is never long enough to need more.
constexpr int kMaxCyclesPerStep = 1000;
// Frame times summed in floats land a hair short of whole counts and cycle ends (60 steps
// of 1/60 s make 0.99999994 s); within this margin they count as reached.
constexpr float kEpsilon = 1e-4f;

} // namespace

ParticleSystem::ParticleSystem() : random_(gNextSeed) {
    gNextSeed = gNextSeed * 1664525u + 1013904223u;
    if (random_ == 0) random_ = 1;
}

float ParticleSystem::NextRandom() {
    // xorshift32
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play(bool withChildren) {
    if (!playing_ || !emitting_) {
        playing_ = true;
        emitting_ = true;
        cycleTime_ = 0.0f;
        rateCarry_ = 0.0f;
    }
    if (withChildren) {
        ForEachChildSystem([](ParticleSystem& child) { child.Play(false); });
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    if (withChildren) {
        ForEachChildSystem([behavior](ParticleSystem& child) { child.Stop(false, behavior); });
    }
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren) {
        ForEachChildSystem([](ParticleSystem& child) { child.Clear(false); });
    }
}

void ParticleSystem::Emit(int count) { Spawn(count); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    bool alive = false;
    ForEachChildSystem([&alive](const ParticleSystem& child) { alive = alive || child.IsAlive(false); });
    return alive;
}

void ParticleSystem::Spawn(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around local +z (forward).
        const float cosTheta = 1.0f - NextRandom() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = NextRandom() * 6.2831853f;
        const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        particles_.push_back({origin, rotation * local * startSpeed, 0.0f, std::max(0.0f, startLifetime)});
    }
}

void ParticleSystem::Simulate(float deltaSeconds) {
    const float dt = std::max(0.0f, deltaSeconds);
    const Vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    float remaining = dt;
    for (int cycles = 0; playing_ && emitting_ && remaining > 0.0f && cycles < kMaxCyclesPerStep; ++cycles) {
        const float from = cycleTime_;
        const float step = std::min(remaining, duration_ - from);
        const float to = from + step;
        rateCarry_ += std::max(0.0f, emission_.rateOverTime) * step;
        const float whole = std::floor(rateCarry_ + kEpsilon);
        rateCarry_ -= whole;
        Spawn(static_cast<int>(whole));
        // Bursts fire as the cycle passes their time: [from, to), so one at 0 opens every cycle.
        for (const ParticleBurst& burst : emission_.bursts) {
            if (burst.time >= from && burst.time < to) Spawn(burst.count);
        }
        cycleTime_ = to;
        remaining -= step;
        if (cycleTime_ >= duration_ - kEpsilon) {
            if (looping_) {
                cycleTime_ = 0.0f;
            } else {
                cycleTime_ = duration_;
                emitting_ = false;
            }
        }
    }
    // A finished system plays on until its last particle has died.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // An effect switched off vanishes; switched on again it starts afresh.
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

} // namespace Engine
