#pragma once
// One seedable generator for the whole run, so a seeded headless run is reproducible.
#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    /// Restarts the sequence from `seed` (the --seed of the command line).
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed();
    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform in [min, max], both ends included (min and max may be swapped).
    static float Range(float min, float max);
    /// Uniform integer in [min, max) (max excluded); min when max <= min.
    static int Range(int min, int max);
    /// Uniform point in the unit disc (length <= 1).
    static Vec2 InsideUnitCircle();
    /// Uniform point in the unit ball.
    static Vec3 InsideUnitSphere();
    /// Uniform direction of length 1.
    static Vec3 OnUnitSphere();
    /// Raw 32 random bits.
    static std::uint32_t Next();
    /// Raw draws (Next calls, whichever operation made them) since the last InitState.
    static std::uint64_t Draws();
    /// Moves the sequence on by `count` raw draws, as if they had been made: a replay
    /// stands in for whoever drew them (the headless autopilot) without their decisions.
    static void Skip(std::uint64_t count);

    /// Where the sequence stands (seed, generator, draws): a second run made for a while
    /// beside the game's (a replayed moment) seeds its own and gives this one back after.
    struct Saved;
    static Saved Save();
    static void Restore(const Saved& saved);
};

struct Random::Saved {
    std::uint64_t seed = 1;
    std::mt19937 engine{1};
    std::uint64_t draws = 0;
};

} // namespace Engine
