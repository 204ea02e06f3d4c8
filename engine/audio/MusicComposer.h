#pragma once
// Turns a piece's score into notes, one bar at a time, for as long as it plays.
#include "engine/audio/MusicScore.h"

#include <string_view>
#include <vector>

namespace Engine {

/// One note of a bar: when it starts and how long it is held (seconds from the bar's
/// start), its pitch and its loudness.
struct MusicNote {
    double start = 0.0;
    double length = 0.0;
    float hz = 0.0f;
    float velocity = 1.0f; ///< 0..1
    int instrument = 0;    ///< index in the piece's instruments
};

/// A bar as it is played: where in the piece it comes from and its notes, by start.
struct MusicBar {
    const Section* section = nullptr;
    int barInSection = 0;
    int pass = 0;  ///< times round the arrangement before this bar
    int shift = 0; ///< semitones the pass transposes by
    std::vector<MusicNote> notes;
};

/// Walks a piece: the arrangement in order, round again from its loop point in the next
/// pass's key, or a cued section over and over. Deterministic: the same piece and the
/// same cues at the same bars give the same notes. Reuses the bar's note list, so a warm
/// composer allocates nothing.
class MusicComposer {
public:
    explicit MusicComposer(MusicPiecePtr piece);

    /// Writes the next bar into `bar`.
    void NextBar(MusicBar& bar);
    /// From the next bar on, plays `section` (a name of the piece) over and over instead
    /// of the arrangement; "" goes back to the arrangement, at the start of the section
    /// after the one the cue broke into. An unknown name is ignored.
    void Cue(std::string_view section);
    /// The cued section's name, or "" while the arrangement plays.
    std::string_view Cued() const;

    const MusicPiece& Piece() const { return *piece_; }

    /// Frequency of a MIDI note, Hz.
    static float NoteHz(float midi);
    /// Semitones above the key of scale step `step` (1-based) counted from step `from`.
    static int StepSemitones(bool minor, int from, int step);

private:
    void AddPart(const Part& part, int chordRoot, int barInSection, int shift, MusicBar& bar) const;

    MusicPiecePtr piece_;
    std::size_t arrangementIndex_ = 0;
    int barInSection_ = 0;
    int pass_ = 0;
    const Section* cued_ = nullptr;
    int cuedBar_ = 0;
    bool leaveSection_ = false; ///< the cue broke into a section: resume at the next one
};

} // namespace Engine
