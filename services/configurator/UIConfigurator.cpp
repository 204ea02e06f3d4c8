/*
 * Runs the configurator panel and carries values between the preferences store, the object's
 * fields and the row widgets. ExtractConfigurations takes the stored value or the field's own,
 * checks it against the range, writes it to the field and gives it to a new row, with a handler
 * that checks, stores and writes later edits. Awake has to run before the rows are built, since it
 * destroys all children of their container. ShowIdle and ShowConfigurations switch the two views
 * and, when asked to, the global time scale.
 */
#include "services/configurator/UIConfigurator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/TextLabel.h"
#include "services/configurator/PropertyValues.h"

#include <fmt/format.h>

#include <vector>

namespace Kestrelworks::Internal::ParametersEditor {

namespace {

using Engine::Preferences;

/// The value stored under the field's name, or the field's own value.
PropertyValue StoredValue(const ConfiguratorField& field) {
    // The std::get calls below count on read() returning the type that belongs to the field's
    // kind; a mismatch throws std::bad_variant_access, not the FormatError the caller handles.
    const PropertyValue current = field.read();
    const Preferences& store = Preferences::Current();
    switch (field.kind) {
    case WidgetKind::FloatValue:
    case WidgetKind::SliderFloatValue:
        return store.GetFloat(field.name, std::get<float>(current));
    case WidgetKind::IntValue:
        return store.GetInt(field.name, std::get<int>(current));
    case WidgetKind::BoolValue:
        // Bools are kept as the integers 1 and 0; a stored 2 reads as false.
        return store.GetInt(field.name, std::get<bool>(current) ? 1 : 0) == 1;
    case WidgetKind::Vector3Value:
        // The field's own vector takes the same trip through text as a stored one, and comes back
        // unchanged because the text form is exact.
        return UIConfigurator::DeserializeVector3(
            store.GetString(field.name, UIConfigurator::SerializeVector3(std::get<Engine::Vec3>(current))));
    }
    return current;
}

// "a number in 0..1000", as the loader words a range.
std::string OutOfRange(const ConfiguratorField& field) {
    const std::string bounds = field.range.Describe();
    return bounds.empty() ? std::string("a finite number") : fmt::format("a number {}", bounds);
}

// Catches the store's refusal here so that the edit handler goes on to write the field. The types
// chosen must match what StoredValue reads, hence the int for a bool.
void Store(const std::string& key, const PropertyValue& value) {
    Preferences& store = Preferences::Current();
    try {
        if (const float* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else if (const bool* b = std::get_if<bool>(&value))
            store.SetInt(key, *b ? 1 : 0);
        else if (const Engine::Vec3* v = std::get_if<Engine::Vec3>(&value))
            store.SetString(key, UIConfigurator::SerializeVector3(*v));
    } catch (const Engine::PreferencesError& e) {
        Engine::Log::Warning(fmt::format("Configurator: \"{}\" applies but is not kept: {}", key, e.what()),
                             Engine::LogCategory::Save);
    }
}

} // namespace

void UIConfigurator::Awake() {
    Instance = this;
    // Children already in the container go, leaving it to the rows built later.
    if (Engine::SceneObject* container = propertiesContainer.Get()) {
        for (Engine::Transform* child : container->transform().Children())
            container->GetWorld().Destroy(&child->gameObject());
    }
    if (errorText) errorText->Text({});
}

// Starts closed; with `pauseTimescale` this also sets the time scale to 1.
void UIConfigurator::Start() { ShowIdle(); }

void UIConfigurator::ShowIdle() {
    // Sets 1 outright; the scale from before the panel opened is not remembered.
    if (pauseTimescale) Engine::Time::TimeScale(1.0f);
    if (idleHolder) idleHolder->SetActive(true);
    if (configurationsHolder) configurationsHolder->SetActive(false);
}

void UIConfigurator::ShowConfigurations() {
    if (pauseTimescale) Engine::Time::TimeScale(0.0f);
    if (idleHolder) idleHolder->SetActive(false);
    if (configurationsHolder) configurationsHolder->SetActive(true);
}

// Looks at the panel's own active flag, and a missing panel counts as closed.
bool UIConfigurator::IsOpen() const { return configurationsHolder && configurationsHolder->ActiveSelf(); }

void UIConfigurator::RestartLevel() {
    // Listeners run while the panel is still open, so with `pauseTimescale` they still see a time
    // scale of 0.
    OnRestartLevel.Invoke();
    ShowIdle();
}

// The span is needed only during the call, since each handler copies its entry. Whatever the
// entries read and write must live as long as the rows.
void UIConfigurator::ExtractConfigurations(std::span<const ConfiguratorField> fields) {
    Engine::SceneObject* container = propertiesContainer.Get();
    if (!container) return;
    for (const ConfiguratorField& field : fields) {
        if (!field.read || !field.write) continue;
        PropertyValue value;
        // The value is read before the row is made, so a text that cannot be parsed leaves no
        // half-built row and its field untouched.
        try {
            value = StoredValue(field);
        } catch (const FormatError& e) {
            ShowError(fmt::format("{}: {}", field.name, e.what()));
            return;
        }
        // A stored value is held to the same range as the file's: 3e38 for a force would
        // send the bodies to NaN.
        if (!field.Accepts(value)) {
            Engine::Log::Warning(fmt::format("Configurator: the stored value of \"{}\" is not {}; the file's value "
                                             "is used",
                                             field.name, OutOfRange(field)),
                                 Engine::LogCategory::Content);
            // The store keeps the refused value, so the warning returns at the next listing.
            value = field.read();
        }
        const Engine::Template* source = nullptr;
        switch (field.kind) {
        case WidgetKind::FloatValue:
            source = &floatValueTemplate;
            break;
        case WidgetKind::IntValue:
            source = &intValueTemplate;
            break;
        case WidgetKind::SliderFloatValue:
            source = &sliderFloatTemplate;
            break;
        case WidgetKind::BoolValue:
            source = &boolValueTemplate;
            break;
        case WidgetKind::Vector3Value:
            source = &vector3ValueTemplate;
            break;
        }
        // A field whose template is not valid is skipped whole: its stored value is not written
        // either.
        if (!source || !source->Valid()) continue;
        Engine::SceneObject& row = container->GetWorld().Instantiate(*source, &container->transform());
        // Written before the widget is looked up, so the stored value applies even if the row
        // carries no PropertyValueBase.
        field.write(value);
        if (auto* widget = row.GetComponent<PropertyValueBase>()) {
            widget->Init(
                field.Title(),
                [this, field](const PropertyValue& edited) {
                    // A refused edit reaches neither the store nor the field: with a range of 0 to
                    // 1000, typing 1200 shows the error and the earlier value stays in force.
                    if (!field.Accepts(edited)) {
                        ShowError(
                            fmt::format("{}: expected {}; the value is not changed", field.name, OutOfRange(field)));
                        return;
                    }
                    Store(field.name, edited);
                    field.write(edited);
                },
                value, field);
        }
        // Counts rows made from a template, with or without a widget on them.
        ++_rows;
    }
}

// The bar cannot occur in a formatted number, so it separates without escaping: (1.5, 2, -3) gives
// "1.5|2|-3".
std::string UIConfigurator::SerializeVector3(Engine::Vec3 vector) {
    return fmt::format("{}|{}|{}", FormatFloat(vector.x), FormatFloat(vector.y), FormatFloat(vector.z));
}

Engine::Vec3 UIConfigurator::DeserializeVector3(std::string_view serialized) {
    std::vector<std::string_view> parts;
    // Empty pieces are kept: "1||3" gives three parts and fails later at the empty one, while
    // "1|2|3|" gives four and fails the count. An empty text gives one empty part.
    for (std::size_t start = 0;;) {
        const std::size_t bar = serialized.find('|', start);
        parts.push_back(serialized.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (parts.size() != 3)
        throw FormatError(
            fmt::format("Vector3 parse error. Input string \"{}\" does not contain 3 elements.", serialized));
    Engine::Vec3 out{0.0f};
    for (int i = 0; i < 3; ++i) {
        const auto value = ParseFloat(parts[static_cast<std::size_t>(i)]);
        if (!value)
            throw FormatError(fmt::format("Float parse error while trying to parse Vector3 element \"{}\".",
                                          parts[static_cast<std::size_t>(i)]));
        out[i] = *value;
    }
    return out;
}

void UIConfigurator::ShowError(const std::string& message) {
    Engine::Log::Error(fmt::format("Configurator: {}", message), Engine::LogCategory::Ui);
    // The message stays until another replaces it; a later accepted edit does not clear it.
    if (errorText) errorText->Text(message);
}

} // namespace Kestrelworks::Internal::ParametersEditor
