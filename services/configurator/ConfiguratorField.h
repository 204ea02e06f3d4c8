#pragma once
// What the configurator needs of an object's marked fields, one entry per field in
// declaration order: the field's name (its preferences key), the title to show (the
// marker's name, or the field's own when empty), the kind of widget its marker names,
// the slider's range, and access to read and write the field. The tuning configuration
// gives its entries through GameConfigRows; any object can give its own.
#include "engine/core/FieldRange.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <variant>

namespace Kestrelworks::Internal::ParametersEditor {

/// The widget a marker names.
enum class WidgetKind { FloatValue, IntValue, SliderFloatValue, BoolValue, Vector3Value };

/// A field's value: float for FloatValue and SliderFloatValue, int, bool, Vec3.
using PropertyValue = std::variant<float, int, bool, Engine::Vec3>;

struct ConfiguratorField {
    std::string name;  ///< the field's own name: its preferences key
    std::string title; ///< shown; empty: `name`
    WidgetKind kind = WidgetKind::FloatValue;
    float min = 0.0f; ///< slider range (SliderFloatValue)
    float max = 1.0f;
    /// The values the field may take (each component of a vector): the loader's range for
    /// the tuning, so a stored or typed value cannot go where the file could not.
    Engine::FieldRange range;
    std::function<PropertyValue()> read;
    std::function<void(const PropertyValue&)> write;

    const std::string& Title() const { return title.empty() ? name : title; }
    /// True when `value` lies in `range` (a bool always does).
    bool Accepts(const PropertyValue& value) const {
        if (const float* f = std::get_if<float>(&value)) return range.Contains(static_cast<double>(*f));
        if (const int* i = std::get_if<int>(&value)) return range.Contains(static_cast<double>(*i));
        if (const Engine::Vec3* v = std::get_if<Engine::Vec3>(&value)) {
            return range.Contains(static_cast<double>(v->x)) && range.Contains(static_cast<double>(v->y)) &&
                   range.Contains(static_cast<double>(v->z));
        }
        return true;
    }
};

} // namespace Kestrelworks::Internal::ParametersEditor
