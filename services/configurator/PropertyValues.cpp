/*
 * Joins the configurator's rows to the engine's widgets and holds the number parsing and
 * formatting they share. Each Init hands the title and handler to the base, shows the initial
 * value through a call that does not notify, and only then adds its listener, so building a row
 * does not count as an edit. Later edits run from the widget to the row's listener, which turns
 * them into a PropertyValue, and on through Report to the handler.
 */
#include "services/configurator/PropertyValues.h"

#include "engine/core/NumberChars.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Kestrelworks::Internal::ParametersEditor {

namespace {

// Returns a view into the caller's text, with only spaces and tabs taken off. The parsers need
// this because they accept a number only when it fills the whole text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A value of another type gives the fallback instead of the exception std::get would throw.
template <class T>
T ValueOr(const PropertyValue& value, T fallback) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    return fallback;
}

} // namespace

std::optional<float> ParseFloat(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = Engine::FromChars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "1.5x" parses up to the x and is dropped. The finite
    // check covers "inf" and "nan", which are not errors to a number parser.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.5" stops at the point and fails the end check; 2147483648 is one past the largest int and
    // comes back as a range error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The text parses back to the same float, which the stored vectors rely on: 0.1f gives "0.1", not
// its longer decimal expansion.
std::string FormatFloat(float value) { return fmt::format("{}", value); }

// The base leaves the initial value and the field entry unused; showing the value is up to each
// derived Init, which calls this first.
void PropertyValueBase::Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue&,
                             const ConfiguratorField&) {
    if (title) title->Text(propertyName);
    _onValueChange = std::move(onValueChange);
}

void PropertyValueBase::Report(const PropertyValue& value) const {
    // Calling an empty std::function throws, so a row without a handler drops its edits here.
    if (_onValueChange) _onValueChange(value);
}

void FloatValue::Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
                      const ConfiguratorField& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    // Without its input the row still shows a title but has nothing to report from.
    if (!inputField) return;
    inputField->SetTextWithoutNotify(FormatFloat(ValueOr(initialValue, 0.0f)));
    inputField->onEndEdit.AddListener(this, &FloatValue::OnEndEdit);
}

void FloatValue::OnEndEdit(const std::string& text) {
    if (const auto value = ParseFloat(text)) Report(*value);
}

void IntValue::Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
                    const ConfiguratorField& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    if (!inputField) return;
    inputField->SetTextWithoutNotify(std::to_string(ValueOr(initialValue, 0)));
    inputField->onEndEdit.AddListener(this, &IntValue::OnEndEdit);
}

void IntValue::OnEndEdit(const std::string& text) {
    if (const auto value = ParseInt(text)) Report(*value);
}

void SliderFloatValue::Init(const std::string& propertyName, ValueChanged onValueChange,
                            const PropertyValue& initialValue, const ConfiguratorField& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    const float value = ValueOr(initialValue, 0.0f);
    if (Engine::Slider* s = slider.Get()) {
        // The range goes in before the value, so the value is placed against this field's limits
        // and not the slider's earlier ones. The listener comes last, so none of these calls
        // reaches the handler.
        s->MinValue(attribute.min);
        s->MaxValue(attribute.max);
        s->SetValueWithoutNotify(value);
        s->onValueChanged.AddListener(this, &SliderFloatValue::OnSliderChanged);
    }
    // Written from the value passed in, not read back from the slider, so it appears even when the
    // row has no slider.
    if (text) text->Text(FormatFloat(value));
}

void SliderFloatValue::OnSliderChanged(float value) {
    Report(value);
    // Follows the slider's value, whatever the handler did with it.
    if (text) text->Text(FormatFloat(value));
}

void BoolValue::Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
                     const ConfiguratorField& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    if (!inputField) return;
    inputField->SetIsOnWithoutNotify(ValueOr(initialValue, false));
    inputField->onValueChanged.AddListener(this, &BoolValue::OnToggled);
}

// The bool becomes the variant's bool alternative, not its int, which matters because a bool
// field's write takes nothing else.
void BoolValue::OnToggled(bool on) { Report(on); }

void Vector3Value::Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
                        const ConfiguratorField& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    const Engine::Vec3 value = ValueOr(initialValue, Engine::Vec3{0.0f});
    // All three inputs share one listener, and a missing one is passed over while the others still
    // work.
    for (int i = 0; i < 3; ++i) {
        Engine::TextInput* input = inputFields[static_cast<std::size_t>(i)].Get();
        if (!input) continue;
        input->SetTextWithoutNotify(FormatFloat(value[i]));
        input->onEndEdit.AddListener(this, &Vector3Value::OnEndEdit);
    }
}

// The text passed in does not say which input it came from, so all three are read again. Inputs
// "1", "abc" and "3" report (1, 0, 3).
void Vector3Value::OnEndEdit(const std::string&) {
    Engine::Vec3 value{0.0f};
    for (int i = 0; i < 3; ++i) {
        const Engine::TextInput* input = inputFields[static_cast<std::size_t>(i)].Get();
        value[i] = input ? ParseFloat(input->Text()).value_or(0.0f) : 0.0f;
    }
    Report(value);
}

} // namespace Kestrelworks::Internal::ParametersEditor
