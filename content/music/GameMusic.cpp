/*
 * Writes out the game's two pieces of music as data: instruments, sections made of parts, and the
 * order the sections go in. Small makers build instruments, MakePlayPiece and MakeMenuPiece fill
 * in a piece, and PlayPiece and MenuPiece each build theirs once and hand out the same shared
 * object. Names tie it together: a part names its instrument and the arrangement names its
 * sections, so a rename has to be made on both sides.
 */
#include "content/music/GameMusic.h"

namespace Content::Music {

namespace {

using Engine::Instrument;
using Engine::PartMode;
using Engine::Waveform;

// --- instruments -----------------------------------------------------------------------

Instrument Bass(float level) {
    // Designated initialisers must keep the order in which Instrument declares its members; a
    // member left out, such as vibrato here, takes its default.
    return {.wave = Waveform::Triangle,
            .level = level,
            .attack = 0.004f,
            .decay = 2.5f,
            .release = 0.04f,
            .brightness = 0.8f};
}
Instrument Pluck() {
    return {.wave = Waveform::Square,
            .level = 0.045f,
            .attack = 0.002f,
            .decay = 9.0f,
            .release = 0.03f,
            .brightness = 0.45f};
}
Instrument Lead() {
    return {.wave = Waveform::Square,
            .level = 0.06f,
            .attack = 0.012f,
            .decay = 1.2f,
            .release = 0.08f,
            .brightness = 0.4f,
            .vibrato = 0.18f};
}
// Shared by both pieces, as Pad and Hat are, so a change to the fixed values here reaches the
// round and the menu.
Instrument Bell(float level, float decay) {
    return {.wave = Waveform::Sine, .level = level, .attack = 0.004f, .decay = decay, .release = 0.25f};
}
Instrument Pad(float level, float attack) {
    return {.wave = Waveform::Triangle, .level = level, .attack = attack, .release = 0.6f, .brightness = 0.3f};
}
Instrument Kick() {
    return {.wave = Waveform::Sine,
            .level = 0.42f,
            .attack = 0.001f,
            .decay = 12.0f,
            .release = 0.03f,
            .fixedHz = 52.0f,
            .dropOctaves = 2.0f,
            .dropRate = 38.0f};
}
Instrument Snare() {
    return {.wave = Waveform::Triangle,
            .level = 0.16f,
            .attack = 0.001f,
            .decay = 20.0f,
            .release = 0.03f,
            .noise = 0.75f,
            .brightness = 0.55f,
            .fixedHz = 190.0f};
}
// The hat, open hat and shaker are this one noise with different numbers: level 0.05 and decay 45,
// 0.035 and 10, 0.02 and 30.
Instrument Hat(float level, float decay) {
    return {.wave = Waveform::Noise, .level = level, .attack = 0.001f, .decay = decay, .release = 0.01f};
}

// --- the round's piece -------------------------------------------------------------------
// F major at 126 beats a minute (a bar is 1.9 s). After a short intro the arrangement of
// 36 bars goes round in F, then G, then D: three and a half minutes before a bar comes
// back as it was.

Engine::MusicPiece MakePlayPiece() {
    Engine::MusicPiece p;
    p.name = "play";
    // Four beats of 60 / 126 s make a bar of 1.905 s; with 16 characters to a pattern, each stands
    // for about 0.119 s.
    p.bpm = 126.0f;
    p.keyMidi = 65; // F
    p.instruments = {{"bass", Bass(0.3f)},        {"pluck", Pluck()},         {"lead", Lead()},
                     {"bell", Bell(0.09f, 4.0f)}, {"pad", Pad(0.05f, 0.12f)}, {"kick", Kick()},
                     {"snare", Snare()},          {"hat", Hat(0.05f, 45.0f)}, {"openhat", Hat(0.035f, 10.0f)}};
    // The parts named here each serve more than one section, so an edit changes all of those. A
    // single pattern fits sections of different lengths: this one is in the two-bar intro and the
    // four-bar A.
    const Engine::Part padWhole{"pad", PartMode::Triad, -1, {"x---------------"}};
    const Engine::Part bassMain{"bass", PartMode::Chord, -2, {"1---1-..5---1-5-"}};
    const Engine::Part bassDrive{"bass", PartMode::Chord, -2, {"1.1.8.1.1.1.8.1."}};
    const Engine::Part kickFour{"kick", PartMode::Drum, 0, {"x...x...x...x..."}};
    // One pattern for each bar, the fourth with a fill, so this part goes with four-bar sections:
    // A2, B2 and C.
    const Engine::Part snareBackbeat{
        "snare", PartMode::Drum, 0, {"....x.......x...", "....x.......x...", "....x.......x...", "....x.......xoxo"}};
    const Engine::Part hatOffbeat{"hat", PartMode::Drum, 0, {"..x...x...x...x."}};
    const Engine::Part arpEighths{"pluck", PartMode::Chord, 0, {"1.3.5.3.1.3.5.3."}};

    // A section gives its name, its bars, one chord for each bar and its parts. Keep the chord
    // count equal to the bar count: A has 4 bars and {1, 5, 6, 4}. Chord and Triad parts repeat
    // one pattern while the chords change; Key melodies are written out bar by bar.
    p.sections = {
        {"intro",
         2,
         {1, 5},
         {padWhole,
          {"bass", PartMode::Chord, -2, {"1-----------5---"}},
          {"hat", PartMode::Drum, 0, {"..o...o...o...o."}}}},
        {"A",
         4,
         {1, 5, 6, 4},
         {padWhole,
          bassMain,
          kickFour,
          hatOffbeat,
          arpEighths,
          {"lead",
           PartMode::Key,
           0,
           {"1-3-5-3-8---5---", "7-5-7-9-7---5---", "6-8-A-8-6---3---", "4-6-8-6-4-3-2---"}}}},
        {"A2",
         4,
         {1, 5, 6, 4},
         {padWhole,
          bassMain,
          kickFour,
          snareBackbeat,
          hatOffbeat,
          arpEighths,
          {"lead", PartMode::Key, 0, {"8-.8-.5-6-5-3---", "2-.2-.5-7-9-7---", "8-.8-.6-8-A-8---", "6-8-6-4-3-2-1---"}},
          {"bell",
           PartMode::Key,
           1,
           {"........3-------", "........2-------", "........1-------", "........4---3---"}}}},
        {"B",
         4,
         {4, 5, 3, 6},
         {padWhole,
          {"bass", PartMode::Chord, -2, {"1-------5-----8-"}},
          {"kick", PartMode::Drum, 0, {"x.........x....."}},
          {"snare", PartMode::Drum, 0, {"........x......."}},
          {"openhat", PartMode::Drum, 0, {"..x...x...x...x."}},
          {"pluck", PartMode::Chord, 0, {"..5...5...5...5."}},
          {"lead",
           PartMode::Key,
           0,
           {"4---6---8---6-4-", "5---7---9-------", "3---5---7---5-3-", "6-------8-----.."}}}},
        {"B2",
         4,
         {4, 5, 1, 1},
         {padWhole,
          bassMain,
          kickFour,
          snareBackbeat,
          {"openhat", PartMode::Drum, 0, {"..x...x...x...x."}},
          {"pluck", PartMode::Chord, 0, {"1.5.8.5.1.5.8.5."}},
          {"lead",
           PartMode::Key,
           0,
           {"8---A---C---A-8-", "9---7---9-------", "8---A---C---A---", "8-------........"}}}},
        {"break",
         4,
         {6, 4, 1, 5},
         {{"pad", PartMode::Triad, -1, {"x-------x-------"}},
          {"bass", PartMode::Chord, -2, {"1---------------"}},
          {"hat", PartMode::Drum, 0, {"o.o.o.o.o.o.o.o."}},
          {"bell",
           PartMode::Key,
           0,
           {"3-------6-------", "4-------8-------", "5-------3-------", "2-------7-------"}}}},
        {"C",
         4,
         {1, 4, 6, 5},
         {padWhole,
          bassDrive,
          {"kick", PartMode::Drum, 0, {"x...x...x...x.x."}},
          snareBackbeat,
          {"hat", PartMode::Drum, 0, {"x.x.x.x.x.x.x.x."}},
          {"pluck", PartMode::Chord, 0, {"1358535813585358"}},
          {"lead",
           PartMode::Key,
           0,
           {"5.5.8.5.3.5.1...", "6.6.8.6.4.6.8...", "8.8.A.8.6.8.3...", "7.7.9.7.5---2---"}}}},
        // The last seconds of a round: the same key, twice as busy, climbing.
        {std::string(kFinale),
         2,
         {6, 5},
         {bassDrive,
          {"kick", PartMode::Drum, 0, {"x...x...x...x...", "x...x...x...xxxx"}},
          {"snare", PartMode::Drum, 0, {"....x.......x...", "....x...x.x.xxxx"}},
          {"hat", PartMode::Drum, 0, {"xoxoxoxoxoxoxoxo"}},
          {"pluck", PartMode::Chord, 0, {"1358A8531358A853"}},
          {"lead", PartMode::Key, 1, {"3-3-3-5-6-6-6-8-", "7-7-7-9-B---C---"}}}},
    };
    // Section names, which may repeat. From A on there are nine sections of 4 bars, 36 bars or
    // about 68.6 s. The kFinale section is not listed, so the ordinary round does not reach it.
    p.arrangement = {"intro", "A", "A2", "B", "A2", "break", "C", "B2", "A", "C"};
    // Index 1 is A, so the intro at index 0 is left out of later passes.
    p.loopFrom = 1;
    // Semitones added to the key on successive passes: 65 becomes 65, 67 and 62, which are F, G
    // and D.
    p.passShifts = {0, 2, -3};
    return p;
}

// --- the menu's piece ---------------------------------------------------------------------
// D major at 80 beats a minute (a bar is 3 s): a soft pad, a bell and a round bass, no
// drums but a shaker. Its 32 bars go round in D, G and C.

Engine::MusicPiece MakeMenuPiece() {
    Engine::MusicPiece p;
    p.name = "menu";
    p.bpm = 80.0f;
    p.keyMidi = 62; // D
    // Instrument names belong to their piece: this bass is a sine, where the round's is a
    // triangle.
    p.instruments = {
        {"pad", Pad(0.06f, 0.6f)},
        {"bell", Bell(0.12f, 2.0f)},
        {"bass", {.wave = Waveform::Sine, .level = 0.2f, .attack = 0.02f, .decay = 0.8f, .release = 0.25f}},
        {"keys",
         {.wave = Waveform::Triangle,
          .level = 0.05f,
          .attack = 0.004f,
          .decay = 3.0f,
          .release = 0.2f,
          .brightness = 0.5f}},
        {"shaker", Hat(0.02f, 30.0f)}};
    const Engine::Part pad{"pad", PartMode::Triad, -1, {"x---------------"}};
    const Engine::Part bass{"bass", PartMode::Chord, -2, {"1-------5-------"}};
    const Engine::Part keys{"keys", PartMode::Chord, 0, {"1...5...8...5..."}};
    const Engine::Part shaker{"shaker", PartMode::Drum, 0, {"....o.......o..."}};
    // Shared by A and D, which differ in the number before it (0 and 1) and in D's added keys and
    // shaker.
    const std::vector<std::string> melodyA = {"3-----5-----2---", "2-----7-----5---", "1-----3-----6---",
                                              "4-----6-----5---"};
    p.sections = {
        {"A", 4, {1, 5, 6, 4}, {pad, bass, {"bell", PartMode::Key, 0, melodyA}}},
        {"B",
         4,
         {4, 1, 5, 6},
         {pad,
          bass,
          keys,
          {"bell",
           PartMode::Key,
           0,
           {"8-------6---4---", "5-------3---1---", "2-------5---7---", "6---------------"}}}},
        {"C",
         4,
         {2, 5, 1, 6},
         {pad,
          bass,
          shaker,
          {"bell",
           PartMode::Key,
           0,
           {"4---6---8---6---", "7---5---2---5---", "3---5---8-------", "1---3---6-------"}}}},
        {"D", 4, {1, 5, 6, 4}, {pad, bass, keys, shaker, {"bell", PartMode::Key, 1, melodyA}}},
    };
    // Eight sections of 4 bars at 3 s a bar take 96 s. There is no intro to skip, so loopFrom is
    // left at its default.
    p.arrangement = {"A", "B", "A", "C", "D", "B", "C", "D"};
    // From 62 these give 62, 67 and 60: D, G and C.
    p.passShifts = {0, 5, -2};
    return p;
}

} // namespace

const Engine::MusicPiecePtr& MenuPiece() {
    // Built once, on the first call, even if several threads arrive together; later calls return
    // the same pointer. The piece is const because its holders all share it.
    static const Engine::MusicPiecePtr piece = std::make_shared<const Engine::MusicPiece>(MakeMenuPiece());
    return piece;
}

const Engine::MusicPiecePtr& PlayPiece() {
    static const Engine::MusicPiecePtr piece = std::make_shared<const Engine::MusicPiece>(MakePlayPiece());
    return piece;
}

} // namespace Content::Music
