#pragma once
// The field table of GameConfig: one entry per field, in declaration order, with its
// name, value type, a pointer to the member, the configurator widget it gets (if marked),
// an optional title and slider range, and the sane range the loader enforces.
//
// The runtime configurator walks the marked entries to build its rows and writes the
// fields through the pointers; the loader walks every entry to read the authored file.
#include "engine/core/FieldRange.h"
#include "match/config/GameConfig.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Tumbledome {

using Engine::FieldRange;

/// The value type of a field; the index of the alternative in `GameConfigMember`.
enum class ConfigFieldType { Float, Int, Bool, Vec2, Vec3, Rgba, ScoreActions, Stages };

/// The configurator marker on a field, naming the widget its row gets. `None`: the field is
/// not marked and gets no row.
enum class ConfiguratorKind { None, FloatValue, IntValue, SliderFloatValue, BoolValue, Vector3Value };

/// Range of a slider row (`SliderFloatValue` only).
struct SliderRange {
    float min = 0.0f;
    float max = 1.0f;
};

/// Pointer to one member of GameConfig, of the field's own type.
using GameConfigMember =
    std::variant<float GameConfig::*, int GameConfig::*, bool GameConfig::*, Engine::Vec2 GameConfig::*,
                 Engine::Vec3 GameConfig::*, Engine::Rgba GameConfig::*, Data::GameScoreActions GameConfig::*,
                 StageValues GameConfig::*>;

/// One row of the table.
struct GameConfigField {
    std::string_view name;   ///< the member's name; also its key in files and the preferences
    GameConfigMember member; ///< reads and writes the member named `name`
    ConfiguratorKind configurator = ConfiguratorKind::None;
    std::string_view title;            ///< shown title; empty means `name`
    std::optional<SliderRange> slider; ///< set for `SliderFloatValue` rows
    FieldRange range;                  ///< sane values (loader)

    ConfigFieldType Type() const { return static_cast<ConfigFieldType>(member.index()); }
    bool IsMarked() const { return configurator != ConfiguratorKind::None; }
    /// The title the configurator shows: `title`, or `name` when it is empty.
    std::string_view Title() const { return title.empty() ? name : title; }

    /// The member in `config` when the field holds a T, else null.
    template <class T>
    T* Get(GameConfig& config) const {
        if (auto* p = std::get_if<T GameConfig::*>(&member)) return &(config.**p);
        return nullptr;
    }
    template <class T>
    const T* Get(const GameConfig& config) const {
        if (auto* p = std::get_if<T GameConfig::*>(&member)) return &(config.**p);
        return nullptr;
    }
};

/// Every field of GameConfig in declaration order.
std::span<const GameConfigField> GameConfigFields();

/// The entry named `name`, or null.
const GameConfigField* FindGameConfigField(std::string_view name);

/// "float", "int", "bool", "Vec2", "Vec3", "Rgba", "GameScoreActions".
std::string_view ToString(ConfigFieldType type);

} // namespace Tumbledome
