/*
 * Checks that reseeding the shared generator repeats its sequence exactly and that its draws keep
 * to their bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Engine::Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(Engine::Random::Value());
    Engine::Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Engine::Random::Value(), first[static_cast<std::size_t>(i)]);
}

TEST(Random, RangesStayWithinTheirBounds) {
    Engine::Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        const float v = Engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The integer range excludes its upper bound, so this yields 3, 4 or 5, while the float
        // range below may return either end.
        const int n = Engine::Random::Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        sawMin = sawMin || n == 3;
        const float f = Engine::Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(glm::length(Engine::Random::InsideUnitCircle()), 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
}

} // namespace
