// The game's music as composed: both pieces play as written, ten minutes of the round's
// piece do not come back to the same eight seconds more than a few times, the menu's is
// the calmer, the finale is the busiest, and both sound at a sane level without clipping.
#include "content/music/GameMusic.h"

#include "engine/audio/MusicComposer.h"
#include "engine/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

using Engine::MusicBar;
using Engine::MusicComposer;
using Engine::MusicPiecePtr;
namespace Music = Content::Music;

// A bar's notes as text, which two bars share only when they sound the same.
std::string Fingerprint(const MusicBar& bar) {
    // Start and length are rounded to a thousandth and pitch to a tenth of a hertz, so tiny float
    // differences do not split equal bars. A note at 0.5 of 440 Hz on instrument 2 with length
    // 0.25 reads "500:4400:2:250;".
    std::string text;
    for (const Engine::MusicNote& n : bar.notes)
        text += std::to_string(std::lround(n.start * 1000)) + ":" + std::to_string(std::lround(n.hz * 10)) + ":" +
                std::to_string(n.instrument) + ":" + std::to_string(std::lround(n.length * 1000)) + ";";
    return text;
}

TEST(GameMusic, BothPiecesPlayAsWritten) {
    for (const MusicPiecePtr& piece : {Music::MenuPiece(), Music::PlayPiece()}) {
        const auto problems = piece->Problems();
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    // The finale's note rate is measured by cueing this section by name, so it has to exist.
    EXPECT_NE(Music::PlayPiece()->FindSection(Music::kFinale), nullptr);
}

TEST(GameMusic, TenMinutesOfPlayDoNotHearTheSameEightSecondsMoreThanAFewTimes) {
    const MusicPiecePtr& piece = Music::PlayPiece();
    MusicComposer composer(piece);
    // Rounded up, so the bars cover the full 600 seconds.
    const auto bars = static_cast<int>(std::ceil(600.0 / piece->BarSeconds()));
    std::vector<std::string> prints;
    MusicBar bar;
    for (int i = 0; i < bars; ++i) {
        composer.NextBar(bar);
        prints.push_back(Fingerprint(bar));
    }
    // Windows of whole bars lasting at least eight seconds, counted by what they sound like.
    const auto window = static_cast<std::size_t>(std::ceil(8.0 / piece->BarSeconds()));
    std::map<std::size_t, int> seen;
    int most = 0;
    // Windows overlap, one starting at each bar. With bars of 2 seconds a window is four bars, and
    // 300 bars give 297 windows.
    for (std::size_t i = 0; i + window <= prints.size(); ++i) {
        std::string text;
        for (std::size_t j = i; j < i + window; ++j) text += prints[j] + "|";
        // Keeps a hash instead of the long text. A collision would merge two different windows,
        // which raises the top count and lowers the number of distinct ones, so it can make the
        // checks fail but not pass.
        most = std::max(most, ++seen[std::hash<std::string>{}(text)]);
    }
    EXPECT_LE(most, 3) << "the most any eight seconds come back in ten minutes";
    // Counts each distinct window as one bar of fresh music: bars of 2 seconds would need more
    // than 90 of them.
    EXPECT_GT(static_cast<double>(seen.size()) * piece->BarSeconds(), 180.0)
        << "three minutes of music before the same eight seconds come back";
}

// Averages over whole bars and divides by seconds, so pieces of different tempo compare fairly. An
// empty cue leaves the composer at its own opening; a named one is given before the first bar is
// drawn.
double NotesPerSecond(const MusicPiecePtr& piece, std::string_view cue, int barsToPlay) {
    MusicComposer composer(piece);
    if (!cue.empty()) composer.Cue(cue);
    MusicBar bar;
    std::size_t notes = 0;
    for (int i = 0; i < barsToPlay; ++i) {
        composer.NextBar(bar);
        notes += bar.notes.size();
    }
    return static_cast<double>(notes) / (barsToPlay * piece->BarSeconds());
}

TEST(GameMusic, TheMenuIsCalmerThanPlayAndTheFinaleIsTheBusiest) {
    const MusicPiecePtr& menu = Music::MenuPiece();
    const MusicPiecePtr& play = Music::PlayPiece();
    EXPECT_LT(menu->bpm, play->bpm - 20.0f);
    const double menuRate = NotesPerSecond(menu, "", 64);
    const double playRate = NotesPerSecond(play, "", 64);
    const double finaleRate = NotesPerSecond(play, Music::kFinale, 8);
    // If play had 4 notes a second, the menu would have to stay below 2 and the finale exceed 5.2.
    EXPECT_LT(menuRate * 2.0, playRate);
    EXPECT_GT(finaleRate, playRate * 1.3);
    for (const auto& section : menu->sections)
        for (const auto& part : section.parts) EXPECT_NE(part.instrument, "kick") << "no drums on the menu";
}

TEST(GameMusic, BothPiecesSoundAtASaneLevelWithoutClipping) {
    constexpr int kRate = 22050;
    for (const MusicPiecePtr& piece : {Music::MenuPiece(), Music::PlayPiece()}) {
        Engine::MusicPlayer player(kRate);
        // Set explicitly, so the level limits below are measured at a known gain.
        player.Gain(1.0f);
        player.Play(piece);
        std::vector<float> out(static_cast<std::size_t>(16 * kRate));
        // Renders in blocks of 512. The 352800 samples leave a last block of 32, and the minimum
        // keeps that one inside the buffer.
        for (std::size_t at = 0; at < out.size(); at += 512)
            player.Render(out.data() + at, std::min<std::size_t>(512, out.size() - at));
        double sum = 0.0;
        float peak = 0.0f;
        int clipped = 0;
        for (float v : out) {
            // Summed in double, since adding this many small squares in float would lose
            // precision.
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(v));
            clipped += std::fabs(v) >= 1.0f ? 1 : 0;
        }
        const double rms = std::sqrt(sum / static_cast<double>(out.size()));
        EXPECT_GT(rms, 0.04) << piece->name;
        EXPECT_LT(rms, 0.3) << piece->name;
        EXPECT_LT(peak, 0.98f) << piece->name;
        EXPECT_EQ(clipped, 0) << piece->name;
    }
}

} // namespace
