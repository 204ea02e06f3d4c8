/*
 * Tests the path from JSON text to a filled GameConfig, and the errors and warnings raised on the
 * way. Good input is loaded from the shipped file or from short texts joined with a complete
 * action table, while LogCapture records what the loader logs. Bad input runs through one
 * parameterized test that compares the file, place and expectation held by the ContentError. The
 * log sink is shared by the whole program, so a LogCapture must exist before the load it watches
 * and must put the earlier sink back afterwards.
 */
#include "match/config/GameConfigLoader.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "match/config/GameConfigFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace Tumbledome {
namespace {

using Data::GameScoreAction;
using Data::GameScoreActionType;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Passed to LoadText as the name to report. The text comes from the test itself, so this path
// appears in messages and errors while the content is not taken from it.
const std::string kFile = "assets/config/game_config.json";

// Collects warning lines for the duration of a test.
struct LogCapture {
    // Owns a copy of the text, because the sink receives a string_view that may not outlive the
    // call.
    struct Line {
        Engine::LogLevel level;
        Engine::LogCategory category;
        std::string text;
    };
    std::vector<Line> lines;
    // The sink that was active before this object, kept so that the destructor can restore it.
    Engine::Log::Sink previous;

    // The installed lambda holds this, so the object must stay where it is until it is destroyed;
    // a copy or a move would leave the sink writing to the old address.
    LogCapture() {
        previous =
            Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory category, std::string_view text) {
                lines.push_back({level, category, std::string(text)});
            });
    }
    // Runs even when a fatal assertion leaves the test early, so later tests do not log into a
    // dead object.
    ~LogCapture() { Engine::Log::SetSink(std::move(previous)); }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const Line& l : lines) {
            // Drops plain messages and keeps everything else, errors included. Tests that need the
            // level or the category read lines directly.
            if (l.level != Engine::LogLevel::Message) out.push_back(l.text);
        }
        return out;
    }
};

// Runs `text` through the loader and returns the error it raised.
Engine::ContentError LoadError(const std::string& text) {
    try {
        GameConfigLoader::LoadText(text, kFile);
    } catch (const Engine::ContentError& e) {
        return e;
    }
    // ADD_FAILURE records the failure and carries on, which a function that returns a value needs,
    // as FAIL would try to return nothing. The empty error below merely satisfies the return type.
    ADD_FAILURE() << "no ContentError for: " << text;
    return Engine::ContentError("", "", "");
}

// A load succeeds only with an entry for every score action, so the tests that expect success
// append this table. Three entries have no label and the Count entries have no timeInterval, which
// shows that both may be left out there.
const std::string kFullActions = R"("gameActions": {
    "GiveBomb": {"label": "Bomb passed", "type": "Count", "point": 5},
    "EvadeBomb": {"label": "Bomb evaded", "type": "Time", "point": 10, "timeInterval": 1},
    "PushCharacter": {"type": "Count", "point": 3},
    "CollisionKill": {"type": "Count", "point": 20},
    "JumpKill": {"type": "Count", "point": 25}
})";

TEST(GameConfigLoader, ShippedFileLoadsWithoutWarningsAndListsEveryScoreAction) {
    // Created before the load so that warnings raised during it are caught.
    LogCapture log;
    const GameConfig config =
        GameConfigLoader::LoadFile(std::string(TD_SOURCE_DIR) + "/assets/config/game_config.json");
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();

    ASSERT_EQ(config.gameActions.size(), 5u);
    for (GameScoreAction action : Data::kAllGameScoreActions) {
        // Fatal, since at() on the next line would throw for a missing action.
        ASSERT_TRUE(config.gameActions.contains(action)) << Data::ToString(action);
        const auto& data = config.gameActions.at(action);
        EXPECT_FALSE(data.label.empty()) << Data::ToString(action);
        // Reads as an implication: a Time action must have a positive interval, and a Count action
        // passes whatever its interval is.
        EXPECT_TRUE(data.type != GameScoreActionType::Time || data.timeInterval > 0.0f) << Data::ToString(action);
    }
    EXPECT_EQ(config.gameActions.at(GameScoreAction::EvadeBomb).type, GameScoreActionType::Time);
    EXPECT_EQ(config.gameActions.at(GameScoreAction::GiveBomb).type, GameScoreActionType::Count);
}

TEST(GameConfigLoader, ShippedFileWritesEveryFieldExplicitly) {
    // The shipped file is the designer's sheet: a field it left out would silently take
    // the code's default.
    std::ifstream in(std::string(TD_SOURCE_DIR) + "/assets/config/game_config.json");
    const nlohmann::json root = nlohmann::json::parse(in);
    for (const GameConfigField& field : GameConfigFields()) {
        // Every field name is present, and the equal size after the loop then rules out extra
        // keys, so the file and the table hold the same set of names.
        EXPECT_TRUE(root.contains(field.name)) << field.name;
    }
    EXPECT_EQ(root.size(), GameConfigFields().size());
}

TEST(GameConfigLoader, FreshConfigurationGivesThreeRoundsOfThirtySecondsTwoSecondsApart) {
    const GameConfig config;
    EXPECT_EQ(config.gameRoundCount, 3);
    EXPECT_EQ(config.gameRoundDuration, 30);
    EXPECT_FLOAT_EQ(config.delayBetweenRounds, 2.0f);
    // The defaults contain no score actions, so the file has to supply them; a file without the
    // table is refused in the bad input cases below.
    EXPECT_TRUE(config.gameActions.empty());
}

TEST(GameConfigLoader, MissingKeysKeepTheDefaultsAndGivenOnesOverrideThem) {
    LogCapture log;
    // Covers one field of each shape: float, int, bool, pair, vector and colour. The action table
    // is joined on last, after the trailing comma.
    const GameConfig config = GameConfigLoader::LoadText(R"({
        "characterDrag": 0.75, "characterMaxSize": 6, "cameraLockBombOwner": false,
        "waveSpeedRange": [2, 3], "playerCameraDistance": [1, 2, -3],
        "bumperTouchedColor": [0, 0.5, 1, 0.25], )" + kFullActions +
                                                             "}",
                                                         kFile);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_FLOAT_EQ(config.characterDrag, 0.75f);
    EXPECT_EQ(config.characterMaxSize, 6);
    EXPECT_FALSE(config.cameraLockBombOwner);
    EXPECT_EQ(config.waveSpeedRange, Engine::Vec2(2.0f, 3.0f));
    EXPECT_EQ(config.playerCameraDistance, Engine::Vec3(1.0f, 2.0f, -3.0f));
    // The fourth number is alpha, so 0.25 must end up there and not in a colour component.
    EXPECT_EQ(config.bumperTouchedColor, (Engine::Rgba{0.0f, 0.5f, 1.0f, 0.25f}));
    const auto& evade = config.gameActions.at(GameScoreAction::EvadeBomb);
    EXPECT_EQ(evade.label, "Bomb evaded");
    EXPECT_EQ(evade.type, GameScoreActionType::Time);
    EXPECT_EQ(evade.point, 10);
    EXPECT_FLOAT_EQ(evade.timeInterval, 1.0f);

    // Untouched fields.
    const GameConfig fresh;
    // Compared with a fresh object instead of literals, so a changed default does not break this
    // test.
    EXPECT_EQ(config.gameRoundDuration, fresh.gameRoundDuration);
    EXPECT_FLOAT_EQ(config.characterRampForceMultiplier, fresh.characterRampForceMultiplier);
    EXPECT_EQ(config.cameraLockOffsetMax, fresh.cameraLockOffsetMax);
}

TEST(GameConfigLoader, FormerGameDurationKeyIsReadAsRoundDuration) {
    LogCapture log;
    // Each call is a complete load of its own, but all of them log into the same capture, so the
    // warnings add up across calls.
    const auto load = [](const std::string& keys) {
        return GameConfigLoader::LoadText("{" + keys + ", " + kFullActions + "}", kFile).gameRoundDuration;
    };
    // The former key on its own is accepted silently, so the log must still be empty here.
    EXPECT_EQ(load(R"("gameDuration": 45)"), 45);
    EXPECT_TRUE(log.Warnings().empty());

    // Both keys: the current one wins whatever the order, and the former one is reported.
    EXPECT_EQ(load(R"("gameDuration": 45, "gameRoundDuration": 20)"), 20);
    EXPECT_EQ(load(R"("gameRoundDuration": 20, "gameDuration": 45)"), 20);
    // One warning from each of the two loads that held both keys; the first load added none.
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("\"gameDuration\""));
}

TEST(GameConfigLoader, UnknownKeysWarnNamingTheFileAndKeyAndAreIgnored) {
    LogCapture log;
    std::string actions = kFullActions;
    // Replacing zero characters inserts the text in front of the match. This adds an unknown
    // action before JumpKill.
    actions.replace(actions.find("\"JumpKill\""), 0, R"("DoubleJump": {"point": 1}, )");
    // The first match lies in the GiveBomb entry, so the unknown colour key ends up inside a known
    // action and tests the inner level of the table.
    actions.replace(actions.find("\"point\": 5"), 0, R"("colour": "red", )");
    const GameConfig config =
        GameConfigLoader::LoadText(R"({"gameRoundCount": 4, "gameRoundCuont": 9, )" + actions + "}", kFile);
    // The misspelt key carries 9, so a value of 4 shows that it was not taken for the real one.
    EXPECT_EQ(config.gameRoundCount, 4);

    // Counts the raw lines, not Warnings(), so an additional plain message would fail too. The
    // three are one unknown key at the top level, one unknown action and one unknown key within an
    // action.
    ASSERT_EQ(log.lines.size(), 3u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.level, Engine::LogLevel::Warning);
        EXPECT_EQ(line.category, Engine::LogCategory::Content);
        EXPECT_THAT(line.text, StartsWith(kFile));
    }
    // Unordered, because the order in which the loader meets the keys is not part of the check.
    EXPECT_THAT(log.Warnings(), ::testing::UnorderedElementsAre(HasSubstr("\"gameRoundCuont\""),
                                                                HasSubstr("\"gameActions.GiveBomb.colour\""),
                                                                HasSubstr("\"gameActions.DoubleJump\"")));
}

struct BadInput {
    // Also becomes the test's name once the lambda at the end of the table has replaced its
    // punctuation, so two cases must still differ after that.
    const char* what;
    // Some numbers sit at type limits. 1e39 exceeds the largest float, about 3.4e38, while 3e38
    // still fits and is refused by the field's range alone. 1e-46 is positive as a double but
    // rounds to zero as a float, which the range (0, 10] excludes, so the check has to see the
    // narrowed value.
    std::string text;
    // Holds a line and column for faults found while reading the JSON and a key path for faults in
    // a value. It is empty when the fault concerns the whole document, as with an array at the top
    // level.
    std::string place;    // expected ContentError::Place()
    std::string expected; // a part of the expectation
};

class GameConfigLoaderBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(GameConfigLoaderBadInput, FailsNamingTheFileThePlaceAndWhatWasExpected) {
    const BadInput& c = GetParam();
    const Engine::ContentError e = LoadError(c.text);
    EXPECT_EQ(e.File(), kFile);
    EXPECT_EQ(e.Place(), c.place);
    EXPECT_THAT(e.Expectation(), HasSubstr(c.expected));
    // The message is the file, the place and the expectation joined by colons. With an empty place
    // that part disappears together with its colon, so no doubled separator is left.
    EXPECT_THAT(std::string(e.what()), StartsWith(kFile + ": " + (c.place.empty() ? "" : c.place + ": ")));
}

// Wraps entries into an otherwise empty file. A table holding just a faulty EvadeBomb reports that
// fault and not the absent actions, so the entries given are checked before completeness.
std::string WithActions(std::string actions) { return "{\"gameActions\": {" + actions + "}}"; }
// Lacks JumpKill, so every entry is valid and the missing action is the one fault left to report.
const std::string kFourActions = R"("GiveBomb": {"type": "Count", "point": 5},
    "EvadeBomb": {"type": "Time", "point": 10, "timeInterval": 1},
    "PushCharacter": {"type": "Count", "point": 3},
    "CollisionKill": {"type": "Count", "point": 20})";

// Nesting is counted from the outer object. In the 100000 bracket case the first bracket stands at
// column 17, so column 80 is the 64th bracket and the 65th level, one past the limit. The 60
// bracket case reaches level 61, gets through the reader and fails on its type instead, with the
// value shortened in the message. Where two faults are present, as with a bad field and no action
// table, the expected place shows that the field is reported first.
INSTANTIATE_TEST_SUITE_P(
    Table, GameConfigLoaderBadInput,
    ::testing::Values(
        BadInput{"unparsable", "{\n  \"gameRoundCount\": 3,\n}", "line 3, column 1", "expected valid JSON"},
        BadInput{"not an object", "[1, 2]", "", "expected an object, got [1,2]"},
        BadInput{"string for an int", R"({"gameRoundDuration": "abc"})", R"(key "gameRoundDuration")",
                 R"(expected an integer in 1..3600, got "abc")"},
        BadInput{"zero-length round", R"({"gameRoundDuration": 0})", R"(key "gameRoundDuration")",
                 "expected an integer in 1..3600, got 0"},
        BadInput{"former key, bad value", R"({"gameDuration": -5})", R"(key "gameDuration")",
                 "expected an integer in 1..3600, got -5"},
        BadInput{"fraction for an int", R"({"gameRoundCount": 2.5})", R"(key "gameRoundCount")",
                 "expected an integer in 1..100, got 2.5"},
        BadInput{"int beyond 32 bits", R"({"characterMaxSize": 4294967296})", R"(key "characterMaxSize")",
                 "expected an integer in 1..64"},
        BadInput{"negative delay", R"({"delayBetweenRounds": -1})", R"(key "delayBetweenRounds")",
                 "expected a number in 0..3600, got -1"},
        BadInput{"waves without a pause", R"({"delayBetweenWaves": 0})", R"(key "delayBetweenWaves")",
                 "expected a number in 0.5..3600, got 0"},
        BadInput{"float overflow", R"({"characterDrag": 1e39})", R"(key "characterDrag")",
                 "expected a number in 0..100"},
        BadInput{"absurd force", R"({"bumperForce": 3e38})", R"(key "bumperForce")",
                 "expected a number in 0..1000, got 3e+38"},
        BadInput{"positive as a double, zero as a float", R"({"characterSizeUpStep": 1e-46})",
                 R"(key "characterSizeUpStep")", "expected a number in (0, 10]"},
        // Faults of the reader itself, whatever the loader.
        BadInput{"number beyond a double", "{\"characterDrag\":\n  1e400}", "line 2, column 3",
                 "number overflow parsing '1e400'"},
        BadInput{"negative number beyond a double", R"({"characterDrag": -1e999})", "line 1, column 19",
                 "number overflow"},
        BadInput{"400-digit integer", R"({"gameRoundCount": )" + std::string(400, '9') + "}", "line 1, column 20",
                 "number overflow"},
        BadInput{"nesting too deep", R"({"gameActions": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
                 "line 1, column 80", "nested at most 64 deep"},
        BadInput{"deep value of the wrong type",
                 R"({"playerCameraDistance": )" + std::string(60, '[') + std::string(60, ']') + "}",
                 R"(key "playerCameraDistance")", "got [[[...]]]"},
        BadInput{"invalid UTF-8 in a string", "{\"gameActions\": {\"GiveBomb\": {\"label\": \"\xff\"}}}",
                 "line 1, column 41", "expected valid JSON"},
        BadInput{"no score table", R"({"gameRoundCount": 3})", R"(key "gameActions.GiveBomb")",
                 "but this one is missing (the file has no \"gameActions\" table)"},
        BadInput{"number for a bool", R"({"iaAlive": 1})", R"(key "iaAlive")", "expected true or false, got 1"},
        BadInput{"null", R"({"maxFov": null})", R"(key "maxFov")", "expected a number in (0, 180), got null"},
        BadInput{"short vector", R"({"playerCameraDistance": [0, 12]})", R"(key "playerCameraDistance")",
                 "expected an array of 3 numbers in -1000..1000, got [0,12]"},
        BadInput{"reversed range", R"({"waveSpeedRange": [15, 5]})", R"(key "waveSpeedRange")",
                 "with the first <= the second"},
        BadInput{"colour above 1", R"({"bumperTouchedColor": [2, 0, 0, 1]})", R"(key "bumperTouchedColor")",
                 "expected an array of 4 numbers in 0..1"},
        BadInput{"table not an object", R"({"gameActions": []})", R"(key "gameActions")", "expected an object"},
        BadInput{"incomplete table", WithActions(kFourActions), R"(key "gameActions.JumpKill")",
                 "expected an entry for every score action"},
        BadInput{"timed action without interval", WithActions(R"("EvadeBomb": {"type": "Time", "point": 10})"),
                 R"(key "gameActions.EvadeBomb.timeInterval")",
                 "a number in 0.01..3600 for a \"Time\" action, but the key is missing"},
        BadInput{"timed action with zero interval",
                 WithActions(R"("EvadeBomb": {"type": "Time", "point": 10, "timeInterval": 0})"),
                 R"(key "gameActions.EvadeBomb.timeInterval")", "a number in 0.01..3600 for a \"Time\" action, got 0"},
        BadInput{"timed action with a tiny interval",
                 WithActions(R"("EvadeBomb": {"type": "Time", "point": 10, "timeInterval": 1e-9})"),
                 R"(key "gameActions.EvadeBomb.timeInterval")", "got 1e-09"},
        BadInput{"points past the bound", WithActions(R"("GiveBomb": {"type": "Count", "point": 2000000000})"),
                 R"(key "gameActions.GiveBomb.point")", "expected an integer in 0..10000, got 2000000000"},
        BadInput{"unknown kind", WithActions(R"("GiveBomb": {"type": "Sometimes"})"),
                 R"(key "gameActions.GiveBomb.type")", R"(expected "Count" or "Time", got "Sometimes")"},
        BadInput{"negative points", WithActions(R"("GiveBomb": {"type": "Count", "point": -5})"),
                 R"(key "gameActions.GiveBomb.point")", "expected an integer in 0..10000, got -5"}),
    [](const ::testing::TestParamInfo<BadInput>& param) {
        std::string name;
        // GoogleTest does not accept spaces or punctuation in parameter names, so "zero-length
        // round" becomes zero_length_round. The cast is needed because isalnum is undefined for
        // negative char values.
        for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(GameConfigLoader, UnreadableFileIsAnErrorNamingIt) {
    // The directory does not exist, so opening fails on any platform without relying on file
    // permissions.
    const std::string path = std::string(TD_BINARY_DIR) + "/no_such_dir/game_config.json";
    try {
        GameConfigLoader::LoadFile(path);
        FAIL() << "no error";
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.File(), path);
        // No place stands between the path and the reason, since nothing was read that a place
        // could refer to.
        EXPECT_THAT(std::string(e.what()), StartsWith(path + ": cannot be read"));
    }
}

TEST(GameConfigLoader, AFailedLoadLeavesTheCallersConfigurationUntouched) {
    GameConfig config;
    config.gameRoundCount = 7;
    // The valid count of 5 comes before the bad duration, so a loader that wrote straight into the
    // caller's object would leave 5 behind. LoadText returns its result by value, so the exception
    // leaves before the assignment happens and the 7 stays.
    EXPECT_THROW(config = GameConfigLoader::LoadText(R"({"gameRoundCount": 5, "gameRoundDuration": -1})", kFile),
                 Engine::ContentError);
    EXPECT_EQ(config.gameRoundCount, 7);
}

} // namespace
} // namespace Tumbledome
