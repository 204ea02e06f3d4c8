#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Ease;
using Engine::Evaluate;

struct EaseCase {
    Ease ease;
    float atQuarter; ///< expected value at t = 0.25
    bool overshoots; ///< leaves 0..1 somewhere in between
};

// Values at a quarter of the way are the curves' textbook values: they tell the curves
// apart and catch a swapped in/out.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, false},           {Ease::InQuad, 0.0625f, false},       {Ease::OutQuad, 0.4375f, false},
    {Ease::InOutQuad, 0.125f, false},       {Ease::InCubic, 0.015625f, false},    {Ease::OutCubic, 0.578125f, false},
    {Ease::InOutCubic, 0.0625f, false},     {Ease::InSine, 0.0761205f, false},    {Ease::OutSine, 0.3826834f, false},
    {Ease::InOutSine, 0.1464466f, false},   {Ease::InBack, -0.0641365f, true},    {Ease::OutBack, 0.8174900f, true},
    {Ease::InOutBack, -0.0996818f, true},   {Ease::InElastic, -0.0055243f, true}, {Ease::OutElastic, 0.9116116f, true},
    {Ease::InOutElastic, 0.0119969f, true}, {Ease::InBounce, 0.0272750f, false},  {Ease::OutBounce, 0.4726563f, false},
    {Ease::InOutBounce, 0.1171875f, false},
};

TEST(Ease, EveryCurveStartsAtZeroEndsExactlyAtOneAndHasItsShape) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(Engine::ToString(c.ease)));
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-4f);
        // Outside 0..1 the progress is clamped: no extrapolation past the ends.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
        EXPECT_EQ(Evaluate(c.ease, NAN), 0.0f);

        bool left = false;
        float previous = 0.0f;
        bool monotonic = true;
        for (int i = 1; i < 1000; ++i) {
            const float v = Evaluate(c.ease, static_cast<float>(i) / 1000.0f);
            left = left || v < -1e-6f || v > 1.0f + 1e-6f;
            monotonic = monotonic && v >= previous - 1e-6f;
            previous = v;
        }
        EXPECT_EQ(left, c.overshoots);
        // Quad, cubic and sine curves only ever move forward.
        if (c.ease <= Ease::InOutSine) {
            EXPECT_TRUE(monotonic);
        }
    }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(Engine::kDefaultEase, Ease::OutQuad); }

} // namespace
