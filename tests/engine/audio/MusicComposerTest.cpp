// Music from a score: patterns become notes at their steps and pitches, the arrangement
// goes round in the next pass's key, a cue takes over from the next bar and gives the
// arrangement back at the next section, a bad score says what is wrong, and the player
// renders it deterministically at its gain, held or fading.
#include "engine/audio/MusicComposer.h"

#include "engine/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Engine;

// C major at 120 beats a minute: a bar is 2 s, a step an eighth of a second.
MusicPiece TestPiece() {
    MusicPiece p;
    p.name = "test";
    p.bpm = 120.0f;
    // Note 60 is middle C, so degree 1 of the key sounds at 60 and degree 8 an octave up at 72.
    p.keyMidi = 60;
    // The order matters: the tone is instrument 0, and the pitch test picks out the triad's notes
    // by that index.
    p.instruments = {{"tone", {.level = 0.5f}}, {"drum", {.wave = Waveform::Noise, .fixedHz = 100.0f}}};
    // A section has a name, a length in bars, a chord for each bar and its parts. Each pattern
    // string is one bar of 16 steps: a digit starts a note on that degree, '-' holds it, '.'
    // rests, 'x' is a hit and 'o' a softer one. Degrees count from the key in Key mode and from
    // the bar's chord in Chord mode.
    p.sections = {
        {"intro", 1, {1}, {{"tone", PartMode::Key, 0, {"1-3-5-8-.......2"}}}},
        {"A", 2, {6, 4}, {{"tone", PartMode::Chord, -1, {"1...3...5.......", "1---------------"}}}},
        {"B",
         1,
         {5},
         {{"tone", PartMode::Triad, 0, {"x---............"}}, {"drum", PartMode::Drum, 0, {"x.o............."}}}},
        {"cue", 1, {1}, {{"drum", PartMode::Drum, 0, {"xxxxxxxxxxxxxxxx"}}}},
    };
    p.arrangement = {"intro", "A", "B"};
    // Later passes start at index 1, so the intro is heard once. The shifts are used in turn, one
    // per pass, and start over when they run out.
    p.loopFrom = 1;
    p.passShifts = {0, 2};
    return p;
}

MusicPiecePtr Shared(MusicPiece piece) { return std::make_shared<const MusicPiece>(std::move(piece)); }

// The inverse of equal temperament: 440 Hz is note 69 and each doubling adds 12, so 220 Hz gives
// 57. Comparing in semitones lets one tolerance serve low and high notes alike.
float Midi(float hz) { return 69.0f + 12.0f * std::log2(hz / 440.0f); }

TEST(MusicComposer, PatternsBecomeNotesAtTheirStepsWithTheirPitchesAndHolds) {
    MusicComposer composer(Shared(TestPiece()));
    MusicBar bar;
    composer.NextBar(bar); // intro: C E G C' held two steps each, then a D at the last step
    ASSERT_EQ(bar.notes.size(), 5u);
    const float midis[] = {60, 64, 67, 72, 62};
    // A step's index times 0.125 s: the '5' at index 4 starts at 0.5 s, and the '2' at index 15
    // starts at 1.875 s.
    const double starts[] = {0.0, 0.25, 0.5, 0.75, 1.875};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(Midi(bar.notes[i].hz), midis[i], 1e-3f) << i;
        EXPECT_NEAR(bar.notes[i].start, starts[i], 1e-9) << i;
    }
    EXPECT_NEAR(bar.notes[0].length, 0.25, 1e-9) << "a '-' holds the note one more step";
    EXPECT_NEAR(bar.notes[4].length, 0.125, 1e-9);

    composer.NextBar(bar); // A over the 6 chord (A minor) an octave down: A C E
    ASSERT_EQ(bar.notes.size(), 3u);
    // Degree 6 of C major is the A at 69; the part's octave of -1 brings it down to 57.
    EXPECT_NEAR(Midi(bar.notes[0].hz), 57.0f, 1e-3f);
    EXPECT_NEAR(Midi(bar.notes[1].hz), 60.0f, 1e-3f);
    EXPECT_NEAR(Midi(bar.notes[2].hz), 64.0f, 1e-3f);
    composer.NextBar(bar); // A's second bar over the 4 chord: F, held the whole bar
    ASSERT_EQ(bar.notes.size(), 1u);
    EXPECT_NEAR(Midi(bar.notes[0].hz), 53.0f, 1e-3f);
    // The starting step and 15 holds make 16 steps of 0.125 s.
    EXPECT_NEAR(bar.notes[0].length, 2.0, 1e-9);

    composer.NextBar(bar); // B: the 5 chord's triad (G B D) and two drum hits, the second soft
    // The single 'x' in the Triad part yields three notes at once, and the drum part adds two.
    ASSERT_EQ(bar.notes.size(), 5u);
    std::vector<float> triad;
    for (const MusicNote& n : bar.notes)
        if (n.instrument == 0) triad.push_back(Midi(n.hz));
    EXPECT_EQ(triad.size(), 3u);
    EXPECT_NEAR(triad[0], 67.0f, 1e-3f);
    EXPECT_NEAR(triad[1], 71.0f, 1e-3f);
    EXPECT_NEAR(triad[2], 74.0f, 1e-3f);
    // The last note is the 'o' at step 2, because the triad and the first hit all start at step 0.
    // This relies on the order by start time checked below.
    EXPECT_FLOAT_EQ(bar.notes.back().velocity, 0.55f);
    for (std::size_t i = 1; i < bar.notes.size(); ++i) EXPECT_LE(bar.notes[i - 1].start, bar.notes[i].start);
}

TEST(MusicComposer, TheArrangementGoesRoundFromItsLoopPointInTheNextPassesKey) {
    MusicComposer composer(Shared(TestPiece()));
    MusicBar bar;
    std::vector<std::string> sections;
    std::vector<int> shifts;
    // Ten bars cover the intro and three passes of A, A, B, enough to see the list of shifts go
    // round to its first entry.
    for (int i = 0; i < 10; ++i) {
        composer.NextBar(bar);
        sections.push_back(bar.section->name);
        shifts.push_back(bar.shift);
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"intro", "A", "A", "B", "A", "A", "B", "A", "A", "B"}));
    // The shift changes together with the pass, at the first bar of A, and stays the same until
    // that pass ends.
    EXPECT_EQ(shifts, (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 0, 0, 0}));
}

TEST(MusicComposer, ACueTakesOverFromTheNextBarAndTheArrangementComesBackAtTheNextSection) {
    MusicComposer composer(Shared(TestPiece()));
    MusicBar bar;
    composer.NextBar(bar); // intro
    composer.NextBar(bar); // A, first bar
    composer.Cue("cue");
    // The cue is reported as soon as it is set, although its section is heard only from the next
    // bar.
    EXPECT_EQ(composer.Cued(), "cue");
    composer.NextBar(bar);
    EXPECT_EQ(bar.section->name, "cue");
    composer.NextBar(bar);
    EXPECT_EQ(bar.section->name, "cue") << "a cued section plays over and over";
    composer.Cue("no such section");
    // An unknown name is ignored and leaves the current cue playing.
    EXPECT_EQ(composer.Cued(), "cue");
    composer.Cue("");
    composer.NextBar(bar);
    EXPECT_EQ(bar.section->name, "B") << "not the rest of the A it broke into";
}

// One way to break a good score: `what` labels the case and names the test, `spoil` makes a single
// change to the piece, and `says` is a fragment the message must contain. `spoil` is a plain
// function pointer, so the lambdas in the rows cannot capture anything.
struct BadScore {
    const char* what;
    void (*spoil)(MusicPiece&);
    const char* says;
};

class MusicScoreProblems : public ::testing::TestWithParam<BadScore> {};

TEST_P(MusicScoreProblems, AreNamedOneByOne) {
    MusicPiece piece = TestPiece();
    // The untouched piece must have no problems, so whatever is found below comes from the
    // spoiling.
    EXPECT_TRUE(piece.Problems().empty());
    GetParam().spoil(piece);
    const std::vector<std::string> problems = piece.Problems();
    // Exactly one: a single mistake must not set off further messages about its consequences.
    ASSERT_EQ(problems.size(), 1u) << GetParam().what;
    EXPECT_NE(problems[0].find(GetParam().says), std::string::npos) << problems[0];
}

// The rows reach into TestPiece by index (0 is the intro, 1 is A, 2 is B), so reordering its
// sections or parts means changing them too. Apart from the short bar, the replaced patterns keep
// their 16 steps, or a second problem would be reported.
INSTANTIATE_TEST_SUITE_P(
    MusicPiece, MusicScoreProblems,
    ::testing::Values(
        BadScore{"short bar", [](MusicPiece& p) { p.sections[0].parts[0].bars[0] = "1-3-"; }, "4 steps instead of 16"},
        BadScore{"hold after a rest", [](MusicPiece& p) { p.sections[0].parts[0].bars[0] = ".-3-5-8-........"; },
                 "not sounding"},
        BadScore{"hit in a melody", [](MusicPiece& p) { p.sections[0].parts[0].bars[0] = "x-3-5-8-........"; }, "'x'"},
        BadScore{"unknown instrument", [](MusicPiece& p) { p.sections[2].parts[1].instrument = "tuba"; },
                 "unknown instrument 'tuba'"},
        BadScore{"unknown section", [](MusicPiece& p) { p.arrangement.push_back("Z"); }, "unknown section 'Z'"},
        BadScore{"chord out of the scale", [](MusicPiece& p) { p.sections[1].chords[0] = 9; }, "chord 9"}),
    [](const auto& score) {
        // GoogleTest does not accept spaces in the names of parameterised tests.
        std::string name = score.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Needs `from` below `to`, since the mean divides by their difference. It sums in double to keep
// precision over tens of thousands of samples.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Renders on from wherever the player stands, so successive calls give successive stretches of the
// music. The work is done in blocks of 441 samples, 20 ms at 22050 Hz, so notes and fades have to
// carry on across block borders; the last block is shortened to fit.
std::vector<float> Render(MusicPlayer& player, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * player.SampleRate()));
    for (std::size_t at = 0; at < out.size(); at += 441)
        player.Render(out.data() + at, std::min<std::size_t>(441, out.size() - at));
    return out;
}

TEST(MusicPlayer, RendersTheSameSamplesEveryTimeAtItsGainAndNothingWhileHeld) {
    constexpr int kRate = 22050;
    MusicPlayer a(kRate), b(kRate), quiet(kRate);
    for (MusicPlayer* p : {&a, &b, &quiet}) p->Play(Shared(TestPiece()));
    a.Gain(1.0f);
    b.Gain(1.0f);
    quiet.Gain(0.1f);
    const std::vector<float> first = Render(a, 4.0), second = Render(b, 4.0), low = Render(quiet, 4.0);
    EXPECT_EQ(first, second);
    const float loud = Rms(first, kRate / 10, first.size());
    EXPECT_GT(loud, 0.02f);
    // Gain scales the samples linearly, so a gain of 0.1 gives a tenth of the RMS.
    EXPECT_NEAR(Rms(low, kRate / 10, low.size()) / loud, 0.1f, 0.01f);
    for (float v : first) ASSERT_LE(std::fabs(v), 1.0f);

    a.Hold(true);
    const std::vector<float> held = Render(a, 0.5);
    // Exactly zero from the first held sample on: holding does not fade.
    EXPECT_EQ(Rms(held, 0, held.size()), 0.0f);
    a.Hold(false);
    // The second player was never held; it has rendered 4 s, just as the first has apart from its
    // held half second. The next second must therefore be the same music in both.
    b.Hold(false);
    EXPECT_EQ(Render(a, 1.0), Render(b, 1.0)) << "held, the music waits where it was";
}

TEST(MusicPlayer, ANewPieceStartsWhileTheOldOneFadesOutAndNullFadesToSilence) {
    constexpr int kRate = 22050;
    MusicPlayer player(kRate);
    player.Gain(1.0f);
    player.Play(Shared(TestPiece()));
    // The G starts at 0.5 s and is held until 0.75 s, so a note is sounding when the music is told
    // to stop.
    Render(player, 0.6); // in the intro's G
    player.Play(nullptr);
    const std::vector<float> fading = Render(player, 1.0);
    const auto fadeEnd = static_cast<std::size_t>(MusicPlayer::kFadeSeconds * kRate);
    EXPECT_GT(Rms(fading, 0, kRate / 10), 0.01f) << "no cut: the old piece fades";
    // Exact silence once the fade is over. The rendered second has to be longer than kFadeSeconds,
    // or there would be nothing left to measure.
    EXPECT_EQ(Rms(fading, fadeEnd, fading.size()), 0.0f);
}

} // namespace
