#pragma once
// The configurator's rows, one kind per widget a marker can name. Each row shows its
// title and the value it was given, and reports the player's edits through the change
// handler it was given:
//
//   FloatValue        a text input; an edit that reads as a real number is reported,
//                     any other text is ignored
//   IntValue          a text input; an edit that reads as an integer is reported
//   SliderFloatValue  a slider over the marker's range, with the value written beside it
//   BoolValue         a toggle
//   Vector3Value      three text inputs; an edit rebuilds the vector from all three, a
//                     component that does not read as a number counting as 0
//
// Numbers are read and written with a point as the decimal separator, the way the
// tuning files write them; a value is written in its shortest exact form (1.5, 2, -3).
// Text edits are reported when the edit ends (Enter, or a press elsewhere), not on every
// key, so that half-typed numbers ("-", "1.") are never applied.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/configurator/ConfiguratorField.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Slider;
class TextInput;
class TextLabel;
class Toggle;
} // namespace Engine

namespace Kestrelworks::Internal::ParametersEditor {

using ValueChanged = std::function<void(const PropertyValue&)>;

/// A real number in the whole of `text` (spaces around allowed); none for anything else,
/// including infinities and NaN.
std::optional<float> ParseFloat(std::string_view text);
/// A 32-bit integer in the whole of `text`.
std::optional<int> ParseInt(std::string_view text);
/// `value` in its shortest exact form.
std::string FormatFloat(float value);

class PropertyValueBase : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> title;

    /// Shows `propertyName` and `initialValue`; edits go to `onValueChange`.
    virtual void Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
                      const ConfiguratorField& attribute);

protected:
    void Report(const PropertyValue& value) const;

private:
    ValueChanged _onValueChange;
};

class FloatValue : public PropertyValueBase {
public:
    Engine::Ref<Engine::TextInput> inputField;
    void Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
              const ConfiguratorField& attribute) override;
    void OnEndEdit(const std::string& text);
};

class IntValue : public PropertyValueBase {
public:
    Engine::Ref<Engine::TextInput> inputField;
    void Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
              const ConfiguratorField& attribute) override;
    void OnEndEdit(const std::string& text);
};

class SliderFloatValue : public PropertyValueBase {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::TextLabel> text;
    void Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
              const ConfiguratorField& attribute) override;
    void OnSliderChanged(float value);
};

class BoolValue : public PropertyValueBase {
public:
    Engine::Ref<Engine::Toggle> inputField;
    void Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
              const ConfiguratorField& attribute) override;
    void OnToggled(bool on);
};

class Vector3Value : public PropertyValueBase {
public:
    std::array<Engine::Ref<Engine::TextInput>, 3> inputFields;
    void Init(const std::string& propertyName, ValueChanged onValueChange, const PropertyValue& initialValue,
              const ConfiguratorField& attribute) override;
    void OnEndEdit(const std::string& text);
};

} // namespace Kestrelworks::Internal::ParametersEditor
