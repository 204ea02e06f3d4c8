/*
 * Feeds JSON to the animator controller loader and checks what comes back: a controller whose
 * names have been resolved to indices, or a ContentError carrying the file, the place in it and
 * what was expected there. Mistakes that stop a load are listed as a table of small documents, run
 * one by one through a single parameterised test. Unknown keys do not stop a load but produce
 * warnings, so the fixture puts its own sink into the log before each test, collects the warnings
 * and puts the former sink back afterwards.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::AnimatorConditionMode;
using Engine::AnimatorControllerLoader;
using Engine::AnimatorParameterType;
using Engine::ContentError;

// Captures log lines for the duration of a test.
class LoaderTest : public ::testing::Test {
protected:
    // The sink is shared by the whole program and this lambda holds `this`, so it must not outlive
    // the fixture. SetSink returns the sink it replaces, which is kept for the destructor.
    LoaderTest() {
        previous_ = Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
            if (level == Engine::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    // Runs before the members are destroyed, so no log line can reach `warnings` once it is gone.
    ~LoaderTest() override { Engine::Log::SetSink(previous_); }

    // Copies of the text, since the sink only receives a view. Lines of other levels are dropped,
    // so a test can count exactly.
    std::vector<std::string> warnings;

private:
    Engine::Log::Sink previous_;
};

// One document that uses each feature at least once. JumpStart is listed first and so has index 0,
// Locomotion has index 1; the transitions are checked against these numbers.
TEST_F(LoaderTest, ReadsParametersStatesAndBothKindsOfTransition) {
    const auto c = AnimatorControllerLoader::LoadText(R"({
        "parameters": [
            {"name": "Speed", "type": "float", "default": 0.25},
            {"name": "IsGrounded", "type": "bool", "default": true},
            {"name": "Lives", "type": "int", "default": 3},
            {"name": "Jump", "type": "trigger"}
        ],
        "defaultState": "Locomotion",
        "states": [
            {"name": "JumpStart", "length": 0.3},
            {"name": "Locomotion", "length": 1.5, "loop": true, "speed": 2,
             "behaviours": [{"type": "ResetTriggerOnExit", "triggers": ["Jump"], "strength": 2, "on": true}]}
        ],
        "anyStateTransitions": [
            {"to": "JumpStart", "conditions": [{"parameter": "Lives", "mode": "equals", "threshold": 0}],
             "duration": 0.2, "canTransitionToSelf": true}
        ],
        "transitions": [
            {"from": "Locomotion", "to": "JumpStart",
             "conditions": [{"parameter": "Jump", "mode": "trigger"}, {"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
            {"from": "JumpStart", "to": "Locomotion", "exitTime": 1.0}
        ]
    })",
                                                      "character.json");
    EXPECT_EQ(c->Name(), "character.json");
    // The size checks before indexing are ASSERTs, so a short list ends the test instead of
    // reading past its end.
    ASSERT_EQ(c->Parameters().size(), 4u);
    EXPECT_EQ(c->Parameters()[0].type, AnimatorParameterType::Float);
    EXPECT_FLOAT_EQ(c->Parameters()[0].defaultFloat, 0.25f);
    EXPECT_TRUE(c->Parameters()[1].defaultBool);
    EXPECT_EQ(c->Parameters()[2].defaultInt, 3);
    EXPECT_EQ(c->Parameters()[3].type, AnimatorParameterType::Trigger);
    ASSERT_EQ(c->States().size(), 2u);
    // The default state is found by its name: Locomotion is the second in the list, so taking the
    // first would give 0.
    EXPECT_EQ(c->DefaultStateIndex(), 1);
    const auto& loco = c->States()[1];
    EXPECT_FLOAT_EQ(loco.length, 1.5f);
    EXPECT_TRUE(loco.loop);
    EXPECT_FLOAT_EQ(loco.speed, 2.0f);
    ASSERT_EQ(loco.behaviours.size(), 1u);
    EXPECT_EQ(loco.behaviours[0].type, "ResetTriggerOnExit");
    // A behaviour's settings are kept under their keys and read by the type wanted: a list of
    // strings, a number or a bool.
    EXPECT_EQ(loco.behaviours[0].Strings("triggers"), std::vector<std::string>{"Jump"});
    EXPECT_DOUBLE_EQ(loco.behaviours[0].Number("strength"), 2.0);
    EXPECT_TRUE(loco.behaviours[0].Bool("on"));
    EXPECT_FLOAT_EQ(c->States()[0].length, 0.3f);
    // JumpStart leaves `loop` out, which means false.
    EXPECT_FALSE(c->States()[0].loop);

    ASSERT_EQ(c->AnyStateTransitions().size(), 1u);
    const auto& any = c->AnyStateTransitions()[0];
    EXPECT_EQ(any.to, 0);
    EXPECT_FLOAT_EQ(any.duration, 0.2f);
    EXPECT_TRUE(any.canTransitionToSelf);
    EXPECT_EQ(any.conditions[0].mode, AnimatorConditionMode::Equals);

    // Transitions are grouped by the index of the state they leave, so each of the two states has
    // its own list with one entry.
    ASSERT_EQ(c->TransitionsFrom(1).size(), 1u);
    const auto& jump = c->TransitionsFrom(1)[0];
    ASSERT_EQ(jump.conditions.size(), 2u);
    // The mode written as "trigger" is stored as If.
    EXPECT_EQ(jump.conditions[0].mode, AnimatorConditionMode::If);
    EXPECT_EQ(jump.conditions[1].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(jump.conditions[1].threshold, 0.5f);
    // Leaving out `exitTime` is recorded as a flag of its own, so it cannot be confused with an
    // exit time of 0. The way back has no conditions and relies on its exit time alone.
    EXPECT_FALSE(jump.hasExitTime);
    const auto& back = c->TransitionsFrom(0)[0];
    EXPECT_TRUE(back.hasExitTime);
    EXPECT_FLOAT_EQ(back.exitTime, 1.0f);
    // Every key in the document is known, and a behaviour's own settings such as "strength" must
    // not be reported as unknown.
    EXPECT_TRUE(warnings.empty());
}

struct BadCase {
    // Also the ending of the test's name, so it must be unique in the table and made of letters
    // and digits, as GoogleTest requires.
    const char* name;
    const char* json;
    const char* place;       ///< the key path the message must name
    const char* expectation; ///< a part of what it must say
};

// Built on LoaderTest so that warnings logged while loading a bad document are captured too.
class LoaderErrorTest : public LoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrorTest, NamesTheFileThePlaceAndWhatWasExpected) {
    const BadCase& k = GetParam();
    // Only a ContentError is caught. Any other exception leaves the test body, and GoogleTest
    // reports it as a failure.
    try {
        AnimatorControllerLoader::LoadText(k.json, "assets/animation/bad.json");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "assets/animation/bad.json");
        // The place must match in full, while the expectation only has to contain the given part,
        // so its wording can grow without touching the table.
        EXPECT_EQ(e.Place(), k.place) << e.what();
        EXPECT_THAT(e.Expectation(), ::testing::HasSubstr(k.expectation)) << e.what();
    }
}

// A macro and not a constant, because neighbouring string literals are joined only at compile
// time. It holds the "states" entry without outer braces, so each case adds its own braces and
// commas around it.
#define STATES_AB R"("states": [{"name": "A"}, {"name": "B"}])"

INSTANTIATE_TEST_SUITE_P(
    Errors, LoaderErrorTest,
    ::testing::Values(
        BadCase{"NotJson", "{\n  \"states\": [\n  }", "line 3, column 3", "expected valid JSON"},
        BadCase{"NoStates", R"({"parameters": []})", "key \"states\"", "missing"},
        BadCase{"EmptyStates", R"({"states": []})", "key \"states\"", "at least one state"},
        BadCase{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "key \"states[0].length\"",
                "a number in 0.001..3600, got 0"},
        BadCase{"LengthThatIsZeroAsAFloat", R"({"states": [{"name": "A", "length": 1e-46}]})",
                "key \"states[0].length\"", "a number in 0.001..3600, got 1e-46"},
        BadCase{"NegativeSpeed", R"({"states": [{"name": "A", "speed": -1}]})", "key \"states[0].speed\"",
                "a number in 0..100"},
        BadCase{"BlendOfAges",
                R"({)" STATES_AB R"(, "transitions": [{"from": "A", "to": "B", "exitTime": 1, "duration": 1e30}]})",
                "key \"transitions[0].duration\"", "a number in 0..60"},
        BadCase{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "key \"states[1].name\"",
                "declared twice"},
        BadCase{"UnknownType", R"({"parameters": [{"name": "p", "type": "double"}], )" STATES_AB "}",
                "key \"parameters[0].type\"", "\"float\", \"int\", \"bool\" or \"trigger\""},
        BadCase{"TriggerDefault",
                R"({"parameters": [{"name": "t", "type": "trigger", "default": true}], )" STATES_AB "}",
                "key \"parameters[0].default\"", "no default"},
        BadCase{"IntDefaultFraction",
                R"({"parameters": [{"name": "i", "type": "int", "default": 1.5}], )" STATES_AB "}",
                "key \"parameters[0].default\"", "a whole number"},
        BadCase{"UnknownDefaultState", R"({"defaultState": "C", )" STATES_AB "}", "key \"defaultState\"",
                "the name of a state, got \"C\""},
        BadCase{"UnknownTarget", R"({)" STATES_AB R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
                "key \"transitions[0].to\"", "the name of a state"},
        BadCase{"UnknownParameter",
                R"({)" STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "x", "mode": "true"}]}]})",
                "key \"transitions[0].conditions[0].parameter\"", "a declared parameter"},
        BadCase{
            "ModeDoesNotFit",
            R"({"parameters": [{"name": "b", "type": "bool"}], )" STATES_AB
            R"(, "anyStateTransitions": [{"to": "B", "conditions": [{"parameter": "b", "mode": "greater", "threshold": 1}]}]})",
            "key \"anyStateTransitions[0].conditions[0].mode\"", "\"true\" or \"false\" for the bool parameter \"b\""},
        BadCase{"MissingThreshold",
                R"({"parameters": [{"name": "f", "type": "float"}], )" STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "f", "mode": "less"}]}]})",
                "key \"transitions[0].conditions[0].threshold\"", "missing"},
        BadCase{
            "FractionalEquals",
            R"({"parameters": [{"name": "i", "type": "int"}], )" STATES_AB
            R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "i", "mode": "equals", "threshold": 1.5}]}]})",
            "key \"transitions[0].conditions[0].threshold\"", "a whole number"},
        BadCase{"FiresEveryFrame", R"({)" STATES_AB R"(, "transitions": [{"from": "A", "to": "B"}]})",
                "key \"transitions[0]\"", "at least one condition or an exit time"},
        BadCase{"KeyWrittenTwice", "{\"states\": [{\"name\": \"A\"},\n  {\"name\": \"B\",\n   \"name\": \"C\"}]}",
                "key \"states[1].name\"", "written twice, on line 2 and on line 3"},
        BadCase{"SecondDocument", R"({"states": [{"name": "A"}]} {})", "line 1, column 29", "expected valid JSON"},
        BadCase{"BadBehaviourSetting", R"({"states": [{"name": "A", "behaviours": [{"type": "X", "triggers": [1]}]}]})",
                "key \"states[0].behaviours[0].triggers[0]\"", "a string, got 1"}),
    [](const auto& p) { return std::string(p.param.name); });

#undef STATES_AB

TEST_F(LoaderTest, UnknownKeysAreWarnedAboutAndIgnored) {
    const auto c =
        AnimatorControllerLoader::LoadText(R"({"states": [{"name": "A", "lenght": 2}], "layers": 2})", "typo.json");
    // The misspelt key sets nothing, so the length is the default of 1 and not 2.
    EXPECT_FLOAT_EQ(c->States()[0].length, 1.0f);
    ASSERT_EQ(warnings.size(), 2u);
    // Contains leaves the order of the two warnings open. The key is named by its full path, which
    // tells a state's key from one at the top level.
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("typo.json: unknown key \"states[0].lenght\"")));
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("key \"layers\"")));
}

TEST_F(LoaderTest, AnEchoedKeyIsCutShortHoweverLongItIs) {
    // Far longer than a log line should be, because the key comes from the file and the warning
    // repeats it.
    const std::string key(600000, 'k');
    AnimatorControllerLoader::LoadText(R"({"states": [{"name": "A"}], ")" + key + R"(": 1})", "long.json");
    ASSERT_EQ(warnings.size(), 1u);
    // The limit covers the whole line, file name included. On failure only the first 200
    // characters are printed, so the report stays readable even if the key was not cut.
    EXPECT_LT(warnings[0].size(), 120u) << warnings[0].substr(0, 200);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("long.json: unknown key \"kkkk"));
}

TEST_F(LoaderTest, AMissingFileIsAContentErrorNamingIt) {
    try {
        // A file that cannot be opened is reported by the same exception as bad content, with the
        // path just as it was passed in, so callers need only one handler.
        AnimatorControllerLoader::LoadFile("no/such/controller.json");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "no/such/controller.json");
        EXPECT_THAT(e.Expectation(), ::testing::HasSubstr("cannot be read"));
    }
}

} // namespace
