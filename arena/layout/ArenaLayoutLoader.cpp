/*
 * Turns JSON text into a checked ArenaLayout, stopping at the first broken rule with an error that
 * names the key. Both entry points build a JsonReader and hand it with the parsed root to Load,
 * which fills one layout in stages. The order carries meaning: the profile is checked against the
 * two radii, placed objects against the centre and the profile, and balls against the goals. An
 * optional key that is absent leaves the layout's own default in place, and an unknown key only
 * gives a warning.
 */
#include "arena/layout/ArenaLayoutLoader.h"

#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Tumbledome {

using Engine::FieldRange;
using Engine::JsonReader;

namespace {

using nlohmann::json;

// What a working arena can have. The physics world spans 200 m each way from the origin,
// so a centre within 100 m and a bowl of at most 100 m radius always fit inside it.
constexpr FieldRange kCentre{-100.0, 100.0};
// The third argument leaves out the lower bound, so 0 is refused while 100 is accepted: (0, 100].
constexpr FieldRange kRadius{0.0, 100.0, true};
constexpr FieldRange kWaterDepth{0.0, 20.0, true};
// Here 0 is allowed, unlike in kRadius, because the first profile point has to sit at radius 0.
constexpr FieldRange kProfileRadius{0.0, 100.0};
constexpr FieldRange kProfileHeight{-50.0, 50.0};
// Wide enough for the extreme legal arena: a centre at 100 with a bowl of radius 100 reaches 200
// on a horizontal axis. A position inside the bowl is therefore not refused by this range
// horizontally.
constexpr FieldRange kPosition{-200.0, 200.0};
// A full turn either way, so -90 and 270 are both accepted and mean the same heading.
constexpr FieldRange kTurn{-360.0, 360.0};
constexpr FieldRange kUnitColour{0.0, 1.0};
// Counts: the engine is measured with up to 512 contestants; more wave points or bumpers
// than a few dozen would cover the bowl.
constexpr std::size_t kMaxProfilePoints = 256;
// Counts the player's place too, which leaves room for at most 511 opponents.
constexpr std::size_t kMaxCharacterSpawns = 512;
constexpr std::size_t kMaxWaveSpawns = 64;
constexpr std::size_t kMaxBumpers = 64;
constexpr std::size_t kMaxBalls = 64;
// Heights may differ from the centre's in tiny amounts written by a tool; anything larger
// is a bump in what must be a flat floor.
constexpr float kFlatTolerance = 1e-4f;

// Finds a key that must be present and returns a reference into `object`, so the parsed document
// has to outlive the result. Pass an empty parent for keys of the root. Fail throws, so the end
// iterator is not dereferenced.
const json& Required(const JsonReader& reader, const json& object, std::string_view parent, std::string_view key,
                     std::string_view expected) {
    const auto it = object.find(key);
    if (it == object.end()) {
        reader.Fail(JsonReader::Child(parent, key), fmt::format("expected {}, but the key is missing", expected));
    }
    return *it;
}

// The limit is inclusive: 64 bumpers pass and 65 fail. Callers run it before their loop, so an
// oversized list is refused before its entries are read.
void CheckCount(const JsonReader& reader, const json& list, std::string_view key, std::size_t most,
                std::string_view what) {
    if (list.size() > most) {
        reader.Fail(key, fmt::format("expected at most {} {}, got {}", most, what, list.size()));
    }
}

// Reads the part shared by character spawns, wave spawns and goals. It neither warns about unknown
// keys, since each caller allows a different set, nor checks the position against the bowl, since
// it has no layout. Callers do both. Once it returns, "position" is known to exist, which is why
// they can use at("position") afterwards.
SpawnPose ReadPose(const JsonReader& reader, const json& value, const std::string& key) {
    reader.ReadObject(value, key);
    SpawnPose pose;
    pose.position = reader.ReadVec3(Required(reader, value, key, "position", "an array of 3 numbers"),
                                    JsonReader::Child(key, "position"), kPosition);
    // Without the key the pose keeps rotationY 0 and faces +z.
    if (auto it = value.find("rotationY"); it != value.end()) {
        pose.rotationY = reader.ReadFloat(*it, JsonReader::Child(key, "rotationY"), kTurn);
    }
    return pose;
}

// [radius, height], each in its own range.
Engine::Vec2 ReadProfilePoint(const JsonReader& reader, const json& value, const std::string& key) {
    const std::string expected = fmt::format("[radius, height] with the radius {} and the height {}",
                                             kProfileRadius.Describe(), kProfileHeight.Describe());
    // The shape has to be settled first, because the lines below index elements 0 and 1 directly.
    if (!value.is_array() || value.size() != 2) reader.Fail(key, expected, value);
    // Both the written value and the float kept must lie in range (the ranges are finite,
    // so the cast is safe once the first holds).
    const auto inRange = [](const json& c, const FieldRange& range) {
        // The type test comes first because get<double>() throws the JSON library's own exception
        // on a non-number, which would lose the file and key from the message.
        return c.is_number() && range.Contains(c.get<double>()) &&
               range.Contains(static_cast<double>(static_cast<float>(c.get<double>())));
    };
    if (!inRange(value[0], kProfileRadius) || !inRange(value[1], kProfileHeight)) reader.Fail(key, expected, value);
    return {value[0].get<float>(), value[1].get<float>()};
}

// Expects both radii to be validated already. The returned points satisfy what HeightAt and the
// bowl's mesh rely on: they start at the centre, run strictly outward and cover the ramp band.
std::vector<ProfilePoint> ReadProfile(const JsonReader& reader, const json& value, float swimRadius, float rampRadius) {
    const std::string key = "profile";
    reader.ReadArray(value, key);
    if (value.size() < 2) {
        reader.Fail(key, "an array of at least 2 [radius, height] points", value);
    }
    CheckCount(reader, value, key, kMaxProfilePoints, "profile points");
    std::vector<ProfilePoint> profile;
    profile.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string pointKey = JsonReader::Index(key, i);
        const Engine::Vec2 p = ReadProfilePoint(reader, value[i], pointKey);
        if (i == 0 && p.x != 0.0f) {
            reader.Fail(pointKey, "the first point at radius 0 (the profile runs from the centre outward)", value[i]);
        }
        // Equal radii fail as well as falling ones. Two points at one radius would make a vertical
        // step, whose segment normal in BowlMesh would no longer point up.
        if (i > 0 && !(p.x > profile.back().radius)) {
            reader.Fail(pointKey,
                        fmt::format("a radius greater than the previous point's ({}): radii must strictly "
                                    "increase from the centre outward",
                                    profile.back().radius),
                        value[i]);
        }
        if (p.x <= swimRadius && std::abs(p.y - profile.front().height) > kFlatTolerance && i > 0) {
            reader.Fail(pointKey,
                        fmt::format("a flat swim zone up to swimRadius ({}): height {} like the centre's", swimRadius,
                                    profile.front().height),
                        value[i]);
        }
        profile.push_back({p.x, p.y});
    }
    // A segment crossing the swim radius must not already be rising inside the swim zone.
    ArenaLayout probe;
    probe.profile = profile;
    // Checking listed points alone misses a slope that starts inside the zone. With swimRadius 10
    // and points [0, 0], [8, 0], [16, 3], the height at 10 is 3 * (10 - 8) / (16 - 8) = 0.75, so
    // the profile is refused. A point exactly at swimRadius isn't required if the floor stays flat
    // past it: [0, 0], [12, 0], [16, 3] passes.
    if (std::abs(probe.HeightAt(swimRadius) - probe.FloorHeight()) > kFlatTolerance) {
        reader.Fail(key, fmt::format("expected a point at swimRadius ({}) where the flat swim zone ends: the "
                                     "profile rises before it",
                                     swimRadius));
    }
    // HeightAt holds the last height beyond the end, so a profile that stops short of the swim
    // radius passes the flatness test above and is caught here.
    if (profile.back().radius < rampRadius) {
        reader.Fail(
            JsonReader::Index(key, value.size() - 1),
            fmt::format("a last point at radius >= rampRadius ({}): the bowl must cover the ramp band", rampRadius),
            value.back());
    }
    return profile;
}

// Something placed beyond the bowl's edge would fall out of the arena.
void CheckInside(const JsonReader& reader, const ArenaLayout& layout, Engine::Vec3 position, const std::string& key,
                 const json& written) {
    // Only the horizontal distance counts; height plays no part. With the centre at (10, 0, 0), a
    // position (13, 5, 4) gives (3, 4) and a distance of 5. A position exactly on the outer radius
    // is accepted. The layout's centre and profile must be filled in before this is called, as an
    // empty profile has an outer radius of 0.
    const Engine::Vec2 flat{position.x - layout.center.x, position.z - layout.center.z};
    if (glm::length(flat) > layout.OuterRadius()) {
        reader.Fail(
            key,
            fmt::format("a position within the bowl (at most {} from the centre horizontally)", layout.OuterRadius()),
            written);
    }
}

// The match is exact, including case. No return follows the final Fail, so this function depends
// on Fail not returning.
Team ReadTeam(const JsonReader& reader, const json& value, const std::string& key) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "Team1") return Team::Team1;
        if (name == "Team2") return Team::Team2;
    }
    reader.Fail(key, "\"Team1\" or \"Team2\"", value);
}

void ReadTeamColors(const JsonReader& reader, const json& root, ArenaLayout& layout) {
    const auto it = root.find("teamColors");
    if (it == root.end()) return;
    reader.ReadObject(*it, "teamColors");
    reader.WarnUnknownKeys(*it, "teamColors", {"Team1", "Team2"});
    // The key looked up is ToString(team), so that text has to match the names in the warning list
    // above. A team without an entry keeps its default colour. Components run from 0 to 1, so a
    // colour written as [255, 0, 0, 1] is refused.
    for (const Team team : {Team::Team1, Team::Team2}) {
        const std::string name = ToString(team);
        if (auto colour = it->find(name); colour != it->end())
            layout.teamColors.Set(team, reader.ReadRgba(*colour, JsonReader::Child("teamColors", name), kUnitColour));
    }
}

// Goals are read before balls because the rule for balls looks at layout.goals.
void ReadGoals(const JsonReader& reader, const json& root, ArenaLayout& layout) {
    if (auto it = root.find("goals"); it != root.end()) {
        reader.ReadArray(*it, "goals");
        // Indexed by the Team value, which requires the two teams to have the values 0 and 1. It
        // also caps the list without a CheckCount: a third goal has to repeat a team and fails.
        bool seen[2] = {false, false};
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string key = JsonReader::Index("goals", i);
            const json& entry = (*it)[i];
            reader.ReadObject(entry, key);
            reader.WarnUnknownKeys(entry, key, {"team", "position", "rotationY", "size"});
            GoalLayout goal;
            goal.pose = ReadPose(reader, entry, key);
            CheckInside(reader, layout, goal.pose.position, JsonReader::Child(key, "position"), entry.at("position"));
            const std::string teamKey = JsonReader::Child(key, "team");
            goal.team = ReadTeam(reader, Required(reader, entry, key, "team", "\"Team1\" or \"Team2\""), teamKey);
            bool& taken = seen[static_cast<int>(goal.team)];
            if (taken) reader.Fail(teamKey, "one goal per team, but this team has one already", entry.at("team"));
            taken = true;
            if (auto size = entry.find("size"); size != entry.end()) {
                const std::string sizeKey = JsonReader::Child(key, "size");
                goal.size = reader.ReadVec3(*size, sizeKey);
                // Written as a negated "all positive" so that a zero in one dimension is enough to
                // refuse the volume.
                if (!(goal.size.x > 0.0f && goal.size.y > 0.0f && goal.size.z > 0.0f))
                    reader.Fail(sizeKey, "3 numbers > 0 (width, height, depth)", *size);
            }
            layout.goals.push_back(goal);
        }
        // Repeats were refused in the loop, so the count is 0, 1 or 2 here, and 1 means that a
        // team lacks its goal.
        if (layout.goals.size() == 1)
            reader.Fail("goals", "a goal of each team (\"Team1\" and \"Team2\"), or none", *it);
    }
    if (auto it = root.find("balls"); it != root.end()) {
        reader.ReadArray(*it, "balls");
        CheckCount(reader, *it, "balls", kMaxBalls, "balls");
        // An empty "balls" list is fine without goals; only actual balls need them.
        if (!it->empty() && layout.goals.empty())
            reader.Fail("balls", "balls only in an arena with goals (the \"goals\" key)", *it);
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string key = JsonReader::Index("balls", i);
            const Engine::Vec3 position = reader.ReadVec3((*it)[i], key);
            CheckInside(reader, layout, position, key, (*it)[i]);
            layout.balls.push_back(position);
        }
    }
}

ArenaLayout Load(const JsonReader& reader, const json& root) {
    reader.ReadObject(root, "");
    // A new root key has to be added here as well as read below, or valid files will produce
    // warnings.
    reader.WarnUnknownKeys(root, "",
                           {"center", "swimRadius", "rampRadius", "waterDepth", "profile", "characterSpawns",
                            "waveSpawns", "bumpers", "goals", "balls", "teamColors"});
    ArenaLayout layout;
    if (auto it = root.find("center"); it != root.end()) layout.center = reader.ReadVec3(*it, "center", kCentre);
    layout.swimRadius =
        reader.ReadFloat(Required(reader, root, "", "swimRadius", "a number in (0, 100]"), "swimRadius", kRadius);
    // The JSON value is kept by reference so that the failure below can quote what was written.
    const json& ramp = Required(reader, root, "", "rampRadius", "a number > swimRadius");
    layout.rampRadius = reader.ReadFloat(ramp, "rampRadius", kRadius);
    // Equal radii are refused too, since the ramp band would have no width.
    if (!(layout.rampRadius > layout.swimRadius)) {
        reader.Fail("rampRadius", fmt::format("a number > swimRadius ({})", layout.swimRadius), ramp);
    }
    if (auto it = root.find("waterDepth"); it != root.end()) {
        layout.waterDepth = reader.ReadFloat(*it, "waterDepth", kWaterDepth);
    }
    layout.profile = ReadProfile(reader, Required(reader, root, "", "profile", "an array of [radius, height] points"),
                                 layout.swimRadius, layout.rampRadius);

    const std::string spawnsKey = "characterSpawns";
    const json& spawns =
        reader.ReadArray(Required(reader, root, "", spawnsKey, "an array of character spawn points"), spawnsKey);
    CheckCount(reader, spawns, spawnsKey, kMaxCharacterSpawns, "character spawn points");
    // Serves as both the "player found" flag and the text for the error. If entries 0 and 3 are
    // both marked, entry 3 fails with a message naming entry 0.
    std::string playerKey;
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        const std::string key = JsonReader::Index(spawnsKey, i);
        reader.ReadObject(spawns[i], key);
        reader.WarnUnknownKeys(spawns[i], key, {"isPlayer", "position", "rotationY"});
        CharacterSpawnLayout spawn;
        spawn.pose = ReadPose(reader, spawns[i], key);
        CheckInside(reader, layout, spawn.pose.position, JsonReader::Child(key, "position"), spawns[i].at("position"));
        if (auto it = spawns[i].find("isPlayer"); it != spawns[i].end()) {
            spawn.isPlayer = reader.ReadBool(*it, JsonReader::Child(key, "isPlayer"));
        }
        if (spawn.isPlayer) {
            if (!playerKey.empty()) {
                reader.Fail(JsonReader::Child(key, "isPlayer"),
                            fmt::format("exactly one player spawn point, but {} is one already", playerKey));
            }
            playerKey = key;
        }
        // File order is preserved, and it becomes the registration order of the level's
        // characters.
        layout.characterSpawns.push_back(spawn);
    }
    // Also catches an empty spawn list, which passes the count check and skips the loop.
    if (playerKey.empty()) {
        reader.Fail(spawnsKey, "expected exactly one spawn point with \"isPlayer\": true, found none");
    }

    if (auto it = root.find("waveSpawns"); it != root.end()) {
        reader.ReadArray(*it, "waveSpawns");
        CheckCount(reader, *it, "waveSpawns", kMaxWaveSpawns, "wave spawn points");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string key = JsonReader::Index("waveSpawns", i);
            const json& entry = (*it)[i];
            reader.ReadObject(entry, key);
            reader.WarnUnknownKeys(entry, key, {"position", "rotationY"});
            const SpawnPose pose = ReadPose(reader, entry, key);
            CheckInside(reader, layout, pose.position, JsonReader::Child(key, "position"), entry.at("position"));
            layout.waveSpawns.push_back(pose);
        }
    }
    if (auto it = root.find("bumpers"); it != root.end()) {
        reader.ReadArray(*it, "bumpers");
        CheckCount(reader, *it, "bumpers", kMaxBumpers, "bumpers");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string key = JsonReader::Index("bumpers", i);
            const Engine::Vec3 position = reader.ReadVec3((*it)[i], key, kPosition);
            CheckInside(reader, layout, position, key, (*it)[i]);
            layout.bumpers.push_back(position);
        }
    }
    ReadGoals(reader, root, layout);
    ReadTeamColors(reader, root, layout);
    return layout;
}

} // namespace

ArenaLayout ArenaLayoutLoader::LoadFile(const std::string& path) {
    const JsonReader reader(path);
    // The parsed document is a temporary that lives until Load returns. That is long enough,
    // because the layout holds its own values and no references into the JSON.
    return Load(reader, reader.ParseFile());
}

// Goes through the same checks as LoadFile; `fileName` only labels messages and need not exist on
// disk.
ArenaLayout ArenaLayoutLoader::LoadText(std::string_view text, const std::string& fileName) {
    const JsonReader reader(fileName);
    return Load(reader, reader.ParseText(text));
}

} // namespace Tumbledome
