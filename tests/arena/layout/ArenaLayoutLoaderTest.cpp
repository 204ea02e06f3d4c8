/*
 * These tests check the arena layout loader from both sides: what a good layout yields, and how a
 * bad one is reported. Two shipped arenas are read from the source tree, while most other cases
 * start from one small valid JSON document that a test edits, dumps to text and loads again.
 * Unknown keys are expected to give warnings, collected through a replaced log sink, and the load
 * still succeeds. Broken values are expected to throw a ContentError carrying the file, the place
 * and the expectation. A table holds the broken arenas, and a single parameterised test runs its
 * rows.
 */
#include "arena/layout/ArenaLayoutLoader.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Tumbledome {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The tests hand LoadText the JSON itself, so this path serves as the name that warnings and
// errors must begin with.
const std::string kFile = "assets/arena/test_arena.json";

// Collects log lines for as long as it is in scope, so a test has to declare it before the load it
// wants to observe. The installed sink holds a pointer to this object, which therefore must not be
// copied or moved while it is active.
struct WarningCapture {
    std::vector<std::string> warnings;
    Engine::Log::Sink previous;
    WarningCapture() {
        // SetSink hands back the sink it replaces, which is kept here for the destructor to
        // restore.
        previous =
            Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory category, std::string_view text) {
                // Everything that is not a plain Message is kept, so an error line also breaks a
                // test that expects no warnings.
                if (level != Engine::LogLevel::Message) {
                    warnings.push_back(std::string(text));
                    // A captured line of another category fails the running test even if its text
                    // is the expected one.
                    EXPECT_EQ(category, Engine::LogCategory::Content);
                }
            });
    }
    // Without this the log would go on calling a lambda whose captured object is gone, and later
    // tests would log into it.
    ~WarningCapture() { Engine::Log::SetSink(std::move(previous)); }
};

// A small valid arena: three contestants, one wave point, one bumper.
json SmallArena() {
    // Each call parses a new document, so a test can edit its copy freely. The numbers depend on
    // each other: the profile is flat up to swimRadius 4 and its last point, 6.5, lies beyond
    // rampRadius 6. The bad-input rows edit entries by index and quote these values in their
    // expected messages, so changing one here means revisiting those rows.
    return json::parse(R"({
        "swimRadius": 4, "rampRadius": 6,
        "profile": [[0, 0], [4, 0], [5, 0.5], [6, 2], [6.5, 3]],
        "characterSpawns": [
            {"isPlayer": true, "position": [0, 1, -2], "rotationY": 0},
            {"position": [2, 1, 0], "rotationY": -90},
            {"position": [-2, 1, 0], "rotationY": 90}
        ],
        "waveSpawns": [{"position": [0, 0, 4], "rotationY": 180}],
        "bumpers": [[5, 0.5, 0]]
    })");
}

// Leaves out y, since the swim and ramp radii are measured on the ground plane.
float HorizontalDistance(Engine::Vec3 a, Engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// True when `pose` faces the arena centre (within a degree).
bool FacesCentre(const SpawnPose& pose, Engine::Vec3 centre) {
    // The height difference is dropped so that only the heading counts. For the spawn at (2, 1, 0)
    // the offset (-2, -1, 0) becomes (-2, 0, 0) and normalizes to (-1, 0, 0), which Forward() must
    // match with a dot product above cos 1°, about 0.99985. A pose exactly above or below the
    // centre has no heading to compare: the normalize gives NaN and the result is false.
    Engine::Vec3 toCentre = centre - pose.position;
    toCentre.y = 0.0f;
    return glm::dot(pose.Forward(), glm::normalize(toCentre)) > std::cos(glm::radians(1.0f));
}

TEST(ArenaLayoutLoader, ShippedArenaLoadsWithoutWarningsAndSeatsEightContestantsFacingTheCentre) {
    WarningCapture log;
    const ArenaLayout layout =
        ArenaLayoutLoader::LoadFile(std::string(TD_SOURCE_DIR) + "/assets/arena/default_arena.json");
    EXPECT_TRUE(log.warnings.empty());

    // Fatal checks on the count and the player come first, as the rest of the test describes these
    // eight seats. One is the player's, which leaves seven opponents.
    ASSERT_EQ(layout.characterSpawns.size(), 8u);
    EXPECT_EQ(layout.OpponentCount(), 7);
    ASSERT_NE(layout.PlayerSpawn(), nullptr);
    for (const CharacterSpawnLayout& spawn : layout.characterSpawns) {
        EXPECT_TRUE(FacesCentre(spawn.pose, layout.center));
        EXPECT_LE(HorizontalDistance(spawn.pose.position, layout.center), layout.swimRadius);
        EXPECT_GT(spawn.pose.position.y, layout.center.y + layout.FloorHeight()); // dropped onto the floor, not in it
    }
    // Neighbours leave room for two of the largest characters' starting bubbles.
    for (std::size_t i = 0; i < layout.characterSpawns.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a spawn with itself; eight spawns
        // make 28 pairs.
        for (std::size_t j = i + 1; j < layout.characterSpawns.size(); ++j) {
            EXPECT_GT(glm::distance(layout.characterSpawns[i].pose.position, layout.characterSpawns[j].pose.position),
                      3.0f);
        }
    }
    EXPECT_GE(layout.waveSpawns.size(), 6u);
    for (const SpawnPose& wave : layout.waveSpawns) EXPECT_TRUE(FacesCentre(wave, layout.center));
    // The loop below would pass without checking anything if the list were empty.
    EXPECT_FALSE(layout.bumpers.empty());
    for (Engine::Vec3 bumper : layout.bumpers) {
        const float r = HorizontalDistance(bumper, layout.center);
        EXPECT_GT(r, layout.swimRadius);
        EXPECT_LT(r, layout.rampRadius);
        // The authored bumper height is compared with the height the profile gives at its radius,
        // so reshaping the ramp means moving the bumpers too.
        EXPECT_NEAR(bumper.y, layout.center.y + layout.HeightAt(r), 0.01f); // standing on the ramp
    }
}

TEST(ArenaLayoutLoader, ReadsEveryPartOfTheLayoutAndDefaultsTheOptionalOnes) {
    const ArenaLayout layout = ArenaLayoutLoader::LoadText(SmallArena().dump(), kFile);
    // The small arena names neither a centre nor a water depth, so this zero and the 0.5 below are
    // the loader's defaults.
    EXPECT_EQ(layout.center, Engine::Vec3(0.0f));
    EXPECT_FLOAT_EQ(layout.swimRadius, 4.0f);
    EXPECT_FLOAT_EQ(layout.rampRadius, 6.0f);
    EXPECT_FLOAT_EQ(layout.waterDepth, 0.5f);
    ASSERT_EQ(layout.profile.size(), 5u);
    EXPECT_EQ(layout.profile[2], (ProfilePoint{5.0f, 0.5f}));
    ASSERT_EQ(layout.characterSpawns.size(), 3u);
    EXPECT_TRUE(layout.characterSpawns[0].isPlayer);
    // This spawn has no isPlayer key; leaving it out reads as false.
    EXPECT_FALSE(layout.characterSpawns[1].isPlayer);
    EXPECT_EQ(layout.characterSpawns[1].pose.position, Engine::Vec3(2.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(layout.characterSpawns[1].pose.rotationY, -90.0f);
    ASSERT_EQ(layout.waveSpawns.size(), 1u);
    EXPECT_TRUE(FacesCentre(layout.waveSpawns[0], layout.center));
    ASSERT_EQ(layout.bumpers.size(), 1u);

    // The lists of waves and bumpers may be missing altogether and then load as empty, while a
    // centre that is given replaces the default.
    json minimal = SmallArena();
    minimal.erase("waveSpawns");
    minimal.erase("bumpers");
    minimal["center"] = {1, 2, 3};
    const ArenaLayout bare = ArenaLayoutLoader::LoadText(minimal.dump(), kFile);
    EXPECT_TRUE(bare.waveSpawns.empty());
    EXPECT_TRUE(bare.bumpers.empty());
    EXPECT_EQ(bare.center, Engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST(ArenaLayoutLoader, TheGoalsArenaHasAGoalOfEachTeamFacingTheMiddleAndABall) {
    const ArenaLayout layout = ArenaLayoutLoader::LoadFile(std::string(TD_SOURCE_DIR) + "/assets/arena/goals.json");
    // Fatal, because the next line indexes both goals.
    ASSERT_EQ(layout.goals.size(), 2u);
    EXPECT_NE(layout.goals[0].team, layout.goals[1].team);
    for (const GoalLayout& g : layout.goals) EXPECT_TRUE(FacesCentre(g.pose, layout.center));
    EXPECT_EQ(layout.balls.size(), 1u);
    EXPECT_TRUE(layout.waveSpawns.empty()) << "the ball's arena keeps the middle free of waves";
    // Its teams' colours as authored; an arena that names none keeps the defaults.
    EXPECT_EQ(layout.teamColors.Get(Tumbledome::Team::Team1), (Engine::Rgba{0.2f, 0.55f, 1.0f, 1.0f}));
    EXPECT_EQ(layout.teamColors.Get(Tumbledome::Team::Team2), (Engine::Rgba{1.0f, 0.45f, 0.1f, 1.0f}));
    // Only Team2 is named in the new teamColors, which replaces the whole authored object. Team1
    // therefore falls back to its default, and the comparison below holds because the shipped
    // arena's Team1 colour equals that default.
    json recoloured = json::parse(std::ifstream(std::string(TD_SOURCE_DIR) + "/assets/arena/goals.json"));
    recoloured["teamColors"] = {{"Team2", {0.1, 0.9, 0.2, 1}}};
    const ArenaLayout other = ArenaLayoutLoader::LoadText(recoloured.dump(), kFile);
    EXPECT_EQ(other.teamColors.Get(Tumbledome::Team::Team1), layout.teamColors.Get(Tumbledome::Team::Team1));
    EXPECT_EQ(other.teamColors.Get(Tumbledome::Team::Team2), (Engine::Rgba{0.1f, 0.9f, 0.2f, 1.0f}));
}

TEST(ArenaLayoutLoader, HeightFollowsTheProfileBetweenItsPoints) {
    const ArenaLayout layout = ArenaLayoutLoader::LoadText(SmallArena().dump(), kFile);
    EXPECT_FLOAT_EQ(layout.HeightAt(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(layout.HeightAt(4.0f), 0.0f);
    // Heights are interpolated linearly: 4.5 is halfway between (4, 0) and (5, 0.5), giving 0.25,
    // and 5.5 is halfway between (5, 0.5) and (6, 2), giving 1.25. Past the last point, at 6.5,
    // the height stays at 3 however far out the radius is.
    EXPECT_FLOAT_EQ(layout.HeightAt(4.5f), 0.25f);
    EXPECT_FLOAT_EQ(layout.HeightAt(5.5f), 1.25f);
    EXPECT_FLOAT_EQ(layout.HeightAt(6.5f), 3.0f);
    EXPECT_FLOAT_EQ(layout.HeightAt(50.0f), 3.0f);
}

TEST(ArenaLayoutLoader, UnknownKeysWarnNamingTheFileAndKey) {
    WarningCapture log;
    json arena = SmallArena();
    // One stray key sits at the top level and one inside a list entry, so that the nested one has
    // to be reported with its index. "team" is a valid key of a goal but not of a character spawn.
    arena["gravity"] = 9.8;
    arena["characterSpawns"][1]["team"] = 2;
    ArenaLayoutLoader::LoadText(arena.dump(), kFile);
    // The matcher demands exactly these two warnings, in either order; a third would fail the
    // test.
    EXPECT_THAT(log.warnings,
                ::testing::UnorderedElementsAre(AllOf(StartsWith(kFile), HasSubstr("\"gravity\"")),
                                                AllOf(StartsWith(kFile), HasSubstr("\"characterSpawns[1].team\""))));
}

// One row of the table: a way to break the arena and the report it must cause. `place` is compared
// whole, `expected` only as a part of the message, and `what` also becomes the test's name.
struct BadArena {
    const char* what;
    std::function<void(json&)> change; // applied to SmallArena(); unused when `text` is set
    std::string place;
    std::string expected;
    // The default lets rows that edit the small arena leave this last field out.
    std::string text = {};
};

class ArenaLayoutLoaderBadInput : public ::testing::TestWithParam<BadArena> {};

TEST_P(ArenaLayoutLoaderBadInput, FailsNamingTheFileThePlaceAndWhatWasExpected) {
    const BadArena& c = GetParam();
    std::string text = c.text;
    // A row with its own text never calls `change`, which is why the unparsable row can pass
    // nullptr there.
    if (text.empty()) {
        json arena = SmallArena();
        c.change(arena);
        text = arena.dump();
    }
    // Caught by hand rather than with EXPECT_THROW, because the exception's parts are inspected.
    // If nothing is thrown, FAIL records the failure and returns.
    try {
        ArenaLayoutLoader::LoadText(text, kFile);
        FAIL() << "no ContentError";
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.File(), kFile);
        EXPECT_EQ(e.Place(), c.place);
        EXPECT_THAT(e.Expectation(), HasSubstr(c.expected));
        EXPECT_THAT(std::string(e.what()), StartsWith(kFile + ": " + c.place));
    }
}

// Rows change as little as they can, so that one rule is at stake. Some also pin the order of
// checks: a lone goal with a missing team, a wrong team or a position outside the bowl is reported
// at that goal, not as a missing second goal. In the unparsable row the stray x is the 18th
// character of its second line. Erasing profile point 1 leaves a slope from (0, 0) to (5, 0.5), so
// the floor already rises inside the swim radius of 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ArenaLayoutLoaderBadInput,
    ::testing::Values(
        BadArena{"unparsable", nullptr, "line 2, column 18", "expected valid JSON", "{\"swimRadius\": 4,\n \"rampRadius\": 6 x}"},
        BadArena{"negative swim radius", [](json& a) { a["swimRadius"] = -4; }, R"(key "swimRadius")",
                 "expected a number in (0, 100], got -4"},
        BadArena{"radius as text", [](json& a) { a["rampRadius"] = "six"; }, R"(key "rampRadius")",
                 R"(expected a number in (0, 100], got "six")"},
        BadArena{"centre far outside the world", [](json& a) { a["center"] = {0, 0, 1e9}; }, R"(key "center")",
                 "expected an array of 3 numbers in -100..100"},
        BadArena{"ramp two billion metres high", [](json& a) { a["profile"][4] = {6.5, 2e9}; }, R"(key "profile[4]")",
                 "the height in -50..50, got [6.5,2000000000.0]"},
        BadArena{"hundreds of spawn points too many",
                 [](json& a) {
                     // The small arena's three spawns plus these 600 make the 603 in the message,
                     // over the limit of 512.
                     for (int i = 0; i < 600; ++i) a["characterSpawns"].push_back({{"position", {0, 1, 0}}});
                 },
                 R"(key "characterSpawns")", "expected at most 512 character spawn points, got 603"},
        BadArena{"spawn far below the world", [](json& a) { a["characterSpawns"][1]["position"] = {2, -1e6, 0}; },
                 R"(key "characterSpawns[1].position")", "in -200..200"},
        BadArena{"a team colour past white", [](json& a) { a["teamColors"] = {{"Team1", {2, 0, 0, 1}}}; },
                 R"(key "teamColors.Team1")", "in 0..1"},
        BadArena{"turn of many rounds", [](json& a) { a["characterSpawns"][1]["rotationY"] = 1e30; },
                 R"(key "characterSpawns[1].rotationY")", "expected a number in -360..360"},
        BadArena{"ramp radius below swim radius", [](json& a) { a["rampRadius"] = 3; }, R"(key "rampRadius")",
                 "expected a number > swimRadius (4), got 3"},
        BadArena{"ramp radius equal to swim radius", [](json& a) { a["rampRadius"] = 4; }, R"(key "rampRadius")",
                 "expected a number > swimRadius (4), got 4"},
        BadArena{"missing swim radius", [](json& a) { a.erase("swimRadius"); }, R"(key "swimRadius")",
                 "but the key is missing"},
        BadArena{"no player spawn", [](json& a) { a["characterSpawns"][0]["isPlayer"] = false; },
                 R"(key "characterSpawns")", "exactly one spawn point with \"isPlayer\": true, found none"},
        BadArena{"two player spawns", [](json& a) { a["characterSpawns"][2]["isPlayer"] = true; },
                 R"(key "characterSpawns[2].isPlayer")", "exactly one player spawn point, but characterSpawns[0]"},
        BadArena{"player flag not a bool", [](json& a) { a["characterSpawns"][0]["isPlayer"] = "yes"; },
                 R"(key "characterSpawns[0].isPlayer")", "expected true or false"},
        BadArena{"spawn without position", [](json& a) { a["characterSpawns"][1].erase("position"); },
                 R"(key "characterSpawns[1].position")", "but the key is missing"},
        BadArena{"spawn outside the bowl", [](json& a) { a["characterSpawns"][1]["position"] = {7, 1, 0}; },
                 R"(key "characterSpawns[1].position")", "a position within the bowl (at most 6.5"},
        BadArena{"bumper of two numbers", [](json& a) { a["bumpers"][0] = {5, 0}; }, R"(key "bumpers[0]")",
                 "expected an array of 3 numbers in -200..200, got [5,0]"},
        BadArena{"profile radii going back", [](json& a) { a["profile"][3] = {4.5, 2}; }, R"(key "profile[3]")",
                 "a radius greater than the previous point's (5)"},
        BadArena{"profile repeating a radius", [](json& a) { a["profile"][2] = {4, 0.5}; }, R"(key "profile[2]")",
                 "a radius greater than the previous point's (4)"},
        BadArena{"profile not from the centre", [](json& a) { a["profile"][0] = {1, 0}; }, R"(key "profile[0]")",
                 "the first point at radius 0"},
        BadArena{"bump in the swim zone", [](json& a) { a["profile"][1] = {3, 0.5}; }, R"(key "profile[1]")",
                 "a flat swim zone up to swimRadius (4)"},
        BadArena{"profile rising before the swim radius", [](json& a) { a["profile"].erase(1); }, R"(key "profile")",
                 "the profile rises before it"},
        BadArena{"profile ending inside the ramp band",
                 [](json& a) { a["profile"] = json::parse("[[0, 0], [4, 0], [5, 1]]"); }, R"(key "profile[2]")",
                 "a last point at radius >= rampRadius (6)"},
        BadArena{"single profile point", [](json& a) { a["profile"] = json::parse("[[0, 0]]"); }, R"(key "profile")",
                 "an array of at least 2"},
        BadArena{"goal of no team", [](json& a) { a["goals"] = json::parse(R"([{"team": "Team3", "position": [0, 0, 4]}])"); },
                 R"(key "goals[0].team")", R"("Team1" or "Team2", got "Team3")"},
        BadArena{"goal without a team", [](json& a) { a["goals"] = json::parse(R"([{"position": [0, 0, 4]}])"); },
                 R"(key "goals[0].team")", "but the key is missing"},
        BadArena{"one goal only",
                 [](json& a) { a["goals"] = json::parse(R"([{"team": "Team1", "position": [0, 0, 4]}])"); },
                 R"(key "goals")", "a goal of each team"},
        BadArena{"two goals of one team",
                 [](json& a) {
                     // Both positions are valid, so the repeated team is the only fault, and it is
                     // reported at the second goal.
                     a["goals"] = json::parse(R"([{"team": "Team2", "position": [0, 0, 4]},
                                                  {"team": "Team2", "position": [0, 0, -4]}])");
                 },
                 R"(key "goals[1].team")", "one goal per team"},
        BadArena{"goal of no depth",
                 [](json& a) {
                     // Only the third number of the size is zero; the second goal leaves its size
                     // out, which is allowed.
                     a["goals"] = json::parse(R"([{"team": "Team1", "position": [0, 0, 4], "size": [4, 2, 0]},
                                                  {"team": "Team2", "position": [0, 0, -4]}])");
                 },
                 R"(key "goals[0].size")", "3 numbers > 0"},
        BadArena{"goal outside the bowl",
                 [](json& a) { a["goals"] = json::parse(R"([{"team": "Team1", "position": [9, 0, 0]}])"); },
                 R"(key "goals[0].position")", "a position within the bowl"},
        BadArena{"ball without goals", [](json& a) { a["balls"] = json::parse("[[0, 1, 0]]"); }, R"(key "balls")",
                 "balls only in an arena with goals"}),
    [](const ::testing::TestParamInfo<BadArena>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so two descriptions must differ in more than punctuation. "no player spawn"
        // becomes "no_player_spawn".
        std::string name;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

} // namespace
} // namespace Tumbledome
