/*
 * Compares and prints untyped values by visiting the variant, with one compile-time branch per
 * kind. Equality checks the kind first and then defers to the SameValue overloads, which carry the
 * NaN rule down to each vector component.
 */
#include "foundation/databank/UntypedValue.h"

#include <fmt/format.h>

#include <cmath>

namespace Kestrelworks::Internal::DataBank {

bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool SameValue(Engine::Vec2 a, Engine::Vec2 b) { return SameValue(a.x, b.x) && SameValue(a.y, b.y); }

bool SameValue(Engine::Vec3 a, Engine::Vec3 b) {
    return SameValue(a.x, b.x) && SameValue(a.y, b.y) && SameValue(a.z, b.z);
}

bool SameValue(Engine::Quat a, Engine::Quat b) {
    return SameValue(a.x, b.x) && SameValue(a.y, b.y) && SameValue(a.z, b.z) && SameValue(a.w, b.w);
}

bool operator==(const UntypedValue& a, const UntypedValue& b) {
    // Kinds are never converted: int 1 and float 1.0 differ. The check also guarantees that
    // std::get below finds a T and cannot throw.
    if (a._value.index() != b._value.index()) return false;
    return std::visit(
        [&](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                // Overload resolution picks the NaN-aware versions for floats, vectors and
                // rotations; the other kinds fall to the template, which uses plain ==.
                return SameValue(left, std::get<T>(b._value));
            }
        },
        a._value);
}

std::string UntypedValue::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, ObjectAddress>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
                return fmt::format("{}", v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, Engine::Vec2>) {
                return fmt::format("({}, {})", v.x, v.y);
            } else if constexpr (std::is_same_v<T, Engine::Vec3>) {
                return fmt::format("({}, {}, {})", v.x, v.y, v.z);
            } else if constexpr (std::is_same_v<T, Engine::Quat>) {
                return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
            } else {
                // Only Team is left here. A kind added to Storage without its own branch needs a
                // matching ToString to compile.
                return Tumbledome::ToString(v);
            }
        },
        _value);
}

} // namespace Kestrelworks::Internal::DataBank
