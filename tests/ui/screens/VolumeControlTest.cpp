// The volume sliders on the real game scene: the menu's (the sound volume) and the
// settings' music slider, ten steps each, applied at once, kept in the preferences store
// ("sound_volume", "music_volume") across a restart.
#include "ui/screens/VolumeControl.h"

#include "ScreensFixture.h"
#include "content/PauseScreenBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

using namespace ScreensTesting;
using Engine::AudioSystem;

// The helpers look up the slider and the audio system on each call and keep no pointer, so they
// can be used again after a restart.
class VolumeTest : public ScreensTest {
protected:
    Engine::Slider& Slider() { return *Object(Content::kVolumeSliderName).GetComponent<Engine::Slider>(); }
    void PressAt(float fraction, const char* slider = Content::kVolumeSliderName) { PressSliderAt(slider, fraction); }
    /// The gain the next sound is played at.
    float Gain() {
        AudioSystem& audio = AudioSystem::Current();
        // Playing first guarantees that the list has an entry, and that its last one carries the
        // gain in force now.
        audio.Play(audio.FindClip(Engine::SoundClips::kCoinTick));
        return audio.Silent().Played().back().gain;
    }
};

TEST_F(VolumeTest, TheSliderShowsTheVolumeInTenStepsAndAppliesAChangeAtOnce) {
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Slider().MaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(Slider().Value(), 8.0f) << "the default volume, 0.8";
    // A press at 0.3 of the track lands on step 3 of 10, which gives the volume 3 / 10 = 0.3.
    PressAt(0.3f);
    EXPECT_FLOAT_EQ(Slider().Value(), 3.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Gain(), 0.3f);
    // The fallback of -1 lies outside the volume range, so a value that was not stored fails here.
    EXPECT_FLOAT_EQ(Engine::Preferences::Current().GetFloat(AudioSystem::kVolumeKey, -1.0f), 0.3f);
    // Pins the literal key: under another name, volumes already stored would no longer be found.
    EXPECT_EQ(AudioSystem::kVolumeKey, "sound_volume");
    PressAt(0.0f);
    EXPECT_FLOAT_EQ(Gain(), 0.0f) << "the lowest step is silence";
    PressAt(1.0f);
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
}

TEST_F(VolumeTest, TheChosenVolumeSurvivesARestart) {
    RunSeconds(1.0f);
    PressAt(0.6f);
    // Stops the test here if the press had no effect, since the checks after the restart would
    // then mean nothing.
    ASSERT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.6f);
    RestartTheApplication();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Slider().Value(), 6.0f);
    EXPECT_FLOAT_EQ(Gain(), 0.6f);
}

// 0.74 is 7.4 steps, so the slider stands at 7; writing that position back would turn the volume
// into 0.7.
TEST_F(VolumeTest, AStoredVolumeBetweenStepsIsShownAtTheNearestStepAndKept) {
    RunSeconds(1.0f);
    AudioSystem::Current().MasterVolume(0.74f);
    // The menu shows the volume whenever it is shown: leave it and come back.
    // (The way back is the result screen's, inside a frame, as the game goes.)
    const Content::GameAssets& assets = Content::GameAssets::Get();
    // Passes through the game state to the lose state, whose result screen offers the way back to
    // the menu.
    assets.stateMachine->StartTransition(assets.gameState);
    assets.stateMachine->StartTransition(assets.loseState);
    Result("LoseScreen").Continue();
    RunSeconds(1.0f);
    ASSERT_EQ(State(), "Menu");
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Slider().Value(), 7.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.74f) << "showing it is no change";
}

TEST_F(VolumeTest, TheSettingsMusicSliderSetsTheMusicAloneAtOnceAndItSurvivesARestart) {
    RunSeconds(1.0f);
    Tap(Object("MainMenuScreen"), Content::kMenuSettingsButtonName);
    Engine::Slider& music = *Object(Content::kSettingsMusicSliderName).GetComponent<Engine::Slider>();
    EXPECT_FLOAT_EQ(music.Value(), 5.0f) << "the default music volume, 0.5";
    PressAt(0.2f, Content::kSettingsMusicSliderName);
    AudioSystem& audio = AudioSystem::Current();
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), AudioSystem::kDefaultVolume) << "the sound volume stays";
    EXPECT_FLOAT_EQ(audio.Silent().MusicGainNow(), AudioSystem::kDefaultVolume * 0.2f) << "the music follows at once";
    // The settings have a sound slider of their own, and it moves the same master volume as the
    // menu's.
    PressAt(0.5f, Content::kSettingsSoundSliderName);
    EXPECT_FLOAT_EQ(audio.Silent().MusicGainNow(), 0.5f * 0.2f) << "under the sound volume";
    RestartTheApplication();
    RunSeconds(1.0f);
    // Asks for the current audio system again instead of using the reference taken before the
    // restart.
    EXPECT_FLOAT_EQ(AudioSystem::Current().MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.5f);
    Tap(Object("MainMenuScreen"), Content::kMenuSettingsButtonName);
    // The slider is looked up afresh for the same reason; the stored 0.2 shows as step 2.
    EXPECT_FLOAT_EQ(Object(Content::kSettingsMusicSliderName).GetComponent<Engine::Slider>()->Value(), 2.0f);
}

} // namespace
