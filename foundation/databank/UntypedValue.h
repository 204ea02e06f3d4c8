#pragma once
// The untyped form of a data-bank value or event payload, used by the untyped channels
// (`OnRawValueChange`, `OnRawInvoked`, the raw listeners) and the untyped value store.
//
// It holds nothing (absent) or one of the payload kinds the data bank knows: bool,
// int, float, string, Vec2, Vec3, Quat, a Team, or the address of an object (the
// payload of object events such as the character event). Two untyped values are equal
// when they hold the same kind and equal contents; numbers and vectors compare by
// value, with NaN equal to NaN so that writing NaN twice is not a change; object
// payloads compare by address.
#include "engine/core/Math.h"
#include "foundation/databank/Team.h"

#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

namespace Kestrelworks::Internal::DataBank {

class UntypedValue {
public:
    /// A non-owning object payload: the address and the static pointer type it was
    /// raised with. Valid only while the object lives; raises hand it on at once.
    struct ObjectAddress {
        const void* address = nullptr;
        const std::type_info* type = nullptr; ///< typeid of the pointer type, e.g. Character*

        friend bool operator==(const ObjectAddress& a, const ObjectAddress& b) {
            return a.address == b.address && (a.type == b.type || (a.type && b.type && *a.type == *b.type));
        }
    };

    using Storage = std::variant<std::monostate, bool, int, float, std::string, Engine::Vec2, Engine::Vec3,
                                 Engine::Quat, Tumbledome::Team, ObjectAddress>;

    /// Absent.
    UntypedValue() = default;
    explicit UntypedValue(bool v) : _value(v) {}
    explicit UntypedValue(int v) : _value(v) {}
    explicit UntypedValue(float v) : _value(v) {}
    explicit UntypedValue(std::string v) : _value(std::move(v)) {}
    explicit UntypedValue(const char* v) : _value(std::string(v ? v : "")) {}
    explicit UntypedValue(Engine::Vec2 v) : _value(v) {}
    explicit UntypedValue(Engine::Vec3 v) : _value(v) {}
    explicit UntypedValue(Engine::Quat v) : _value(v) {}
    explicit UntypedValue(Tumbledome::Team v) : _value(v) {}
    /// An object payload. `C` may be incomplete: only the address is kept.
    template <class C>
    requires std::is_class_v<C>
    explicit UntypedValue(C* object) : _value(ObjectAddress{static_cast<const void*>(object), &typeid(C*)}) {}

    bool HasValue() const { return !std::holds_alternative<std::monostate>(_value); }

    /// True when the value holds a `T` (one of the Storage kinds).
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(_value);
    }
    /// The held `T`, or null when the value holds another kind.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&_value);
    }
    /// The object payload as a `C*` when it was raised as one, else null.
    template <class C>
    requires std::is_class_v<C> C* Object() const {
        const auto* object = std::get_if<ObjectAddress>(&_value);
        if (!object || !object->type || *object->type != typeid(C*)) return nullptr;
        return static_cast<C*>(const_cast<void*>(object->address));
    }
    const Storage& StorageInternal() const { return _value; }

    /// The text form: "True"/"False", decimal numbers (shortest form that reads back),
    /// the string itself, "(x, y[, z[, w]])" for vectors, the team's name. Absent values
    /// and object payloads have no text form and give an empty string.
    std::string ToString() const;

    friend bool operator==(const UntypedValue& a, const UntypedValue& b);

private:
    Storage _value;
};

/// Value equality of the data bank: `==`, except that floats (alone or in vectors and
/// rotations) treat NaN as equal to NaN.
bool SameValue(float a, float b);
bool SameValue(Engine::Vec2 a, Engine::Vec2 b);
bool SameValue(Engine::Vec3 a, Engine::Vec3 b);
bool SameValue(Engine::Quat a, Engine::Quat b);
inline bool SameValue(const UntypedValue& a, const UntypedValue& b) { return a == b; }
template <class T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}

} // namespace Kestrelworks::Internal::DataBank
