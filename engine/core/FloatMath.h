#pragma once
// The simulation's own sine, cosine, arc tangent, exponential, natural logarithm (Ln) and power, for
// floats. The C libraries' versions differ in their last bit between builds (the native
// game's and the web build's), and a replay recorded in one build must play to the same
// match in the other, so whatever the simulation computes (the game's code and the physics
// library, which is built to call these) uses these, built from the same source with the
// same arithmetic everywhere.
//
// Each works in double precision from plain additions, multiplications, divisions and
// square roots (exactly rounded on every platform, with multiply-adds left uncontracted:
// -ffp-contract=off) and rounds once to float at the end, so the result is within one
// unit in the last place of the exact value, and nearly always the nearest float. Argument
// reduction for the sine, cosine and tangent is exact for |x| below 2^20 * pi / 2 (about
// 1.6e6 radians); past that it reduces by a double's 2 pi, so the angle loses accuracy
// (in the same way in every build). The special values follow the C library's rules:
// NaN in, NaN out; sin(+-0) = +-0; atan2 by the signs of zeros and infinities; pow(x, 0)
// = pow(1, y) = 1, a negative base only with an integer exponent.
//
// Header-only and plain C++11, because the physics library's build includes it too.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Engine {

namespace FloatMathDetail {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
// pi / 2 in two parts: the first has 33 significant bits, so k times it is exact for
// |k| < 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kLn2 = 6.93147180559945286227e-01;
// ln 2 in two parts: the first with its low 32 bits zero, so k times it is exact.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;

inline bool IsNan(float x) { return x != x; }

inline float Nan() { return std::numeric_limits<float>::quiet_NaN(); }

inline float Infinity() { return std::numeric_limits<float>::infinity(); }

inline std::uint32_t Bits(float x) {
    std::uint32_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline bool SignBit(float x) { return (Bits(x) >> 31) != 0; }

/// The polynomial with coefficients `c` (highest power first) at z, by Horner's rule.
template <int N>
inline double Polynomial(double z, const double (&c)[N]) {
    double p = c[0];
    for (int i = 1; i < N; ++i) p = p * z + c[i];
    return p;
}

/// sin r for |r| <= pi / 4: its Taylor series to r^17 (the next term is below 1e-17 of r),
/// the coefficients 1 / 17!, -1 / 15!, ... -1 / 3!.
inline double SinKernel(double r) {
    const double z = r * r;
    const double c[] = {1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0,
                        1.0 / 362880.0,          -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0};
    return r + r * z * Polynomial(z, c);
}

/// cos r for |r| <= pi / 4: its Taylor series to r^18, the coefficients -1 / 18!, 1 / 16!,
/// ... -1 / 2!.
inline double CosKernel(double r) {
    const double z = r * r;
    const double c[] = {-1.0 / 6402373705728000.0,
                        1.0 / 20922789888000.0,
                        -1.0 / 87178291200.0,
                        1.0 / 479001600.0,
                        -1.0 / 3628800.0,
                        1.0 / 40320.0,
                        -1.0 / 720.0,
                        1.0 / 24.0,
                        -0.5};
    return 1.0 + z * Polynomial(z, c);
}

/// x reduced to r in about [-pi / 4, pi / 4] with x = r + quadrant * pi / 2.
inline double Reduce(float x, int& quadrant) {
    double d = x;
    if (std::fabs(d) <= kQuarterPi) {
        quadrant = 0;
        return d;
    }
    // Far out, a double's 2 pi first (fmod is exact): deterministic, if no longer exact.
    if (std::fabs(d) >= 1647099.0) d = std::fmod(d, 2.0 * kPi);
    const double k = std::floor(d * kTwoOverPi + 0.5);
    quadrant = static_cast<int>(static_cast<long long>(k) & 3);
    return (d - k * kHalfPiHigh) - k * kHalfPiLow;
}

/// atan t in double for any finite t: halved twice (atan t = 2 atan(t / (1 + sqrt(1 + t^2))))
/// below tan(pi / 16), then its series.
inline double AtanD(double t) {
    bool invert = false;
    const bool negative = t < 0.0;
    if (negative) t = -t;
    if (t > 1.0) {
        t = 1.0 / t;
        invert = true;
    }
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    // |t| <= tan(pi / 16) < 0.2: its series to t^25 leaves less than 1e-18 of t.
    const double c[] = {1.0 / 25.0,  -1.0 / 23.0, 1.0 / 21.0, -1.0 / 19.0, 1.0 / 17.0, -1.0 / 15.0, 1.0 / 13.0,
                        -1.0 / 11.0, 1.0 / 9.0,   -1.0 / 7.0, 1.0 / 5.0,   -1.0 / 3.0, 1.0};
    double a = 4.0 * (t * Polynomial(t * t, c));
    if (invert) a = kHalfPi - a;
    return negative ? -a : a;
}

/// atan2(y, x) in double for finite doubles that are not both zero.
inline double Atan2D(double y, double x) {
    if (x == 0.0) return y > 0.0 ? kHalfPi : -kHalfPi;
    double a = AtanD(y / x);
    if (x < 0.0) a += (y < 0.0 || (y == 0.0 && std::signbit(y))) ? -kPi : kPi;
    return a;
}

/// e^t in double for |t| < 710.
inline double ExpD(double t) {
    const double k = std::floor(t * kInvLn2 + 0.5);
    const double r = (t - k * kLn2High) - k * kLn2Low;
    // |r| <= ln 2 / 2: its Taylor series to r^14, the coefficients 1 / 14!, ... 1 / 1!, 1.
    const double c[] = {1.0 / 87178291200.0,
                        1.0 / 6227020800.0,
                        1.0 / 479001600.0,
                        1.0 / 39916800.0,
                        1.0 / 3628800.0,
                        1.0 / 362880.0,
                        1.0 / 40320.0,
                        1.0 / 5040.0,
                        1.0 / 720.0,
                        1.0 / 120.0,
                        1.0 / 24.0,
                        1.0 / 6.0,
                        0.5,
                        1.0,
                        1.0};
    const double p = Polynomial(r, c);
    return std::ldexp(p, static_cast<int>(k));
}

/// ln x in double for a finite x > 0.
inline double LogD(double x) {
    int e = 0;
    double m = std::frexp(x, &e); // x = m 2^e, m in [0.5, 1): exact
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716: terms to s^23.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double c[] = {1.0 / 23.0, 1.0 / 21.0, 1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0, 1.0 / 13.0,
                        1.0 / 11.0, 1.0 / 9.0,  1.0 / 7.0,  1.0 / 5.0,  1.0 / 3.0};
    const double p = Polynomial(z, c);
    return e * kLn2 + 2.0 * (s + s * z * p);
}

/// Whether a finite float is an integer, and whether that integer is odd.
inline bool IsInteger(float y) { return std::floor(y) == y; }

inline bool IsOddInteger(float y) {
    if (!IsInteger(y) || std::fabs(y) >= 16777216.0f) return false;
    return (static_cast<long long>(y) & 1) != 0;
}

} // namespace FloatMathDetail

inline float Sin(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x) || std::fabs(x) == Infinity()) return Nan();
    if (x == 0.0f) return x;
    int q = 0;
    const double r = Reduce(x, q);
    const double v = (q & 1) ? CosKernel(r) : SinKernel(r);
    return static_cast<float>((q & 2) ? -v : v);
}

inline float Cos(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x) || std::fabs(x) == Infinity()) return Nan();
    int q = 0;
    const double r = Reduce(x, q);
    const double v = (q & 1) ? SinKernel(r) : CosKernel(r);
    return static_cast<float>((q == 1 || q == 2) ? -v : v);
}

inline float Tan(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x) || std::fabs(x) == Infinity()) return Nan();
    if (x == 0.0f) return x;
    int q = 0;
    const double r = Reduce(x, q);
    const double s = SinKernel(r);
    const double c = CosKernel(r);
    return static_cast<float>((q & 1) ? -c / s : s / c);
}

inline float Atan(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x)) return x;
    if (x == 0.0f) return x;
    if (std::fabs(x) == Infinity()) return static_cast<float>(x > 0.0f ? kHalfPi : -kHalfPi);
    return static_cast<float>(AtanD(x));
}

inline float Atan2(float y, float x) {
    using namespace FloatMathDetail;
    if (IsNan(x) || IsNan(y)) return Nan();
    const bool yNegative = SignBit(y);
    const bool xNegative = SignBit(x);
    const bool yInfinite = std::fabs(y) == Infinity();
    const bool xInfinite = std::fabs(x) == Infinity();
    double a = 0.0;
    if (y == 0.0f) {
        a = xNegative ? kPi : 0.0;
    } else if (xInfinite && yInfinite) {
        a = xNegative ? 3.0 * kQuarterPi : kQuarterPi;
    } else if (xInfinite) {
        a = xNegative ? kPi : 0.0;
    } else if (yInfinite) {
        a = kHalfPi;
    } else {
        a = std::fabs(Atan2D(static_cast<double>(y), static_cast<double>(x)));
    }
    const float result = static_cast<float>(a);
    return yNegative ? -result : result;
}

inline float Asin(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x) || std::fabs(x) > 1.0f) return Nan();
    if (x == 0.0f) return x;
    const double d = x;
    return static_cast<float>(Atan2D(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

inline float Acos(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x) || std::fabs(x) > 1.0f) return Nan();
    const double d = x;
    return static_cast<float>(Atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

inline float Exp(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x)) return x;
    if (x > 89.0f) return Infinity();
    if (x < -104.0f) return 0.0f;
    return static_cast<float>(ExpD(x));
}

inline float Ln(float x) {
    using namespace FloatMathDetail;
    if (IsNan(x) || x < 0.0f) return Nan();
    if (x == 0.0f) return -Infinity();
    if (x == Infinity()) return x;
    return static_cast<float>(LogD(x));
}

inline float Pow(float x, float y) {
    using namespace FloatMathDetail;
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (IsNan(x) || IsNan(y)) return Nan();
    const bool oddY = IsOddInteger(y);
    if (x == 0.0f) {
        if (y < 0.0f) return oddY ? (SignBit(x) ? -Infinity() : Infinity()) : Infinity();
        return oddY ? x : 0.0f;
    }
    if (std::fabs(y) == Infinity()) {
        const float ax = std::fabs(x);
        if (ax == 1.0f) return 1.0f;
        return (ax > 1.0f) == (y > 0.0f) ? Infinity() : 0.0f;
    }
    if (std::fabs(x) == Infinity()) {
        const bool negative = x < 0.0f && oddY;
        const float magnitude = y > 0.0f ? Infinity() : 0.0f;
        return negative ? -magnitude : magnitude;
    }
    bool negative = false;
    if (x < 0.0f) {
        if (!IsInteger(y)) return Nan();
        negative = oddY;
        x = -x;
    }
    const double t = static_cast<double>(y) * LogD(x);
    double v = 0.0;
    if (t > 89.0) {
        v = std::numeric_limits<double>::infinity();
    } else if (t >= -104.0) {
        v = ExpD(t);
    }
    const float result = static_cast<float>(v);
    return negative ? -result : result;
}

} // namespace Engine
