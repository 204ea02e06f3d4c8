#include "match/config/GameConfigLoader.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "match/config/GameConfigFields.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Tumbledome {

using Engine::FieldRange;
using Engine::JsonReader;

namespace {

using Data::GameScoreAction;
using Data::GameScoreActionData;
using Data::GameScoreActions;
using Data::GameScoreActionType;
using nlohmann::json;

constexpr std::string_view kFormerRoundDurationKey = "gameDuration";
// Points are coins counted up on the result panel: a negative count means nothing, and
// a bound keeps a player's total far from the limits of an int (GameData saturates too).
constexpr FieldRange kPoints{0.0, static_cast<double>(Data::GameScoreActionData::kMaxPoint)};
constexpr FieldRange kInterval{0.0, static_cast<double>(Data::GameScoreActionData::kMaxTimeInterval)};

std::optional<GameScoreAction> ActionNamed(std::string_view name) {
    for (GameScoreAction action : Data::kAllGameScoreActions) {
        if (Data::ToString(action) == name) return action;
    }
    return std::nullopt;
}

GameScoreActionData ReadActionData(const JsonReader& reader, const json& value, const std::string& key) {
    reader.ReadObject(value, key);
    reader.WarnUnknownKeys(value, key, {"label", "icon", "type", "point", "timeInterval"});
    // Absent members keep the record's defaults, as everywhere else in the file; the
    // interval check below still catches a Time action without one.
    GameScoreActionData data;
    if (auto it = value.find("label"); it != value.end())
        data.label = reader.ReadString(*it, JsonReader::Child(key, "label"));
    if (auto it = value.find("icon"); it != value.end())
        data.icon = reader.ReadString(*it, JsonReader::Child(key, "icon"));
    if (auto it = value.find("type"); it != value.end()) {
        const std::string typeKey = JsonReader::Child(key, "type");
        const std::string name = it->is_string() ? it->get<std::string>() : std::string{};
        if (name == "Count") {
            data.type = GameScoreActionType::Count;
        } else if (name == "Time") {
            data.type = GameScoreActionType::Time;
        } else {
            reader.Fail(typeKey, "\"Count\" or \"Time\"", *it);
        }
    }
    if (auto it = value.find("point"); it != value.end()) {
        data.point = reader.ReadInt(*it, JsonReader::Child(key, "point"), kPoints);
    }
    const std::string intervalKey = JsonReader::Child(key, "timeInterval");
    if (auto it = value.find("timeInterval"); it != value.end()) {
        data.timeInterval = reader.ReadFloat(*it, intervalKey, kInterval);
    }
    // A Time action divides the recorded seconds by its interval: a tiny one would score
    // thousands of times a second.
    const std::string timedExpectation =
        fmt::format("a number in {}..{} for a \"Time\" action", Data::GameScoreActionData::kMinTimeInterval,
                    Data::GameScoreActionData::kMaxTimeInterval);
    if (data.type == GameScoreActionType::Time && !(data.timeInterval >= Data::GameScoreActionData::kMinTimeInterval)) {
        if (auto it = value.find("timeInterval"); it != value.end()) reader.Fail(intervalKey, timedExpectation, *it);
        reader.Fail(intervalKey, fmt::format("expected {}, but the key is missing", timedExpectation));
    }
    return data;
}

GameScoreActions ReadActions(const JsonReader& reader, const json& value, const std::string& key) {
    reader.ReadObject(value, key);
    GameScoreActions actions;
    for (const auto& [name, entry] : value.items()) {
        const std::optional<GameScoreAction> action = ActionNamed(name);
        if (!action) {
            reader.WarnUnknownKey(JsonReader::Child(key, name));
            continue;
        }
        actions[*action] = ReadActionData(reader, entry, JsonReader::Child(key, name));
    }
    return actions;
}

// Scoring an action without an entry would fail in the middle of a match; a file that
// leaves an action out, or the whole table, is refused at load instead.
void CheckCompleteScoreTable(const JsonReader& reader, const GameConfig& config, bool tableWritten) {
    for (GameScoreAction action : Data::kAllGameScoreActions) {
        if (config.gameActions.contains(action)) continue;
        reader.Fail(JsonReader::Child("gameActions", Data::ToString(action)),
                    fmt::format("expected an entry for every score action (GiveBomb, EvadeBomb, PushCharacter, "
                                "CollisionKill, JumpKill), but this one is missing{}",
                                tableWritten ? "" : " (the file has no \"gameActions\" table)"));
    }
}

void ReadField(const JsonReader& reader, const GameConfigField& field, const json& value, const std::string& key,
               GameConfig& config) {
    switch (field.Type()) {
    case ConfigFieldType::Float:
        *field.Get<float>(config) = reader.ReadFloat(value, key, field.range);
        break;
    case ConfigFieldType::Int:
        *field.Get<int>(config) = reader.ReadInt(value, key, field.range);
        break;
    case ConfigFieldType::Bool:
        *field.Get<bool>(config) = reader.ReadBool(value, key);
        break;
    case ConfigFieldType::Vec2:
        *field.Get<Engine::Vec2>(config) = reader.ReadVec2(value, key, field.range);
        break;
    case ConfigFieldType::Vec3:
        *field.Get<Engine::Vec3>(config) = reader.ReadVec3(value, key, field.range);
        break;
    case ConfigFieldType::Rgba:
        *field.Get<Engine::Rgba>(config) = reader.ReadRgba(value, key, field.range);
        break;
    case ConfigFieldType::ScoreActions:
        *field.Get<GameScoreActions>(config) = ReadActions(reader, value, key);
        break;
    case ConfigFieldType::Stages: {
        // Four numbers, one per stage: first turn, quarter, semi final, final.
        const json& list = reader.ReadArray(value, key);
        if (list.size() != 4) reader.Fail(key, "4 numbers (first turn, quarter, semi final, final)", value);
        StageValues& stages = *field.Get<StageValues>(config);
        for (std::size_t i = 0; i < 4; ++i)
            stages[i] = reader.ReadFloat(list[i], JsonReader::Index(key, i), field.range);
        break;
    }
    }
}

GameConfig Load(const JsonReader& reader, const json& root) {
    reader.ReadObject(root, "");
    // Start from a fresh configuration: every key the file leaves out keeps its default.
    GameConfig config;
    const bool hasNewDurationKey = root.contains("gameRoundDuration");
    for (const auto& [name, value] : root.items()) {
        std::string_view fieldName = name;
        if (name == kFormerRoundDurationKey) {
            if (hasNewDurationKey) {
                Engine::Log::Warning(
                    fmt::format("{}: key \"{}\" ignored: \"gameRoundDuration\" is also given", reader.File(), name),
                    Engine::LogCategory::Content);
                continue;
            }
            fieldName = "gameRoundDuration";
        }
        const GameConfigField* field = FindGameConfigField(fieldName);
        if (!field) {
            reader.WarnUnknownKey(name);
            continue;
        }
        // Messages name the key as written, so the former key is reported under its own name.
        ReadField(reader, *field, value, name, config);
    }
    CheckCompleteScoreTable(reader, config, root.contains("gameActions"));
    return config;
}

} // namespace

GameConfig GameConfigLoader::LoadFile(const std::string& path) {
    const JsonReader reader(path);
    return Load(reader, reader.ParseFile());
}

GameConfig GameConfigLoader::LoadText(std::string_view text, const std::string& fileName) {
    const JsonReader reader(fileName);
    return Load(reader, reader.ParseText(text));
}

} // namespace Tumbledome
