// The language on the real game scene: the system's at the first start, changed on the
// settings screen and shown at once on every screen (also the hidden ones), kept in the
// save across a restart, and a run's --lang above both.
#include "ScreensFixture.h"
#include "content/PauseScreenBuilder.h"
#include "engine/platform/SystemLanguages.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/Localization.h"
#include "services/settings/LanguageChoice.h"
#include "ui/screens/SettingsScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace ScreensTesting;
using Tumbledome::I18n::Localization;
using Tumbledome::Services::LanguageChoice;

// Checks which source decides the language of the captions: the system's list, the saved choice or
// the language given for one run. A test sets a source, restarts the application so that the
// choice is made again, then reads captions from the new scene and the stored code from the
// preferences. The settings path needs no restart, because a tap has to change the captions in the
// running scene.
class LanguageTest : public ScreensTest {
protected:
    // Both settings are static and outlive the scene, so without this a German or Polish run would
    // leak into the next test, which expects English.
    ~LanguageTest() override {
        Engine::SystemLanguages::Override(std::nullopt);
        Localization::Use(Tumbledome::I18n::English());
    }
    /// The caption of the button object `name`.
    std::string Caption(const std::string& name) {
        return Object(name).GetComponentInChildren<Engine::TextLabel>(true)->Text();
    }
    std::string Saved() { return Engine::Preferences::Current().GetString(LanguageChoice::kLanguageKey); }
};

TEST_F(LanguageTest, TheFirstStartSpeaksTheSystemsLanguage) {
    EXPECT_EQ(Caption(Content::kMenuPlayButtonName), "PLAY") << "tests run in English";
    // The list is in order of preference. Japanese comes first but is passed over, and
    // "de_DE.UTF-8" has to match the plain code "de" despite its region and encoding.
    Engine::SystemLanguages::Override(std::vector<std::string>{"ja_JP", "de_DE.UTF-8"});
    RestartTheApplication();
    EXPECT_EQ(Localization::Current().code, "de");
    EXPECT_EQ(Caption(Content::kMenuPlayButtonName), "SPIELEN");
    EXPECT_EQ(Saved(), "") << "the system's language is followed, not saved";
}

TEST_F(LanguageTest, TheSettingsChangeTheLanguageAtOnceEverywhereAndTheSaveKeepsIt) {
    RunSeconds(1.0f);
    Tap(Object("MainMenuScreen"), Content::kMenuSettingsButtonName);
    auto& settings = Find<UI::SettingsScreen>();
    ASSERT_TRUE(settings.IsOpen());
    Step(1);
    EXPECT_EQ(Caption(Content::kLanguageButtonName), "English");
    Tap(Object(Content::kSettingsScreenName), Content::kLanguageButtonName);
    EXPECT_EQ(Caption(Content::kLanguageButtonName), "Français") << "each language is named in itself";
    EXPECT_EQ(Caption(Content::kSettingsBackButtonName), "RETOUR");
    EXPECT_EQ(Caption(Content::kHapticsButtonName), "FORTES") << "the choices' values too";
    EXPECT_EQ(Caption(Content::kMenuPlayButtonName), "JOUER") << "the menu under the settings";
    EXPECT_EQ(Caption(Content::kResumeButtonName), "REPRENDRE") << "a hidden screen";
    EXPECT_EQ(Saved(), "fr");
    // Round the list back to English and on to German.
    for (int i = 0; i < 9; ++i) Tap(Object(Content::kSettingsScreenName), Content::kLanguageButtonName);
    // The nine taps depend on how many languages the list holds and in what order, so adding or
    // moving one can end on another caption here.
    EXPECT_EQ(Caption(Content::kLanguageButtonName), "Deutsch");
    EXPECT_EQ(Saved(), "de");

    // Italian makes the system disagree with the save, so a German caption can come from the saved
    // choice alone.
    Engine::SystemLanguages::Override(std::vector<std::string>{"it_IT"});
    RestartTheApplication();
    EXPECT_EQ(Caption(Content::kMenuPlayButtonName), "SPIELEN") << "the saved choice beats the system's";
    RestartTheApplication(false, "tr");
    EXPECT_EQ(Caption(Content::kMenuPlayButtonName), "OYNA") << "--lang beats the saved choice";
    EXPECT_EQ(Saved(), "de") << "--lang is for the run only";
}

TEST_F(LanguageTest, ASavedLanguageTheGameDoesNotShipIsPassedOverWithAWarning) {
    Engine::Preferences::Current().SetString(LanguageChoice::kLanguageKey, "xx");
    // A Polish system tells the two fallbacks apart: plain English would show PLAY, not GRAJ.
    Engine::SystemLanguages::Override(std::vector<std::string>{"pl_PL"});
    RestartTheApplication();
    EXPECT_EQ(Caption(Content::kMenuPlayButtonName), "GRAJ");
    bool warned = false;
    // The quotes are part of the search, so the line has to name the rejected code itself.
    for (const std::string& line : lines) warned = warned || line.find("\"xx\"") != std::string::npos;
    EXPECT_TRUE(warned);
}

} // namespace
