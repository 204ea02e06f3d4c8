/*
 * Draws random values from a single Mersenne Twister, kept together with its seed and a count of
 * draws. The operations that yield a value go through Next, so after InitState the seed and the
 * count fix the position in the sequence, and Skip can reach a position without using the values.
 * Save and Restore copy the whole state.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace Engine {

namespace {

using State = Random::Saved;

State& GetState() {
    static State state;
    return state;
}

constexpr std::uint32_t kMax24 = (1u << 24) - 1u;

} // namespace

void Random::InitState(std::uint64_t seed) {
    State& s = GetState();
    s.seed = seed;
    // Both halves of the seed enter, so its upper 32 bits count as well.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    s.engine.seed(seq);
    s.draws = 0;
}

std::uint64_t Random::Seed() { return GetState().seed; }

std::uint32_t Random::Next() {
    State& s = GetState();
    ++s.draws;
    return static_cast<std::uint32_t>(s.engine());
}

std::uint64_t Random::Draws() { return GetState().draws; }

void Random::Skip(std::uint64_t count) {
    State& s = GetState();
    s.engine.discard(count);
    s.draws += count;
}

Random::Saved Random::Save() { return GetState(); }

void Random::Restore(const Saved& saved) { GetState() = saved; }

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0 itself.
    return static_cast<float>(Next() >> 8) / static_cast<float>(kMax24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The difference is taken in 64 bits because max - min can exceed an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the distribution even for spans that do not divide 2^32.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // For a span of 10 the limit is 4294967290, so the six highest values are drawn again; such a
    // repeat counts in Draws too.
    std::uint64_t r = 0;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x takes the first draw and y the second. About 79
        // percent of the pairs fall inside the disc.
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Very short vectors are drawn again, as dividing by a length near zero would lose the
        // direction.
        if (len > 1e-3f) return p / len;
    }
}

} // namespace Engine
