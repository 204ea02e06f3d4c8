#include "foundation/statemachine/ConditionData.h"

namespace Kestrelworks::Internal::GameState::Conditions {

namespace {

template <class T>
int Sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int NaturalCompare(int a, int b) { return Sign(a, b); }

int NaturalCompare(float a, float b) {
    // Without this a NaN would compare neither less, greater nor equal, and a
    // condition on it would read as "equal" to everything.
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? -1 : 1);
    return Sign(a, b);
}

int NaturalCompare(bool a, bool b) { return Sign(static_cast<int>(a), static_cast<int>(b)); }

int NaturalCompare(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace Kestrelworks::Internal::GameState::Conditions
