// The menu's volume slider on the real game scene: ten steps, applied to the sound at
// once, kept in the preferences store under "sound_volume" across a restart.
#include "ui/screens/VolumeControl.h"

#include "ScreensFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

using namespace ScreensTesting;
using Engine::AudioSystem;

class VolumeTest : public ScreensTest {
protected:
    Engine::Slider& Slider() { return *Object(Content::kVolumeSliderName).GetComponent<Engine::Slider>(); }
    /// Presses the slider at `fraction` of its length, as a finger would.
    void PressAt(float fraction) {
        Engine::Canvas::LayoutAll(World(), Engine::Screen::Size());
        const Engine::UiRect r = Object(Content::kVolumeSliderName).GetComponent<Engine::Widget>()->ScreenRect();
        const Vec2 at{r.min.x + r.size.x * fraction, r.Center().y};
        pointer->Press(0, at);
        pointer->Release(0, at);
        Step(1);
    }
    /// The gain the next sound is played at.
    float Gain() {
        AudioSystem& audio = AudioSystem::Current();
        audio.Play(audio.FindClip(Engine::SoundClips::kCoinTick));
        return audio.Silent().Played().back().gain;
    }
};

TEST_F(VolumeTest, TheSliderShowsTheVolumeInTenStepsAndAppliesAChangeAtOnce) {
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Slider().MaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(Slider().Value(), 8.0f) << "the default volume, 0.8";
    PressAt(0.3f);
    EXPECT_FLOAT_EQ(Slider().Value(), 3.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Gain(), 0.3f);
    EXPECT_FLOAT_EQ(Engine::Preferences::Current().GetFloat(AudioSystem::kVolumeKey, -1.0f), 0.3f);
    EXPECT_EQ(AudioSystem::kVolumeKey, "sound_volume");
    PressAt(0.0f);
    EXPECT_FLOAT_EQ(Gain(), 0.0f) << "the lowest step is silence";
    PressAt(1.0f);
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
}

TEST_F(VolumeTest, TheChosenVolumeSurvivesARestart) {
    RunSeconds(1.0f);
    PressAt(0.6f);
    ASSERT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.6f);
    RestartTheApplication();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Slider().Value(), 6.0f);
    EXPECT_FLOAT_EQ(Gain(), 0.6f);
}

TEST_F(VolumeTest, AStoredVolumeBetweenStepsIsShownAtTheNearestStepAndKept) {
    RunSeconds(1.0f);
    AudioSystem::Current().MasterVolume(0.74f);
    // The menu shows the volume whenever it is shown: leave it and come back.
    // (The way back is the result screen's, inside a frame, as the game goes.)
    const Content::GameAssets& assets = Content::GameAssets::Get();
    assets.stateMachine->StartTransition(assets.gameState);
    assets.stateMachine->StartTransition(assets.loseState);
    Result("LoseScreen").Continue();
    RunSeconds(1.0f);
    ASSERT_EQ(State(), "Menu");
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Slider().Value(), 7.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Current().MasterVolume(), 0.74f) << "showing it is no change";
}

} // namespace
