// The tester's configurator on the real game scene (started as with --tester): its rows
// over the tuning's marked fields, edits stored and applied and kept across a restart,
// bad input ignored, an unreadable stored vector, the panel's pause and restart.
#include "content/ConfiguratorBuilder.h"
#include "engine/core/Time.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "match/config/GameConfigFields.h"
#include "services/configurator/PropertyValues.h"
#include "services/configurator/UIConfigurator.h"
#include "ui/screens/ScreenNavigation.h"
#include "ui/screens/ScreensFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ScreensTesting;
namespace PE = Kestrelworks::Internal::ParametersEditor;
using PE::UIConfigurator;

class ConfiguratorTest : public ScreensTest {
protected:
    // The value true starts the game in the tester's mode; started with false there is no
    // configurator, and Configurator() would dereference null.
    ConfiguratorTest() { RestartTheApplication(true); }

    // Fetched anew on each call because a restart replaces the instance. A reference kept from
    // before a restart would dangle.
    UIConfigurator& Configurator() { return *UIConfigurator::Instance.Get(); }
    // This is the configuration the running game uses, so tests see an edit here as soon as it is
    // applied.
    Tumbledome::GameConfig& Config() { return Manager().MutableConfigInternal(); }
    /// The rows' titles, top to bottom.
    std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (Engine::Transform* row : Configurator().propertiesContainer->transform().Children())
            out.push_back(row->gameObject().GetComponent<PE::PropertyValueBase>()->title->Text());
        return out;
    }
    // A reference has to be returned even when nothing matches, so a miss is recorded and an empty
    // object stands in. Type and Shown then find no input in it, and at() throws instead of
    // reading past the end.
    SceneObject& Row(const std::string& title) {
        for (Engine::Transform* row : Configurator().propertiesContainer->transform().Children()) {
            if (row->gameObject().GetComponent<PE::PropertyValueBase>()->title->Text() == title)
                return row->gameObject();
        }
        ADD_FAILURE() << "no row " << title;
        return World().CreateObject("missing");
    }
    /// Opens the panel, types `text` into the input `index` of the row as a person would,
    /// ends the edit and closes the panel.
    void Type(const std::string& title, const std::string& text, int index = 0) {
        Configurator().ShowConfigurations();
        auto inputs = Row(title).GetComponentsInChildren<Engine::TextInput>(true);
        Engine::TextInput& input = *inputs.at(static_cast<std::size_t>(index));
        // The input has to hold the focus before it takes keys. If it does not, the ASSERT leaves
        // this helper only, and the calling test goes on.
        input.ActivateInput();
        ASSERT_TRUE(input.IsFocused());
        // The number of backspaces is fixed from the text as it was before the first one.
        for (std::size_t n = input.Text().size(); n > 0; --n) input.Backspace();
        input.TypeText(text);
        // Submitting ends the edit, which is when the value is checked, stored and applied.
        input.Submit();
        Step(1);
        Configurator().ShowIdle();
    }
    std::string Shown(const std::string& title, int index = 0) {
        // The argument includes switched-off objects, so values can be read while the panel is
        // closed.
        return Row(title).GetComponentsInChildren<Engine::TextInput>(true).at(static_cast<std::size_t>(index))->Text();
    }
};

TEST_F(ConfiguratorTest, ListsTheMarkedFieldsInDeclarationOrderShowingTheirValuesAndChangingNothing) {
    std::vector<std::string> marked;
    // The expected titles come from the same field table that marks what a tester may edit, so a
    // newly marked field needs no new title here, only a new count below.
    for (const auto& field : Tumbledome::GameConfigFields()) {
        if (field.IsMarked()) marked.emplace_back(field.name);
    }
    ASSERT_EQ(marked.size(), 45u);
    EXPECT_EQ(Titles(), marked);
    // Compared with the shipped content: building the rows must not write anything back into the
    // tuning.
    EXPECT_EQ(Config().gameRoundCount, runtime->Content().config.gameRoundCount);
    EXPECT_EQ(Config().playerCameraDistance, runtime->Content().config.playerCameraDistance);
    EXPECT_EQ(Shown("gameRoundCount"), std::to_string(runtime->Content().config.gameRoundCount));
    // A vector row has three inputs, x, y and z in that order, so index 2 is z.
    EXPECT_EQ(Shown("playerCameraDistance", 2), PE::FormatFloat(runtime->Content().config.playerCameraDistance.z));
    EXPECT_FALSE(Configurator().IsOpen());
}

TEST_F(ConfiguratorTest, EditsAreStoredAppliedAtOnceAndKeptAcrossARestart) {
    Type("gameRoundCount", "5");
    EXPECT_EQ(Engine::Preferences::Current().GetInt("gameRoundCount", -1), 5);
    EXPECT_EQ(Config().gameRoundCount, 5);
    Type("characterDrag", "x"); // ignored
    // Rejected text must leave no key behind, or a later start would find a stored value that was
    // never accepted.
    EXPECT_FALSE(Engine::Preferences::Current().HasKey("characterDrag"));
    EXPECT_EQ(Config().characterDrag, runtime->Content().config.characterDrag);
    Type("characterDrag", "2.5");
    EXPECT_FLOAT_EQ(Engine::Preferences::Current().GetFloat("characterDrag", -1.0f), 2.5f);
    EXPECT_FLOAT_EQ(Config().characterDrag, 2.5f);
    // The components are edited one at a time, but all three are stored under one key, joined by
    // bars.
    Type("playerCameraDistance", "1.5", 0);
    Type("playerCameraDistance", "2", 1);
    Type("playerCameraDistance", "-3", 2);
    EXPECT_EQ(Engine::Preferences::Current().GetString("playerCameraDistance"), "1.5|2|-3");
    Type("playerCameraDistance", "oops", 1); // a component that does not read counts as 0
    // Unlike the single number above, the vector is still applied, with 0 in place of the bad y.
    EXPECT_EQ(Config().playerCameraDistance, (Engine::Vec3{1.5f, 0.0f, -3.0f}));
    Row("cameraLockBombOwner").GetComponentInChildren<Engine::Toggle>(true)->IsOn(false);
    // A switch is stored as an int, 0 for off; the default of -1 tells that apart from a missing
    // key.
    EXPECT_EQ(Engine::Preferences::Current().GetInt("cameraLockBombOwner", -1), 0);
    EXPECT_FALSE(Config().cameraLockBombOwner);

    // The application starts from the shipped content again, so any edited value seen below must
    // have come from the stored preferences.
    RestartTheApplication(true);
    EXPECT_EQ(Config().gameRoundCount, 5);
    EXPECT_FLOAT_EQ(Config().characterDrag, 2.5f);
    EXPECT_EQ(Config().playerCameraDistance, (Engine::Vec3{1.5f, 0.0f, -3.0f}));
    EXPECT_FALSE(Config().cameraLockBombOwner);
    EXPECT_EQ(Shown("gameRoundCount"), "5");

    // A player's game never picks the stored tuning up.
    RestartTheApplication(false);
    EXPECT_EQ(UIConfigurator::Instance.Get(), nullptr);
    EXPECT_EQ(Manager().Config().gameRoundCount, runtime->Content().config.gameRoundCount);
}

TEST_F(ConfiguratorTest, AnUnreadableStoredVectorIsShownAndLoggedAndTheGameGoesOn) {
    // Stored before the restart because the values are read while the configurator starts.
    Engine::Preferences::Current().SetString("playerMaxCameraDistance", "1|2");
    RestartTheApplication(true);
    const std::string expected = "Vector3 parse error. Input string \"1|2\" does not contain 3 elements.";
    EXPECT_NE(Configurator().errorText->Text().find(expected), std::string::npos) << Configurator().errorText->Text();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(expected), std::string::npos);
    // The rows before it stay; it and those after it get none.
    const std::vector<std::string> titles = Titles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "playerCameraDistance");
    // Playing a round shows that the failure stays within the configurator.
    PlayFirstRound();
}

// Stored and typed values are held to the loader's ranges: a force of 3e38 stored by an
// earlier build (or by hand) would send the bodies to NaN.
TEST_F(ConfiguratorTest, StoredAndTypedValuesOutsideTheLoadersRangesAreNotApplied) {
    const float shipped = runtime->Content().config.characterMoveForceMultiplier;
    // Both stored values lie outside their ranges, so the shipped ones have to remain, and the row
    // shows what is in use, not what is stored.
    Engine::Preferences::Current().SetFloat("characterMoveForceMultiplier", 3e38f);
    Engine::Preferences::Current().SetInt("gameRoundCount", -4);
    RestartTheApplication(true);
    EXPECT_FLOAT_EQ(Config().characterMoveForceMultiplier, shipped);
    EXPECT_EQ(Config().gameRoundCount, runtime->Content().config.gameRoundCount);
    EXPECT_EQ(Shown("characterMoveForceMultiplier"), PE::FormatFloat(shipped));

    // 5000 is above the limit of 1000. A refused edit changes neither the configuration nor the
    // stored value, and the panel names the field and its range.
    Type("characterMoveForceMultiplier", "5000");
    EXPECT_FLOAT_EQ(Config().characterMoveForceMultiplier, shipped);
    EXPECT_FLOAT_EQ(Engine::Preferences::Current().GetFloat("characterMoveForceMultiplier", -1.0f), 3e38f)
        << "nothing stored over it";
    EXPECT_NE(Configurator().errorText->Text().find("characterMoveForceMultiplier: expected a number in 0..1000"),
              std::string::npos)
        << Configurator().errorText->Text();
    // A value in range is taken even though the stored one it follows was bad.
    Type("characterMoveForceMultiplier", "12");
    EXPECT_FLOAT_EQ(Config().characterMoveForceMultiplier, 12.0f);
    PlayFirstRound();
}

TEST_F(ConfiguratorTest, VectorTextsReadBackOrFailWithTheirMessage) {
    // Whole numbers are written without a decimal point, so 2.0 becomes "2".
    EXPECT_EQ(UIConfigurator::SerializeVector3({1.5f, 2.0f, -3.0f}), "1.5|2|-3");
    EXPECT_EQ(UIConfigurator::DeserializeVector3("1.5|2|-3"), (Engine::Vec3{1.5f, 2.0f, -3.0f}));
    // The number of elements is checked for too few and too many; after that the message names the
    // element that failed. Many float parsers accept "nan", so it has to be refused explicitly.
    const std::vector<std::pair<std::string, std::string>> bad{
        {"1|2", "Vector3 parse error. Input string \"1|2\" does not contain 3 elements."},
        {"1|2|3|4", "Vector3 parse error. Input string \"1|2|3|4\" does not contain 3 elements."},
        {"1|a|3", "Float parse error while trying to parse Vector3 element \"a\"."},
        {"1|nan|3", "Float parse error while trying to parse Vector3 element \"nan\"."},
    };
    for (const auto& [text, message] : bad) {
        // Caught by hand because the message matters as well as the type. The line after the call
        // is reached only when nothing was thrown.
        try {
            UIConfigurator::DeserializeVector3(text);
            ADD_FAILURE() << text << " was read";
        } catch (const PE::FormatError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST_F(ConfiguratorTest, ThePanelStopsGameTimeWhileOpenAndRestartLoadsTheLevelAfresh) {
    RunSeconds(1.0f);
    Tap(Configurator().gameObject(), Content::kConfiguratorOpenButtonName);
    EXPECT_TRUE(Configurator().IsOpen());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Tap(Configurator().gameObject(), Content::kConfiguratorCloseButtonName);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    Configurator().ShowConfigurations();
    // A true result means the press was used up. The state is still Menu afterwards, so closing
    // the panel was its whole effect.
    EXPECT_TRUE(Find<UI::ScreenNavigation>().Back()); // back closes it too
    EXPECT_FALSE(Configurator().IsOpen());
    EXPECT_EQ(State(), "Menu");

    Type("gameRoundCount", "4");
    PlayFirstRound();
    // Taken before the restart so that the old panel's end can be observed.
    Engine::Ref<UIConfigurator> before(Configurator());
    Tap(Configurator().gameObject(), Content::kConfiguratorOpenButtonName);
    // Restart is pressed with the panel open and time stopped, so the checks below also show that
    // the new level does not inherit a time scale of 0.
    Tap(Configurator().gameObject(), Content::kConfiguratorRestartButtonName);
    Step(2);
    // A fresh scene: the old panel is gone (its memory may well be reused by the new one).
    EXPECT_FALSE(before.IsPresent());
    ASSERT_NE(UIConfigurator::Instance.Get(), nullptr);
    EXPECT_EQ(State(), "Menu");
    EXPECT_FALSE(GameManager::IsPlaying());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // The edit was stored before the restart, so it has to be applied again to the freshly loaded
    // level.
    EXPECT_EQ(Config().gameRoundCount, 4);
    PlayFirstRound();
}

} // namespace
