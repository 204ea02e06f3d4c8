// The audio system: silent until asked, the master volume kept in the preferences store,
// and a sound device that cannot open leaving the game silent rather than broken.
#include "engine/audio/AudioSystem.h"

#include "engine/audio/ClipSynth.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using TestSupport::LogCapture;
using TestSupport::TempDir;

// Installs a store on a file of its own for the test's length.
class WithStore : public ::testing::Test {
protected:
    WithStore() { previous_ = Preferences::SetCurrent(store_.get()); }
    // Runs before the members are destroyed, so the store is no longer current by the time it
    // goes.
    ~WithStore() override { Preferences::SetCurrent(previous_); }

    // Replaces the store with a new one on the same file, so that values read afterwards come from
    // the file and not from memory. The old store is uninstalled before it is deleted, which keeps
    // the current pointer from dangling in between.
    void Reopen() {
        Preferences::SetCurrent(nullptr);
        store_.reset();
        store_ = std::make_unique<Preferences>(File());
        Preferences::SetCurrent(store_.get());
    }
    std::filesystem::path File() const { return Preferences::FileIn(dir_.Path()); }

    // Must be declared before the store: File() needs the directory when the store is built, and
    // the directory is then destroyed after it.
    TempDir dir_;
    std::unique_ptr<Preferences> store_ = std::make_unique<Preferences>(File());
    Preferences* previous_ = nullptr;
};

using AudioVolume = WithStore;

TEST_F(AudioVolume, StartsAtTheDefaultAndASetVolumeIsReadBackByANewStoreOnTheSameFile) {
    {
        // The block ends this system before the store is reopened, so the second one below can
        // only learn the volume from the file.
        AudioSystem audio;
        EXPECT_FLOAT_EQ(audio.MasterVolume(), AudioSystem::kDefaultVolume);
        audio.MasterVolume(0.35f);
    }
    Reopen();
    // The fallback of -1 lies outside the volume range, so a key that was never written cannot
    // pass for a saved value.
    EXPECT_FLOAT_EQ(store_->GetFloat(AudioSystem::kVolumeKey, -1.0f), 0.35f);
    AudioSystem audio;
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.35f);
}

TEST_F(AudioVolume, OutOfRangeValuesAreClampedBothWhenSetAndWhenRead) {
    AudioSystem audio;
    audio.MasterVolume(1.7f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
    audio.MasterVolume(-0.5f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f);
    // What is saved is the clamped 0, not the -0.5 that was passed in.
    EXPECT_FLOAT_EQ(store_->GetFloat(AudioSystem::kVolumeKey, -1.0f), 0.0f);
    // A hand-edited store.
    store_->SetFloat(AudioSystem::kVolumeKey, 4.0f);
    // Writing to the store directly went past the clamp in MasterVolume, so reading has to clamp
    // as well: 4 becomes 1.
    audio.ReloadVolume();
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
}

TEST_F(AudioVolume, TheMasterVolumeScalesEverySoundAfterIt) {
    AudioSystem audio;
    const AudioClipPtr beep = audio.FindClip(SoundClips::kCountdownBeep);
    audio.MasterVolume(0.5f);
    audio.Play(beep, 0.6f);
    audio.MasterVolume(1.0f);
    audio.Play(beep, 0.6f);
    const auto played = audio.Silent().Played();
    ASSERT_EQ(played.size(), 2u);
    // Gain is the master volume times the sound's own: 0.5 * 0.6 = 0.3. It is fixed when the sound
    // is played, so raising the master volume afterwards leaves this entry alone.
    EXPECT_FLOAT_EQ(played[0].gain, 0.3f);
    EXPECT_FLOAT_EQ(played[1].gain, 0.6f);
}

TEST(AudioVolumeWithoutAStore, ARefusedWriteIsLoggedAndTheVolumeStillAppliesForTheRun) {
    Preferences* previous = Preferences::SetCurrent(nullptr); // the store without a file
    // Has to exist before the volume is set, or it would miss the warning about the refused save.
    LogCapture log;
    AudioSystem audio;
    EXPECT_NO_THROW(audio.MasterVolume(0.5f));
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.5f);
    int saveWarnings = 0;
    // Counts only the warnings in the save category, so other warnings do not affect the result.
    for (const auto& line : log.Of(LogLevel::Warning)) saveWarnings += line.category == LogCategory::Save ? 1 : 0;
    EXPECT_EQ(saveWarnings, 1);
    audio.Play(audio.FindClip(SoundClips::kPush));
    ASSERT_EQ(audio.Silent().Played().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Silent().Played()[0].gain, 0.5f);
    Preferences::SetCurrent(previous);
}

TEST(AudioSystem, IsSilentUntilAskedAndRecordsWhatWouldHavePlayedInOrder) {
    AudioSystem audio;
    EXPECT_FALSE(audio.Audible());
    for (auto name : {SoundClips::kBombPass, SoundClips::kPush, SoundClips::kBombPass})
        audio.Play(audio.FindClip(name));
    // A null clip is ignored: it is not recorded, and the total stays at 3.
    audio.Play(nullptr);
    EXPECT_EQ(audio.Silent().PlayedNames(), (std::vector<std::string>{"bomb_pass", "push", "bomb_pass"}));
    EXPECT_EQ(audio.Silent().Count(SoundClips::kBombPass), 2);
    EXPECT_EQ(audio.Silent().Total(), 3u);
}

TEST(AudioSystem, TheSilentRecordKeepsTheLatestSoundsAndCountsThemAll) {
    AudioSystem audio;
    const AudioClipPtr tick = audio.FindClip(SoundClips::kCoinTick);
    const AudioClipPtr collect = audio.FindClip(SoundClips::kCollect);
    for (std::size_t i = 0; i < SilentAudioBackend::kKept + 10; ++i) audio.Play(tick);
    audio.Play(collect);
    // The total covers every sound, the kKept + 10 ticks and the one collect, while the list holds
    // just the latest kKept. The oldest 11 have dropped out and the collect is last.
    EXPECT_EQ(audio.Silent().Total(), SilentAudioBackend::kKept + 11);
    const auto names = audio.Silent().PlayedNames();
    ASSERT_EQ(names.size(), SilentAudioBackend::kKept);
    EXPECT_EQ(names.back(), "collect");
}

TEST(AudioSystem, AClipAddedUnderAKnownNameReplacesIt) {
    AudioSystem audio;
    ToneSettings tone;
    // Clips are looked up by name, so reusing this one replaces the default push sound. The number
    // of names therefore stays that of the default set.
    tone.name = std::string(SoundClips::kPush);
    tone.seconds = 1.0f;
    audio.AddClip(Synthesise(tone));
    EXPECT_FLOAT_EQ(audio.FindClip(SoundClips::kPush)->Length(), 1.0f);
    EXPECT_EQ(audio.ClipNames().size(), DefaultSoundSet().size());
    EXPECT_EQ(audio.FindClip("no such clip"), nullptr);
}

TEST(AudioDevice, ADeviceThatCannotOpenLeavesTheSystemSilentWithOneWarning) {
    LogCapture log;
    AudioSystem audio;
    AudioDeviceSettings settings;
    settings.driver = "no-such-driver";
    EXPECT_FALSE(audio.OpenDevice(settings));
    EXPECT_FALSE(audio.Audible());
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
    // After the failed open, sounds still go to the silent record.
    audio.Play(audio.FindClip(SoundClips::kKnockOut));
    EXPECT_EQ(audio.Silent().PlayedNames(), std::vector<std::string>{"knock_out"});
}

TEST(AudioDevice, ClipsMadeInMemoryPlayOnARealMixerAndClosingMakesTheSystemSilentAgain) {
    // SDL's dummy driver: the whole mixer path without a sound card.
    LogCapture log;
    AudioSystem audio;
    AudioDeviceSettings settings;
    settings.driver = "dummy";
    // On failure this prints the last captured log line, if there is one, since the return value
    // alone gives no reason.
    ASSERT_TRUE(audio.OpenDevice(settings)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_TRUE(audio.Audible());
    // Playing each known clip once makes the mixer load them all, so a clip it could not take
    // would show up as a warning below.
    for (const std::string& name : audio.ClipNames()) audio.Play(audio.FindClip(name));
    audio.Play(audio.FindClip(SoundClips::kBombPass));
    EXPECT_TRUE(audio.Silent().PlayedNames().empty()) << "sounds went to the device, not the record";
    EXPECT_TRUE(log.Of(LogLevel::Warning).empty()) << "every clip loads into the mixer";

    // Only one mixer per process: a second system stays silent and says so.
    AudioSystem second;
    EXPECT_FALSE(second.OpenDevice(settings));
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 1u);

    audio.CloseDevice();
    EXPECT_FALSE(audio.Audible());
    audio.Play(audio.FindClip(SoundClips::kPush));
    // The record holds only this one sound: those played while the device was open never entered
    // it.
    EXPECT_EQ(audio.Silent().PlayedNames(), std::vector<std::string>{"push"});
    // And the device opens again after a close.
    EXPECT_TRUE(audio.OpenDevice(settings));
}

TEST(AudioSystem, TheInstalledSystemIsTheCurrentOneUntilItGoes) {
    // Current gives a usable system even when none is installed. Its address is kept to recognise
    // it again at the end.
    AudioSystem& fallback = AudioSystem::Current();
    {
        AudioSystem mine;
        AudioSystem* previous = AudioSystem::SetCurrent(&mine);
        EXPECT_EQ(&AudioSystem::Current(), &mine);
        // The fallback does not count as installed, so the previous system is null.
        EXPECT_EQ(previous, nullptr);
    }
    // Nothing uninstalled the system by hand: its destructor withdrew it at the end of the block,
    // so Current does not refer to a dead object.
    EXPECT_EQ(&AudioSystem::Current(), &fallback);
}

} // namespace

// The sound volume is the game's: it scales the music too, under which the music volume
// sets the music's own level. Both reach the playing music at once and are kept.
TEST_F(AudioVolume, TheMusicPlaysAtItsOwnVolumeUnderTheSoundVolumeAndBothAreKept) {
    // A minimal piece with one instrument and one section, "A", which both the arrangement and the
    // cue below refer to by name.
    auto piece = std::make_shared<MusicPiece>();
    piece->name = "tune";
    piece->instruments = {{"tone", {}}};
    piece->sections = {{"A", 1, {1}, {{"tone", PartMode::Key, 0, {"1---------------"}}}}};
    piece->arrangement = {"A"};
    {
        AudioSystem audio;
        EXPECT_FLOAT_EQ(audio.MusicVolume(), AudioSystem::kDefaultMusicVolume);
        audio.PlayMusic(piece);
        EXPECT_EQ(audio.Silent().Music(), "tune");
        EXPECT_FLOAT_EQ(audio.Silent().MusicGainNow(), AudioSystem::kDefaultVolume * AudioSystem::kDefaultMusicVolume);
        audio.MusicVolume(0.2f);
        // The 0.8 is the default sound volume written out, as this block has not set one yet. A
        // change to that default has to be made here too.
        EXPECT_FLOAT_EQ(audio.Silent().MusicGainNow(), 0.8f * 0.2f) << "the playing music follows at once";
        audio.MasterVolume(0.5f);
        EXPECT_FLOAT_EQ(audio.Silent().MusicGainNow(), 0.5f * 0.2f) << "the sound volume scales the music too";
        // The music volume has no part in the effects' gain, which is the sound volume alone.
        EXPECT_FLOAT_EQ(audio.Silent().EffectsGainNow(), 0.5f);
        audio.MasterVolume(0.0f);
        EXPECT_FLOAT_EQ(audio.Silent().MusicGainNow(), 0.0f);
        audio.MusicVolume(3.0f);
        EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
        // These two values differ from all those set before, so finding them in the reopened store
        // shows that the last ones were kept.
        audio.MusicVolume(0.3f);
        audio.MasterVolume(0.9f);
        audio.CueMusic("A");
        EXPECT_EQ(audio.Silent().MusicCue(), "A");
        audio.StopMusic();
        EXPECT_EQ(audio.Silent().Music(), "");
        EXPECT_EQ(audio.Silent().Total(), 0u) << "the music is no one-off sound";
    }
    Reopen();
    EXPECT_FLOAT_EQ(store_->GetFloat(AudioSystem::kMusicVolumeKey, -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(store_->GetFloat(AudioSystem::kVolumeKey, -1.0f), 0.9f);
    AudioSystem audio;
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
    audio.PlayMusic(piece);
    // No volume was set on this system: both factors came from the store, giving 0.9 * 0.3 = 0.27.
    EXPECT_FLOAT_EQ(audio.Silent().MusicGainNow(), 0.9f * 0.3f);
}
