#pragma once
// Music written as data: a piece is sections of bars over a chord progression, each part
// of a section a line of steps for one instrument. MusicComposer turns a piece into notes
// bar by bar and MusicSynth sounds them, so that music of any length is made as it plays
// from a score of a few hundred characters.
//
// A pattern is one bar of 16 steps (sixteenth notes in 4/4), one character a step;
// spaces and '|' are for the eye and are skipped:
//   '.'         rest
//   '-'         holds the note before through this step
//   '1'..'9'    a scale step: 1 is the reference (the key's tonic, or for a part that
//               follows the chords the bar's chord root), 3 a third above, 8 the octave;
//   'A'..'C'    scale steps 10 to 12 (the octave's third to fifth)
//   'x', 'o'    a hit, loud or soft: a drum, or in a chord part the whole triad
#include "engine/audio/ClipSynth.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// How one instrument sounds. Notes rise over `attack`, fall by `decay` per second while
/// held and fade over `release` once let go.
struct Instrument {
    Waveform wave = Waveform::Triangle;
    float level = 0.2f;       ///< peak of one note, 0..1
    float attack = 0.005f;    ///< seconds
    float decay = 0.0f;       ///< exponential decay while held, 1/s (0: sustained)
    float release = 0.05f;    ///< seconds
    float noise = 0.0f;       ///< share of white noise, 0..1
    float brightness = 1.0f;  ///< 0..1: a one-pole low-pass from dull (0) to open (1)
    float fixedHz = 0.0f;     ///< drums: the pitch of every hit (0: the note's own)
    float dropOctaves = 0.0f; ///< drums: the pitch starts this many octaves up and falls
    float dropRate = 30.0f;   ///< ... at this rate, 1/s
    float vibrato = 0.0f;     ///< depth in semitones, at 5.5 Hz after the first 0.15 s
};

/// Where a part's scale steps are counted from.
enum class PartMode {
    Key,   ///< from the key's tonic (melodies)
    Chord, ///< from the bar's chord root (bass lines, arpeggios)
    Triad, ///< 'x' and 'o' strike the bar's whole chord (pads, stabs)
    Drum,  ///< 'x' and 'o' strike the instrument's fixed pitch
};

/// One line of a section: an instrument and its bars.
struct Part {
    std::string instrument; ///< a name in the piece's instruments
    PartMode mode = PartMode::Key;
    int octave = 0;                ///< octaves above the piece's key
    std::vector<std::string> bars; ///< one pattern per bar, repeated over the section
};

/// A run of bars over a progression: the chords (scale steps of their roots, one per bar,
/// repeated when the section is longer) and the parts that play over them.
struct Section {
    std::string name;
    int bars = 4;
    std::vector<int> chords; ///< 1 the tonic's chord, 6 the relative minor, ...
    std::vector<Part> parts;
};

struct NamedInstrument {
    std::string name;
    Instrument sound;
};

/// A whole piece. The arrangement is played in order and then again from `loopFrom`;
/// each time round it is shifted by the next of `passShifts` (semitones), so the same
/// bars come back in another key before they come back as they were. Sections that no
/// arrangement names are played only on cue (MusicComposer::Cue).
struct MusicPiece {
    std::string name;
    float bpm = 120.0f;
    int keyMidi = 60;   ///< the tonic as a MIDI note (60 is middle C)
    bool minor = false; ///< natural minor instead of major
    std::vector<NamedInstrument> instruments;
    std::vector<Section> sections;
    std::vector<std::string> arrangement;
    std::size_t loopFrom = 0;
    std::vector<int> passShifts{0};

    /// Seconds of one bar.
    double BarSeconds() const { return 4.0 * 60.0 / static_cast<double>(bpm); }
    const Section* FindSection(std::string_view sectionName) const;
    /// Index of the instrument, or -1.
    int FindInstrument(std::string_view instrumentName) const;
    /// Every problem of the score (unknown names, patterns not 16 steps long, a hold with
    /// nothing to hold...), one line each; empty when it plays as written.
    std::vector<std::string> Problems() const;
};

using MusicPiecePtr = std::shared_ptr<const MusicPiece>;

} // namespace Engine
