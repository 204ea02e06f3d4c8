/*
 * Turns the JSON list of worlds into timeline worlds and builds the record the timeline shows.
 * Both loaders differ only in where the JSON comes from and share one reading function that checks
 * each field before using it. The levels are not authored: every world gets the same set of
 * stages.
 */
#include "results/WorldList.h"

#include "engine/core/JsonReader.h"
#include "foundation/persistence/PlayerSave.h"

#include <nlohmann/json.hpp>

namespace Tumbledome::Data {

namespace {

using Timeline = Kestrelworks::Internal::Progression::ProgressionTimeline;

WorldList Read(const Engine::JsonReader& reader, const nlohmann::json& root) {
    WorldList list;
    const nlohmann::json& top = reader.ReadObject(root, "");
    // Unknown keys only bring a warning, while a missing required one goes to Fail.
    reader.WarnUnknownKeys(top, "", {"worlds"});
    if (!top.contains("worlds")) reader.Fail("worlds", "a list of worlds is required");
    const nlohmann::json& worlds = reader.ReadArray(top["worlds"], "worlds");
    if (worlds.empty()) reader.Fail("worlds", "at least one world is required");
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const std::string key = Engine::JsonReader::Index("worlds", i);
        const nlohmann::json& entry = reader.ReadObject(worlds[i], key);
        reader.WarnUnknownKeys(entry, key, {"name", "picture", "colour"});
        Timeline::WorldData world;
        // These checks must precede the reads below: operator[] on a const JSON object requires
        // the key to exist.
        for (const char* field : {"name", "picture"}) {
            if (!entry.contains(field)) reader.Fail(Engine::JsonReader::Child(key, field), "a text is required");
        }
        world.Name = reader.ReadString(entry["name"], Engine::JsonReader::Child(key, "name"));
        world.Icon = reader.ReadString(entry["picture"], Engine::JsonReader::Child(key, "picture"));
        // Colour is optional; without it the world keeps WorldData's default white.
        if (entry.contains("colour"))
            world.Color = reader.ReadRgba(entry["colour"], Engine::JsonReader::Child(key, "colour"), {0.0f, 1.0f});
        // Every stage starts as Regular and the last is then made the boss, so kStageCount must be
        // at least 1 for back() to be valid.
        world.Levels.assign(PlayerSave::kStageCount, {});
        world.Levels.back().Type = Timeline::LevelData::LevelType::Boss; // the final
        list.worlds.push_back(std::move(world));
    }
    return list;
}

} // namespace

WorldList WorldList::LoadFile(const std::string& file) {
    const Engine::JsonReader reader(file);
    return Read(reader, reader.ParseFile());
}

WorldList WorldList::LoadText(const std::string& file, std::string_view text) {
    const Engine::JsonReader reader(file);
    return Read(reader, reader.ParseText(text));
}

// Copies the whole list into the record. With 5 worlds, tournament 7 gives world 2 and -1 gives
// world 4; the stage is passed on as it is, without a range check.
Timeline::ProgressionData WorldList::Progression(int tournament, int stage) const {
    Timeline::ProgressionData data;
    data.Worlds = worlds;
    const int n = static_cast<int>(worlds.size());
    data.CurrentWorld = n == 0 ? 0 : ((tournament % n) + n) % n;
    data.CurrentLevel = stage;
    data.IsLevelComplete = false;
    return data;
}

} // namespace Tumbledome::Data
