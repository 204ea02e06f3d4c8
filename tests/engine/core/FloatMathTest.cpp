/*
 * Checks the engine's float functions against the C library in two ways. Ordinary arguments are
 * swept over a range, and the worst distance from the double-precision result may not exceed one
 * unit in the last place. Special values, such as signed zeros, infinities and results that
 * overflow, must match exactly, including the sign. NaN results are tested apart from these, since
 * NaN compares unequal even to itself.
 */
#include "engine/core/FloatMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Distance in units in the last place between a float result and the exact value (taken
// from the C library's double-precision function, far more precise than a float).
double UlpsFrom(float got, double exact) {
    const float nearest = static_cast<float>(exact);
    // The unit is the gap from the nearest float up to the next larger one. Near 1.0 that gap is
    // 2^-23, so a result of 1 + 2^-23 for an exact 1.0 scores 1.0, while a correctly rounded
    // result stays at or below 0.5. At an exact 0 the gap is the smallest denormal, so practically
    // only 0 itself passes. The exact value must be well inside the float range, or the gap is no
    // longer finite.
    const float next = std::nextafter(std::fabs(nearest), std::numeric_limits<float>::infinity());
    return std::fabs(static_cast<double>(got) - exact) / (static_cast<double>(next) - std::fabs(nearest));
}

// Plain function pointers are enough because the lambdas in the table capture nothing. The lambdas
// are needed to pick the double overload of each library function.
struct OneArgument {
    const char* name;
    float (*ours)(float);
    double (*exact)(double);
    float low, high;
};

TEST(FloatMath, EveryFunctionIsWithinOneUlpAcrossItsRange) {
    const OneArgument functions[] = {
        {"Sin", Engine::Sin, [](double x) { return std::sin(x); }, -2000.0f, 2000.0f},
        {"Cos", Engine::Cos, [](double x) { return std::cos(x); }, -2000.0f, 2000.0f},
        {"Tan", Engine::Tan, [](double x) { return std::tan(x); }, -10.0f, 10.0f},
        {"Atan", Engine::Atan, [](double x) { return std::atan(x); }, -1000.0f, 1000.0f},
        {"Asin", Engine::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"Acos", Engine::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"Exp", Engine::Exp, [](double x) { return std::exp(x); }, -87.0f, 88.0f},
        {"Ln", Engine::Ln, [](double x) { return std::log(x); }, 1e-30f, 1e30f},
    };
    for (const OneArgument& f : functions) {
        double worst = 0.0;
        const int steps = 40000;
        for (int i = 0; i <= steps; ++i) {
            // Both ends are included, which makes 40001 points; for Sin they lie 0.1 apart. x is
            // rounded to float first and that same value goes to both functions, so the rounding
            // of x does not count as an error of the result.
            const float x = f.low + (f.high - f.low) * (static_cast<float>(i) / steps);
            worst = std::max(worst, UlpsFrom(f.ours(x), f.exact(x)));
        }
        EXPECT_LE(worst, 1.0) << f.name;
    }
    double worst = 0.0;
    for (int i = -200; i <= 200; ++i) {
        for (int j = -200; j <= 200; ++j) {
            const float y = static_cast<float>(i) * 0.37f;
            const float x = static_cast<float>(j) * 0.29f;
            // The origin has no direction; its signed-zero forms are checked with the special
            // values.
            if (x == 0.0f && y == 0.0f) continue;
            worst = std::max(worst,
                             UlpsFrom(Engine::Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))));
            // Keeps the base positive, at 0.01 or more, so any fractional exponent has a real
            // result.
            const float base = std::fabs(x) + 0.01f;
            const float exponent = y * 0.2f;
            const double power = std::pow(static_cast<double>(base), static_cast<double>(exponent));
            // Holds the comparison to results a float represents with full precision. The largest
            // on this grid is 0.01 to the power -14.8, about 4e29.
            if (power < 1e30 && power > 1e-30) worst = std::max(worst, UlpsFrom(Engine::Pow(base, exponent), power));
        }
    }
    EXPECT_LE(worst, 1.0) << "Atan2 and Pow";
}

TEST(FloatMath, SpecialValuesFollowTheCLibrarysRules) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Rounded to float once, so that exact comparison is possible: the functions must return the
    // float nearest to each constant.
    const float pi = static_cast<float>(3.14159265358979323846);
    const float halfPi = static_cast<float>(1.57079632679489661923);
    const float threeQuartersPi = static_cast<float>(2.35619449019234492885);
    struct Case {
        std::string what;
        float got, want;
    } cases[] = {
        {"sin(-0)", Engine::Sin(-0.0f), -0.0f},
        {"cos(0)", Engine::Cos(0.0f), 1.0f},
        {"cos(pi)", Engine::Cos(pi), -1.0f},
        {"atan2(+0, -0)", Engine::Atan2(0.0f, -0.0f), pi},
        {"atan2(-0, -1)", Engine::Atan2(-0.0f, -1.0f), -pi},
        {"atan2(-0, +0)", Engine::Atan2(-0.0f, 0.0f), -0.0f},
        {"atan2(1, 0)", Engine::Atan2(1.0f, 0.0f), halfPi},
        {"atan2(-inf, -inf)", Engine::Atan2(-inf, -inf), -threeQuartersPi},
        {"atan2(1, -inf)", Engine::Atan2(1.0f, -inf), pi},
        {"atan(inf)", Engine::Atan(inf), halfPi},
        {"asin(-1)", Engine::Asin(-1.0f), -halfPi},
        {"acos(-1)", Engine::Acos(-1.0f), pi},
        {"exp(underflow)", Engine::Exp(-200.0f), 0.0f},
        {"exp(overflow)", Engine::Exp(100.0f), inf},
        {"ln(0)", Engine::Ln(0.0f), -inf},
        {"ln(inf)", Engine::Ln(inf), inf},
        {"pow(nan, 0)", Engine::Pow(nan, 0.0f), 1.0f},
        {"pow(1, nan)", Engine::Pow(1.0f, nan), 1.0f},
        {"pow(-2, 3)", Engine::Pow(-2.0f, 3.0f), -8.0f},
        {"pow(-2, -2)", Engine::Pow(-2.0f, -2.0f), 0.25f},
        {"pow(-0, -1)", Engine::Pow(-0.0f, -1.0f), -inf},
        {"pow(0, -2)", Engine::Pow(0.0f, -2.0f), inf},
        {"pow(-inf, 3)", Engine::Pow(-inf, 3.0f), -inf},
        {"pow(0.5, inf)", Engine::Pow(0.5f, inf), 0.0f},
        {"pow(-1, inf)", Engine::Pow(-1.0f, inf), 1.0f},
        {"pow(2, 10)", Engine::Pow(2.0f, 10.0f), 1024.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
        // -0.0f == 0.0f is true, so the comparison above cannot tell a lost minus sign in cases
        // like sin(-0); the sign bit can.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what;
    }
    // Arguments outside the domain, infinite angles and NaN inputs. The two cases where a NaN
    // input still gives a number, pow(nan, 0) and pow(1, nan), are in the table above.
    const float nans[] = {Engine::Sin(inf),         Engine::Cos(nan),         Engine::Tan(-inf),
                          Engine::Asin(1.5f),       Engine::Acos(-2.0f),      Engine::Ln(-1.0f),
                          Engine::Pow(-2.0f, 0.5f), Engine::Atan2(nan, 1.0f), Engine::Exp(nan)};
    for (float v : nans) EXPECT_TRUE(std::isnan(v));
}

} // namespace
