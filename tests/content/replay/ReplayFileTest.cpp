// A replay file is outside input: every way it can be cut, damaged or made up is refused
// with a reason, before anything is allocated for it; a good one reads back as written.
#include "content/replay/ReplayFile.h"

#include "content/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using Content::Replay;

// The tests that forge bytes count their offsets from this replay's four inputs and 600 frames, so
// changing either means working those offsets out again. `window` is left unset, which makes it a
// headless run.
Replay Sample() {
    Replay r;
    r.version = "1.2.3";
    r.seed = 0xfeedface12345678ull;
    r.save = Content::ReplaySave{7, 2, true, 345, 1};
    r.matchNumber = 2;
    r.won = true;
    r.recordedAt = 1'800'000'000;
    r.digests = {{"tuning", 11}, {"arena", 22}, {"opponent tree", 33}};
    r.frames = 600;
    // Each input is a frame, a stick position and a number of random draws. The third holds -0.0f
    // so that a lost sign bit can be noticed. The last sits on two limits: frame 600 of a run of
    // 600, and a stick of length 1, as 0.36 + 0.64 = 1.
    r.inputs = {{1, {0.0f, 0.0f}, 3}, {2, {0.5f, -0.25f}, 0}, {400, {-0.0f, 1.0f}, 7}, {600, {0.6f, 0.8f}, 0}};
    return r;
}

using Tumbledome::Events::PlayerChoice;

// A run in a window: every frame, and the choices that moved it on.
Replay WindowSample() {
    Replay r = Sample();
    r.window = true;
    r.choices = {{40, PlayerChoice::Play}, {300, PlayerChoice::Leave}, {420, PlayerChoice::Continue}};
    // A window's replay needs exactly one entry per frame. The two pause flags differ only at i =
    // 200, where the first is already false and the second still true, so a decoder that mixed
    // them up would be noticed. Headings run from -75 to 74.75.
    for (std::uint32_t i = 0; i < r.frames; ++i)
        r.frameList.push_back({1.0f / 58.0f + static_cast<float>(i % 7) * 1e-4f, i > 100 && i<200, i> 100 && i < 201,
                               static_cast<float>(i) * 0.25f - 75.0f});
    return r;
}

// The same, naming the stage the match was played at (formats 3 and 4).
Replay Staged(Replay r, int stage) {
    r.matchStage = stage;
    return r;
}

const std::vector<Replay>& Samples() {
    // Headless and window runs, each without and with a stage, so the round trip covers all four
    // combinations.
    static const std::vector<Replay> samples = {Sample(), WindowSample(), Staged(Sample(), 2),
                                                Staged(WindowSample(), 3)};
    return samples;
}

// `bytes` with its checksum made right again, as a forger would.
std::string Resealed(std::string bytes) {
    // The checksum covers everything except its own last four bytes, which hold it low byte first:
    // 0x11223344 is stored as 44 33 22 11. `bytes` must be at least four long, or the subtraction
    // wraps round.
    const std::uint32_t crc = Content::Crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
    return bytes;
}

std::string Refusal(const std::string& bytes) {
    std::string problem;
    const auto decoded = Content::Decode(bytes, problem);
    // EXPECT rather than ASSERT, because GoogleTest's fatal checks need a function returning void,
    // and this one hands the reason on so that callers can look for a phrase in it.
    EXPECT_FALSE(decoded.has_value());
    EXPECT_FALSE(problem.empty());
    return problem;
}

TEST(ReplayFile, AReplayReadsBackExactlyAsWritten) {
    for (const Replay& sample : Samples()) {
        const std::string bytes = Content::Encode(sample);
        std::string problem;
        const auto decoded = Content::Decode(bytes, problem);
        ASSERT_TRUE(decoded.has_value()) << problem;
        EXPECT_EQ(*decoded, sample);
        // -0.0f == 0.0f is true in C++, so comparing values alone could not tell that the sign was
        // lost.
        EXPECT_TRUE(std::signbit(decoded->inputs[2].axis.x)); // bits, not values, are kept
        // Encoding again must give the same bytes, which also catches a difference that the
        // comparison of the two replays might pass over.
        EXPECT_EQ(Content::Encode(*decoded), bytes);
    }
}

TEST(ReplayFile, EveryCutAndEveryFlippedByteIsRefused) {
    // The window's sample has thousands of bytes: every cut, and a flip of every byte once.
    const std::string windowBytes = Content::Encode(WindowSample());
    // Starts with the empty file and stops one byte short of the whole, which would be accepted.
    for (std::size_t length = 0; length < windowBytes.size(); ++length) Refusal(windowBytes.substr(0, length));
    for (std::size_t at = 0; at < windowBytes.size(); ++at) {
        std::string damaged = windowBytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        Refusal(damaged);
    }
    const std::string bytes = Content::Encode(Sample());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Refusal(bytes.substr(0, length));
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // The lowest bit, the highest bit, and all eight at once.
        for (unsigned char flip : {0x01, 0x80, 0xff}) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            SCOPED_TRACE(at);
            Refusal(damaged);
        }
    }
    EXPECT_NE(Refusal(bytes + "x").find("after its end"), std::string::npos);
}

TEST(ReplayFile, OversizedAndMadeUpFilesAreRefusedEvenWithAGoodChecksum) {
    // These bytes are no replay at all, yet the reason must be the size: the length is judged
    // before the contents.
    EXPECT_NE(Refusal(std::string(Content::kMaxReplayBytes + 1, 'x')).find("larger"), std::string::npos);

    const std::string good = Content::Encode(Sample());
    // Offsets from the end: CRC (4), then the last input's draws, y, x, frame step.
    const auto at = [&](std::size_t fromEnd) { return good.size() - 4 - fromEnd; };
    // The count stands just before four inputs of 16 bytes each, so it begins 4 * 16 + 4 = 68
    // bytes before the checksum. This works because Sample() names no stage, which would add a
    // byte after the inputs.
    const std::size_t countAt = at(16 * 4 + 4);
    struct Forgery {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        const char* says;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint32_t nanBits = 0;
    std::memcpy(&nanBits, &nan, 4);
    // Each row overwrites one four-byte field. The true count is 4, so 5 promises 16 bytes that
    // are not there. The last two rows change the last input's frame: 0 comes before the third
    // input's 400, and 0x7ffffff0 lies past frame 600.
    const std::vector<Forgery> forgeries = {
        {"a count of four billion inputs", countAt, 0xffffffffu, "input count"},
        {"a count of one more input", countAt, 5, "input count"},
        {"draws that would take minutes to skip", at(4), 0x7fffffffu, "random draws"},
        {"a NaN joystick", at(8), nanBits, "joystick"},
        {"a joystick pushed past its rim", at(12), 0x40000000u, "joystick"}, // x = 2
        {"an input before the one before it", at(16), 0, "out of order"},
        {"an input past the end of the run", at(16), 0x7ffffff0u, "beyond"},
    };
    for (const Forgery& f : forgeries) {
        std::string forged = good;
        for (int i = 0; i < 4; ++i)
            forged[f.offset + static_cast<std::size_t>(i)] = static_cast<char>(f.value >> (8 * i));
        // With the checksum right again, the refusal has to come from the check on the field
        // itself, and the phrase looked for next shows which check it was.
        const std::string problem = Refusal(Resealed(forged));
        EXPECT_NE(problem.find(f.says), std::string::npos) << f.what << ": " << problem;
    }
    // The match's stage, after everything else, past the final.
    std::string staged = Content::Encode(Staged(Sample(), 3));
    // The byte just before the four of the checksum. Stage 3 reads back in the round-trip test, so
    // 4 is one step too far.
    staged[staged.size() - 5] = 4;
    EXPECT_NE(Refusal(Resealed(staged)).find("stage"), std::string::npos);
    // Whatever a recording cannot hold is not written either.
    Replay bad = Sample();
    bad.save.stage = 9;
    EXPECT_THROW(Content::Encode(bad), std::invalid_argument);
}

TEST(ReplayFile, AWindowsFramesAndChoicesThatNoRecordingMakesAreRefused) {
    const std::string good = Content::Encode(WindowSample());
    // From the end: CRC (4), the frames (9 each: seconds, flags, heading), their count, the
    // choices (5 each: frame, kind) and their count.
    const std::size_t framesAt = good.size() - 4 - 9 * 600;
    const std::size_t frameCountAt = framesAt - 4;
    const std::size_t choicesAt = frameCountAt - 5 * 3;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint32_t nanBits = 0;
    std::memcpy(&nanBits, &nan, 4);
    struct Forgery {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        // How many low bytes of `value` are written: 1 for a choice's kind or a frame's flags, so
        // that the field after it stays intact.
        int bytes;
        const char* says;
    };
    // Choices start at frames 40, 300 and 420. Offset 5 is the second one's frame, and 10 comes
    // before 40; offset 10 is the third one's, and 9000 is past the run's 600. Both get the same
    // reason. In the frames, offset 9 is the second frame's seconds, and 0x40000000 is 2.0f.
    const std::vector<Forgery> forgeries = {
        {"a frame count of four billion", frameCountAt, 0xffffffffu, 4, "frame count"},
        {"one frame fewer than the run", frameCountAt, 599, 4, "frame count"},
        {"four billion choices", choicesAt - 4, 0xffffffffu, 4, "choice count"},
        {"a choice the game does not make", choicesAt + 4, 7, 1, "none the game makes"},
        {"a choice before the one before it", choicesAt + 5, 10, 4, "out of order"},
        {"a choice past the run", choicesAt + 10, 9000, 4, "out of order"},
        {"a frame of NaN seconds", framesAt, nanBits, 4, "length"},
        {"a frame of two seconds", framesAt + 9, 0x40000000u, 4, "length"},
        {"pause flags of another kind", framesAt + 4, 4, 1, "pause flags"},
        {"a NaN heading", framesAt + 5, nanBits, 4, "heading"},
    };
    for (const Forgery& f : forgeries) {
        std::string forged = good;
        for (int i = 0; i < f.bytes; ++i)
            forged[f.offset + static_cast<std::size_t>(i)] = static_cast<char>(f.value >> (8 * i));
        const std::string problem = Refusal(Resealed(forged));
        EXPECT_NE(problem.find(f.says), std::string::npos) << f.what << ": " << problem;
    }
    // A headless run's replay holds none of a window's lists.
    Replay mixed = Sample();
    mixed.choices = WindowSample().choices;
    EXPECT_THROW(Content::Encode(mixed), std::invalid_argument);
}

TEST(ReplayShelf, TheLastTwentyMatchesAreKeptOldestRemovedFirstAndNothingElseIsTouched) {
    const auto dir = std::filesystem::temp_directory_path() / ("td-shelf-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(Content::ReplaysFolder(dir));
    std::ofstream(Content::ReplaysFolder(dir) / "notes.txt") << "mine";
    for (int i = 1; i <= 23; ++i) ASSERT_EQ(Content::KeepReplay(dir, "replay " + std::to_string(i)), "");
    const auto kept = Content::KeptReplays(dir);
    // ASSERT, because front() and back() on an empty list are undefined.
    ASSERT_EQ(kept.size(), Content::kKeptReplays);
    // Of 23 replays the first three are gone, leaving 4 to 23. Numbers go on counting and are not
    // reused for the freed places, so the order of names is the order of age.
    EXPECT_EQ(kept.front().filename(), "replay-000004.tdreplay");
    EXPECT_EQ(kept.back().filename(), "replay-000023.tdreplay");
    std::string problem;
    EXPECT_EQ(Content::ReadReplayFile(kept.back(), problem), "replay 23");
    EXPECT_TRUE(std::filesystem::exists(Content::ReplaysFolder(dir) / "notes.txt"));
    std::filesystem::remove_all(dir);
}

} // namespace
