// The component that plays a clip: through the current audio system, at its own volume,
// quiet while disabled, and telling a bad clip name apart.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/WorldFixture.h"

namespace {

using namespace Engine;

class AudioSourceTest : public EngineTest::WorldTest {
protected:
    AudioSourceTest() {
        previous_ = AudioSystem::SetCurrent(&audio);
        // No store is installed: the volume applies, and its refused save is not what
        // these tests look at.
        audio.MasterVolume(1.0f);
        audio.Silent().Clear();
        Log::ResetCounters();
        lines_.clear();
    }
    ~AudioSourceTest() override { AudioSystem::SetCurrent(previous_); }

    AudioSystem audio;
    AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();

private:
    AudioSystem* previous_ = nullptr;
};

TEST_F(AudioSourceTest, PlayingByNamePutsTheClipOnTheSourceAndPlaysItAtTheSourceVolume) {
    source.Volume(0.25f);
    source.Play(SoundClips::kCoinTick);
    EXPECT_EQ(source.Clip(), audio.FindClip(SoundClips::kCoinTick));
    source.Play();
    const auto played = audio.Silent().Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "coin_tick");
    EXPECT_EQ(played[1].clip, "coin_tick");
    EXPECT_FLOAT_EQ(played[0].gain, 0.25f);
}

TEST_F(AudioSourceTest, AnUnknownClipNameIsWarnedAboutAndKeepsTheClipItHad) {
    source.Clip(audio.FindClip(SoundClips::kPush));
    source.Play("bonk");
    EXPECT_EQ(source.Clip(), audio.FindClip(SoundClips::kPush));
    EXPECT_TRUE(audio.Silent().Played().empty());
    ASSERT_EQ(Log::Warnings(), 1);
    EXPECT_NE(lines_.back().find("'bonk'"), std::string::npos);
    EXPECT_NE(lines_.back().find("Speaker"), std::string::npos);
}

TEST_F(AudioSourceTest, ADisabledSourceOrOneOnAnInactiveObjectOrWithoutAClipStaysQuiet) {
    source.Play(); // no clip yet
    source.Clip(audio.FindClip(SoundClips::kPush));
    source.Enabled(false);
    source.Play();
    source.Enabled(true);
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_TRUE(audio.Silent().Played().empty());
    source.gameObject().SetActive(true);
    source.Play();
    EXPECT_EQ(audio.Silent().Played().size(), 1u);
}

TEST_F(AudioSourceTest, IsPlayingForTheClipLengthInRealTimeEvenInSlowMotion) {
    Time::TimeScale(0.1f);
    source.Play(SoundClips::kFinalBeep); // 0.5 s
    EXPECT_TRUE(source.IsPlaying());
    Step(24); // 0.4 s of real time
    EXPECT_TRUE(source.IsPlaying());
    Step(8);
    EXPECT_FALSE(source.IsPlaying());
    Time::TimeScale(1.0f);
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    source.Volume(3.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.Volume(-1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
}

} // namespace
