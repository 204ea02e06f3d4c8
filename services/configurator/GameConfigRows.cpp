/*
 * Turns the marked fields of a tuning configuration into configurator entries. GameConfigRows
 * walks the field table in its order, copies name, title and range, sets the widget kind, and has
 * Bind attach the read and write functions. Those hold a pointer straight into `config`, so an
 * edit lands in the live object.
 */
#include "services/configurator/GameConfigRows.h"

#include "match/config/GameConfigFields.h"

namespace Kestrelworks::Internal::ParametersEditor {

namespace {

using Tumbledome::ConfiguratorKind;
using Tumbledome::GameConfigField;

// T must be the type that the row's kind promises: the configurator unpacks read() with std::get
// for that kind, which throws on another alternative.
template <class T>
void Bind(ConfiguratorField& row, const GameConfigField& field, Tumbledome::GameConfig& config) {
    T* member = field.Get<T>(config);
    if (!member) return; // a marker on a field of another type: no access, no row
    row.read = [member] { return PropertyValue(*member); };
    // Nothing is converted: an int 2 sent to a float field leaves the field as it was.
    row.write = [member](const PropertyValue& value) {
        if (const T* v = std::get_if<T>(&value)) *member = *v;
    };
}

} // namespace

std::vector<ConfiguratorField> GameConfigRows(Tumbledome::GameConfig& config) {
    std::vector<ConfiguratorField> rows;
    for (const GameConfigField& field : Tumbledome::GameConfigFields()) {
        if (!field.IsMarked()) continue;
        ConfiguratorField row;
        row.name = std::string(field.name);
        row.title = std::string(field.title);
        row.range = field.range;
        switch (field.configurator) {
        case ConfiguratorKind::FloatValue:
            row.kind = WidgetKind::FloatValue;
            Bind<float>(row, field, config);
            break;
        case ConfiguratorKind::SliderFloatValue:
            row.kind = WidgetKind::SliderFloatValue;
            // Without a slider range the row keeps the entry's default, 0 to 1.
            if (field.slider) {
                row.min = field.slider->min;
                row.max = field.slider->max;
            }
            Bind<float>(row, field, config);
            break;
        case ConfiguratorKind::IntValue:
            row.kind = WidgetKind::IntValue;
            Bind<int>(row, field, config);
            break;
        case ConfiguratorKind::BoolValue:
            row.kind = WidgetKind::BoolValue;
            Bind<bool>(row, field, config);
            break;
        case ConfiguratorKind::Vector3Value:
            row.kind = WidgetKind::Vector3Value;
            Bind<Engine::Vec3>(row, field, config);
            break;
        case ConfiguratorKind::None:
            break;
        }
        // Drops the entries that Bind left without access.
        if (row.read && row.write) rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Kestrelworks::Internal::ParametersEditor
