/*
 * Expands a score into timed notes, one bar per NextBar call. Each call picks the cued section or
 * the arrangement's current one, finds the bar's chord, lets AddPart append notes for each part,
 * then orders them by start. The arrangement's position stands still while a cue plays, so it can
 * be taken up again afterwards. Cue only sets state that the next NextBar reads.
 */
#include "engine/audio/MusicComposer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kStepsPerBar = 16;
constexpr float kSoftHit = 0.55f;

// Letters carry on from the digits, so 'C' is step 12, which lets one character reach past the
// octave.
int ScaleStepOf(char c) { return c >= 'A' ? 10 + (c - 'A') : c - '0'; }

} // namespace

MusicComposer::MusicComposer(MusicPiecePtr piece) : piece_(std::move(piece)) {
    assert(piece_ && piece_->Problems().empty() && "a composer needs a piece that plays as written");
}

float MusicComposer::NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Both counts start at 1, hence the two subtractions; seven steps make an octave. In major, step 5
// from step 5 gives index 8, which is 12 + 2 = 14 semitones.
int MusicComposer::StepSemitones(bool minor, int from, int step) {
    const int index = (from - 1) + (step - 1);
    const int* scale = minor ? kMinor : kMajor;
    return 12 * (index / 7) + scale[index % 7];
}

void MusicComposer::Cue(std::string_view section) {
    if (section.empty()) {
        cued_ = nullptr;
        return;
    }
    const Section* found = piece_->FindSection(section);
    if (!found || found == cued_) return;
    // Changing from one cue to another keeps the first decision. At bar 0 the arrangement already
    // waits at an unplayed section, so there is nothing to skip later.
    if (!cued_) leaveSection_ = barInSection_ > 0;
    cued_ = found;
    cuedBar_ = 0;
}

std::string_view MusicComposer::Cued() const { return cued_ ? std::string_view(cued_->name) : std::string_view(); }

void MusicComposer::NextBar(MusicBar& bar) {
    const MusicPiece& piece = *piece_;
    const auto advanceSection = [&] {
        barInSection_ = 0;
        if (++arrangementIndex_ >= piece.arrangement.size()) {
            arrangementIndex_ = piece.loopFrom;
            ++pass_;
        }
    };
    const Section* section = nullptr;
    int barInSection = 0;
    int pass = pass_;
    if (cued_) {
        section = cued_;
        barInSection = cuedBar_;
        cuedBar_ = (cuedBar_ + 1) % section->bars;
    } else {
        if (std::exchange(leaveSection_, false)) advanceSection();
        section = piece.FindSection(piece.arrangement[arrangementIndex_]);
        barInSection = barInSection_;
        // Read again because leaving the broken section may have begun a new pass, and before the
        // next line, which may already move on to the following bar's pass.
        pass = pass_;
        if (++barInSection_ >= section->bars) advanceSection();
    }
    bar.section = section;
    bar.barInSection = barInSection;
    bar.pass = pass;
    bar.shift = piece.passShifts[static_cast<std::size_t>(pass) % piece.passShifts.size()];
    bar.notes.clear();
    const int chordRoot = section->chords[static_cast<std::size_t>(barInSection) % section->chords.size()];
    for (const Part& part : section->parts) AddPart(part, chordRoot, barInSection, bar.shift, bar);
    // By start, ties in score order. An insertion sort: stable without the buffer that
    // std::stable_sort would take on the device's thread, and the parts come nearly sorted.
    for (std::size_t i = 1; i < bar.notes.size(); ++i) {
        for (std::size_t j = i; j > 0 && bar.notes[j].start < bar.notes[j - 1].start; --j)
            std::swap(bar.notes[j], bar.notes[j - 1]);
    }
}

void MusicComposer::AddPart(const Part& part, int chordRoot, int barInSection, int shift, MusicBar& bar) const {
    const MusicPiece& piece = *piece_;
    const std::string& pattern = part.bars[static_cast<std::size_t>(barInSection) % part.bars.size()];
    const int instrument = piece.FindInstrument(part.instrument);
    const double stepSeconds = piece.BarSeconds() / kStepsPerBar;
    const int base = piece.keyMidi + shift + 12 * part.octave;
    const std::size_t firstOfPart = bar.notes.size();
    std::size_t heldFrom = bar.notes.size(); // the notes a '-' lengthens
    int step = 0;
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;
        const double at = step * stepSeconds;
        ++step;
        if (c == '.') {
            // After a rest the mark is at the list's end, so a '-' lengthens nothing.
            heldFrom = bar.notes.size();
            continue;
        }
        if (c == '-') {
            // With 2-second bars a step is 0.125 s, so "1--" holds for 0.375 s. A '-' that opens a
            // bar finds no notes: nothing is tied across bars.
            for (std::size_t i = std::max(heldFrom, firstOfPart); i < bar.notes.size(); ++i)
                bar.notes[i].length += stepSeconds;
            continue;
        }
        heldFrom = bar.notes.size();
        const float velocity = c == 'o' ? kSoftHit : 1.0f;
        auto add = [&](float hz) { bar.notes.push_back({at, stepSeconds, hz, velocity, instrument}); };
        switch (part.mode) {
        case PartMode::Key:
            add(NoteHz(static_cast<float>(base + StepSemitones(piece.minor, 1, ScaleStepOf(c)))));
            break;
        case PartMode::Chord:
            add(NoteHz(static_cast<float>(base + StepSemitones(piece.minor, chordRoot, ScaleStepOf(c)))));
            break;
        case PartMode::Triad:
            // The character gives timing and loudness here, not pitch. Chord root 5 in major gives
            // 7, 11 and 14 semitones above the base.
            for (int tone : {1, 3, 5})
                add(NoteHz(static_cast<float>(base + StepSemitones(piece.minor, chordRoot, tone))));
            break;
        case PartMode::Drum:
            add(0.0f); // the instrument's own pitch
            break;
        }
    }
}

} // namespace Engine
