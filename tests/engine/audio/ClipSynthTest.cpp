// The sounds made in code: every clip of the default set is as long as its recipe says,
// audible, unclipped and free of clicks at its ends; pitch glides the right way.
#include "engine/audio/ClipSynth.h"

#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using namespace Engine;

// One row of the length test: a clip's name and the seconds it is expected to last. The lengths
// are written out here rather than read from the recipes, so changing a recipe's length means
// changing its row as well.
struct ClipCase {
    std::string_view name;
    float seconds;
};

class DefaultSoundSetClip : public ::testing::TestWithParam<ClipCase> {};

// Runs once per row on a newly constructed AudioSystem, which must already know the default clips
// by name without any call to load them.
TEST_P(DefaultSoundSetClip, HasItsLengthAndIsAudibleWithoutClippingOrClicks) {
    const ClipCase c = GetParam();
    AudioSystem audio;
    const AudioClipPtr clip = audio.FindClip(c.name);
    // An ASSERT, because the checks below dereference the clip.
    ASSERT_NE(clip, nullptr) << c.name;
    // Rounded to the nearest sample, so a float product that lands just under a whole number does
    // not cost the clip one sample.
    EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(std::lround(c.seconds * kSynthSampleRate)));
    EXPECT_NEAR(clip->Length(), c.seconds, 1.0f / kSynthSampleRate);
    // RMS looks at the whole clip and peak only at its loudest sample, so a clip that is silent
    // apart from one spike passes the second check but not this one.
    EXPECT_GT(clip->Rms(), 0.03f) << "too quiet to hear";
    EXPECT_GT(clip->Peak(), 0.2f);
    EXPECT_LE(clip->Peak(), 1.0f);
    // Starting and ending at rest: a sound that starts or stops mid-swing clicks.
    EXPECT_LT(std::fabs(clip->Samples().front()), 0.05f);
    EXPECT_EQ(clip->Samples().back(), 0.0f);
    // A last sample set to zero could hide a jump from a loud one right before it, so the sample
    // before it must be close to rest too.
    EXPECT_LT(std::fabs(clip->Samples()[clip->Samples().size() - 2]), 0.05f);
}

// The clip names become the test name suffixes. GoogleTest accepts only letters, digits and
// underscores there and needs each suffix to be unique.
INSTANTIATE_TEST_SUITE_P(AudioSystem, DefaultSoundSetClip,
                         ::testing::Values(ClipCase{SoundClips::kCountdownBeep, 0.15f},
                                           ClipCase{SoundClips::kFinalBeep, 0.5f},
                                           ClipCase{SoundClips::kBombPass, 0.22f}, ClipCase{SoundClips::kPush, 0.18f},
                                           ClipCase{SoundClips::kKnockOut, 0.6f},
                                           ClipCase{SoundClips::kCoinTick, 0.06f},
                                           ClipCase{SoundClips::kCollect, 0.26f}),
                         [](const auto& clipCase) { return std::string(clipCase.param.name); });

// Compares the numbers in the two recipes, found by name in the default set; nothing is
// synthesised.
TEST(ClipSynth, TheFinalBeepIsLongerAndHigherThanTheCountdownBeep) {
    ToneSettings beep, last;
    for (const ToneSettings& s : DefaultSoundSet()) {
        if (s.name == SoundClips::kCountdownBeep) beep = s;
        if (s.name == SoundClips::kFinalBeep) last = s;
    }
    EXPECT_GT(last.seconds, beep.seconds);
    EXPECT_GT(last.startHz, beep.startHz);
}

// Upward crossings of zero per second in a window of the clip: the pitch there.
float PitchAround(const AudioClip& clip, float fromSeconds, float toSeconds) {
    const auto& s = clip.Samples();
    const auto from = static_cast<std::size_t>(fromSeconds * clip.SampleRate());
    const auto to = static_cast<std::size_t>(toSeconds * clip.SampleRate());
    int crossings = 0;
    // Starts one past the window's first sample because each step looks back at the one before.
    // Only a step from below zero to zero or above counts, so -0.1, 0, 0.1 is one crossing, not
    // two. The window must lie inside the clip, as the index is not checked.
    for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    // Crossings are whole numbers, so one more or less in a window of 0.1 s moves the result by 10
    // Hz. Short windows need wide tolerances.
    return static_cast<float>(crossings) / (toSeconds - fromSeconds);
}

TEST(ClipSynth, AGlideMovesFromItsStartPitchToItsEndPitch) {
    ToneSettings tone;
    tone.name = "glide";
    tone.seconds = 1.0f;
    tone.startHz = 200.0f;
    tone.endHz = 800.0f;
    tone.attack = 0.0f;
    tone.release = 0.0f;
    const AudioClipPtr clip = Synthesise(tone);
    // Exponential glide: 200 * 4^t, so about 213 Hz over the first tenth, 753 over the last.
    EXPECT_NEAR(PitchAround(*clip, 0.0f, 0.1f), 213.0f, 20.0f);
    EXPECT_NEAR(PitchAround(*clip, 0.9f, 1.0f), 753.0f, 30.0f);
}

TEST(ClipSynth, ASteppedToneHoldsEachNoteForHalfTheClip) {
    ToneSettings tone;
    tone.name = "steps";
    tone.seconds = 1.0f;
    tone.startHz = 300.0f;
    tone.endHz = 600.0f;
    tone.stepped = true;
    const AudioClipPtr clip = Synthesise(tone);
    // Both windows keep 0.05 s away from the clip's ends and from the change of note at 0.5 s. At
    // 0.4 s long, they resolve 2.5 Hz per crossing, which allows the tighter tolerance.
    EXPECT_NEAR(PitchAround(*clip, 0.05f, 0.45f), 300.0f, 10.0f);
    EXPECT_NEAR(PitchAround(*clip, 0.55f, 0.95f), 600.0f, 10.0f);
}

TEST(ClipSynth, TheSameRecipeGivesTheSameSamplesAndNoiseIsNotSilent) {
    ToneSettings tone;
    tone.name = "hiss";
    tone.wave = Waveform::Noise;
    tone.seconds = 0.1f;
    const AudioClipPtr a = Synthesise(tone);
    const AudioClipPtr b = Synthesise(tone);
    // Exact equality: noise has to start from the same state on each call, and anything carried
    // over from the first call would show here.
    EXPECT_EQ(a->Samples(), b->Samples());
    EXPECT_GT(a->Rms(), 0.1f);
}

TEST(AudioClip, WavInMemoryHoldsAMonoPcmHeaderAndEverySample) {
    const AudioClip clip("three", 8000, {0.0f, 1.0f, -1.0f, 2.0f});
    const std::vector<std::uint8_t> wav = clip.ToWav();
    // 44 header bytes and four samples of two bytes each. An ASSERT, because the reads below index
    // up to the last byte.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    // WAV numbers are little-endian, so the low byte comes first: 0x40 0x1F reads as 0x1F40, which
    // is 8000.
    auto u16 = [&wav](std::size_t at) { return static_cast<std::uint16_t>(wav[at] | (wav[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    // The RIFF size leaves out the first eight bytes, the tag and the size itself: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(u16(20), 1u); // PCM
    EXPECT_EQ(u16(22), 1u); // mono
    EXPECT_EQ(u32(24), 8000u);
    EXPECT_EQ(u16(34), 16u); // bits
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(u16(44)), 0);
    EXPECT_EQ(static_cast<std::int16_t>(u16(46)), 32767);
    // Samples are scaled by 32767 in both directions, so -1 does not become -32768.
    EXPECT_EQ(static_cast<std::int16_t>(u16(48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(50)), 32767) << "out-of-range samples are clamped";
}

} // namespace
