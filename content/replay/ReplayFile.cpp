/*
 * Turns a Replay into the bytes of a replay file and back. Encode checks the replay, writes the
 * body into one Writer, then wraps it in a second one with magic, format, length and checksum.
 * Decode undoes this from the outside in: the envelope is verified before a Reader parses the
 * body. Both directions share Problem, so values refused by one are refused by the other. A change
 * to the order or width of a field has to be made in Encode, Decode and the size constants
 * together.
 */
#include "content/replay/ReplayFile.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Content {

namespace {

constexpr std::string_view kMagic = "TDREPLAY";
// Format 1: a run at fixed frames, its menus the autopilot's (headless). Format 2 adds
// what a window's run needs: every frame and every choice of the person's. Formats 3 and
// 4 are 1 and 2 with the stage the match was played at after everything else.
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kWindowFormat = 2;
constexpr std::uint32_t kStagedFormats = 2; ///< added to a format whose file names its match's stage
constexpr std::uint32_t kLastFormat = kWindowFormat + kStagedFormats;
// Bytes of one frame in the body: 4 for seconds, 1 for the pause flags, 4 for the steering
// heading. Decode compares counts with lengths by these sizes.
constexpr std::size_t kFrameBytes = 9;
// 4 bytes of frame number and 1 of kind.
constexpr std::size_t kChoiceBytes = 5;
// Four fields of 4 bytes: frame distance, x, y and draws.
constexpr std::size_t kInputBytes = 16;
constexpr std::size_t kMaxDigests = 16;
constexpr int kMaxStage = 3;
constexpr int kMaxHapticsLevel = 2;
constexpr int kMaxMatchNumber = 1'000'000;

class Writer {
public:
    void U8(std::uint8_t v) { _out.push_back(static_cast<char>(v)); }
    // Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Signed values travel as their two's complement bits, so -1 becomes four FF bytes and
    // Reader::I32 casts it back.
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
    void F32(float v) {
        // memcpy rather than std::bit_cast, which the web build's libc++ does not have yet.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Text(std::string_view text) {
        // The length is stored in one byte, so a longer text could not be read back whole.
        if (text.size() > 255) throw std::invalid_argument("a replay text is longer than 255 bytes");
        U8(static_cast<std::uint8_t>(text.size()));
        _out.append(text);
    }
    void Bytes(std::string_view bytes) { _out.append(bytes); }
    std::string& Out() { return _out; }

private:
    std::string _out;
};

// Reads from a span of known length; every read past the end is a refusal, never a read.
class Reader {
public:
    explicit Reader(std::string_view in) : _in(in) {}
    // Failure sticks: once a read has come up short, later reads return zero or empty text. A
    // caller can therefore read a run of fields and ask once at the end, but must ask before
    // trusting a zero.
    bool Failed() const { return _failed; }
    std::size_t Left() const { return _in.size() - _at; }
    std::uint8_t U8() {
        if (!Need(1)) return 0;
        return static_cast<std::uint8_t>(_in[_at++]);
    }
    std::uint32_t U32() {
        if (!Need(4)) return 0;
        std::uint32_t v = 0;
        // The cast to an unsigned byte comes first because char may be signed, and a byte such as
        // 0x80 would otherwise spread its sign over the higher bits.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<std::uint8_t>(_in[_at++])} << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        if (!Need(8)) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(_in[_at++])} << (8 * i);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    float F32() {
        const std::uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string Text() {
        const std::size_t length = U8();
        // When the length byte itself was missing, length is 0, but Need still returns false
        // because the failure is remembered.
        if (!Need(length)) return {};
        std::string text(_in.substr(_at, length));
        _at += length;
        return text;
    }

private:
    // Compares n with what is left rather than adding it to _at, so a large n cannot wrap around.
    // _at moves on after a successful check and so stays within the input.
    bool Need(std::size_t n) {
        if (_failed || Left() < n) {
            _failed = true;
            return false;
        }
        return true;
    }
    std::string_view _in;
    std::size_t _at = 0;
    bool _failed = false;
};

// Why a window's part of `r` is not one a recording makes; empty when it is.
std::string WindowProblem(const Replay& r) {
    if (r.frameList.size() != r.frames) return "its frame list does not match its frames";
    std::uint32_t previous = 0;
    for (const ReplayChoice& choice : r.choices) {
        // Several choices may share a frame, so equal numbers pass here, unlike inputs, which must
        // strictly increase. The earliest frame allowed is 2.
        if (choice.frame < previous || choice.frame < 2 || choice.frame > r.frames)
            return fmt::format("a choice at frame {} is out of order", choice.frame);
        if (static_cast<std::uint8_t>(choice.kind) > Tumbledome::Events::kLastPlayerChoice)
            return "a choice is none the game makes";
        previous = choice.frame;
    }
    for (const ReplayFrame& frame : r.frameList) {
        // NaN compares false with everything and would slip through the range tests, hence the
        // isfinite test in front.
        if (!std::isfinite(frame.seconds) || frame.seconds < 0.0f || frame.seconds > 1.0f)
            return "a frame's length is out of range";
        if (!std::isfinite(frame.steeringYaw) || std::abs(frame.steeringYaw) > 720.0f)
            return "a frame's steering heading is out of range";
    }
    return {};
}

// Why `replay` is not one a recording can make; empty when it is.
std::string Problem(const Replay& r) {
    if (r.save.world < 0 || r.save.stage < 0 || r.save.stage > kMaxStage || r.save.wallet < 0 ||
        r.save.hapticsLevel < 0 || r.save.hapticsLevel > kMaxHapticsLevel)
        return "the saved progress it starts from is out of range";
    if (r.matchStage < -1 || r.matchStage > kMaxStage) return "the match's stage is out of range";
    if (r.matchNumber < 1 || r.matchNumber > kMaxMatchNumber)
        return fmt::format("match number {} is out of range", r.matchNumber);
    if (r.digests.size() > kMaxDigests) return "it names too many files";
    if (!std::isfinite(r.frameSeconds) || r.frameSeconds < 1.0f / 1000.0f || r.frameSeconds > 1.0f)
        return "its frame length is out of range";
    if (r.frames > kMaxReplayFrames) return fmt::format("{} frames is longer than any match", r.frames);
    std::uint32_t previous = 0;
    for (const ReplayInput& input : r.inputs) {
        // With previous starting at 0, this refuses frame 0 as well as duplicates and steps
        // backwards.
        if (input.frame <= previous || input.frame > r.frames)
            return fmt::format("an input at frame {} is out of order", input.frame);
        previous = input.frame;
        // The length may pass 1 by a thousandth, which leaves room for rounding in a normalised
        // axis.
        if (!std::isfinite(input.axis.x) || !std::isfinite(input.axis.y) || glm::length(input.axis) > 1.001f)
            return fmt::format("the input at frame {} is not a joystick position", input.frame);
        if (input.draws > kMaxReplayDrawsPerFrame)
            return fmt::format("the input at frame {} stands for {} random draws", input.frame, input.draws);
    }
    // A headless run has no place in its format for choices or a frame list, so Encode would drop
    // them silently if they were let through.
    if (!r.window)
        return r.frameList.empty() && r.choices.empty() ? std::string{}
                                                        : "it lists a window's frames in a headless run";
    return WindowProblem(r);
}

} // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // Built once, on the first call. Entry i is what eight single-bit steps make of the byte i, so
    // the loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones and inverting at the end is part of the common CRC-32; the text
    // 123456789 gives 0xCBF43926.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char ch : bytes) {
        // The XOR comes before the multiplication, which is what sets FNV-1a apart from FNV-1. The
        // product wraps modulo 2^64 by design, and empty input returns the starting value.
        hash ^= static_cast<std::uint8_t>(ch);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Encode(const Replay& replay) {
    // Has to run before anything is written: the casts below, such as the digest count to one
    // byte, rely on ranges checked here.
    if (std::string problem = Problem(replay); !problem.empty()) throw std::invalid_argument(problem);
    Writer body;
    body.Text(replay.version);
    body.U64(replay.seed);
    body.I32(replay.save.world);
    body.I32(replay.save.stage);
    body.U8(replay.save.tutorialSeen ? 1 : 0);
    body.I32(replay.save.wallet);
    body.I32(replay.save.hapticsLevel);
    body.I32(replay.matchNumber);
    body.U8(replay.won ? 1 : 0);
    body.I64(replay.recordedAt);
    body.U8(static_cast<std::uint8_t>(replay.digests.size()));
    for (const ReplayDigest& d : replay.digests) {
        body.Text(d.name);
        body.U64(d.value);
    }
    body.F32(replay.frameSeconds);
    body.U32(replay.frames);
    body.U32(static_cast<std::uint32_t>(replay.inputs.size()));
    std::uint32_t previous = 0;
    for (const ReplayInput& input : replay.inputs) {
        // Stored as the distance from the previous input: frames 5, 9 and 12 are written as 5, 4
        // and 3. Problem has made sure the numbers rise, so the subtraction cannot wrap.
        body.U32(input.frame - previous);
        previous = input.frame;
        body.F32(input.axis.x);
        body.F32(input.axis.y);
        body.U32(input.draws);
    }
    if (replay.window) {
        body.U32(static_cast<std::uint32_t>(replay.choices.size()));
        for (const ReplayChoice& choice : replay.choices) {
            // Choices carry their frame number itself, not a distance as inputs do.
            body.U32(choice.frame);
            body.U8(static_cast<std::uint8_t>(choice.kind));
        }
        body.U32(static_cast<std::uint32_t>(replay.frameList.size()));
        for (const ReplayFrame& frame : replay.frameList) {
            body.F32(frame.seconds);
            // Bit 0 is the pause at the start, bit 1 the one at the routines; both together give
            // 3.
            body.U8(static_cast<std::uint8_t>((frame.pausedAtStart ? 1 : 0) | (frame.pausedAtRoutines ? 2 : 0)));
            body.F32(frame.steeringYaw);
        }
    }
    // A matchStage of -1 writes no stage byte and keeps format 1 or 2, so a replay decoded from
    // such a file encodes to that format again.
    const bool staged = replay.matchStage >= 0;
    if (staged) body.U8(static_cast<std::uint8_t>(replay.matchStage));
    Writer file;
    file.Bytes(kMagic);
    // A window's run with a stage gets 2 + 2 = 4, a headless one 1 + 2 = 3.
    file.U32((replay.window ? kWindowFormat : kFormat) + (staged ? kStagedFormats : 0));
    file.U32(static_cast<std::uint32_t>(body.Out().size()));
    file.Bytes(body.Out());
    // The checksum is worked out before U32 appends it, so it covers magic, format, length and
    // body but not itself.
    file.U32(Crc32(file.Out()));
    if (file.Out().size() > kMaxReplayBytes) throw std::invalid_argument("the replay is larger than a replay may be");
    // Out returns a reference to the Writer's member, so without the move the whole file would be
    // copied.
    return std::move(file.Out());
}

std::optional<Replay> Decode(std::string_view bytes, std::string& problem) {
    // Sets the reason and yields nullopt, so a refusal is a single return statement.
    const auto refuse = [&problem](std::string why) {
        problem = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() > kMaxReplayBytes)
        return refuse(fmt::format("{} bytes is larger than a replay may be ({} bytes)", bytes.size(), kMaxReplayBytes));
    // 8 bytes of magic plus 4 each for format and length make 16; with the 4 of the checksum, the
    // shortest input that gets further is 20 bytes.
    const std::size_t head = kMagic.size() + 8;
    if (bytes.size() < head + 4 || bytes.substr(0, kMagic.size()) != kMagic) return refuse("not a replay file");
    Reader header(bytes.substr(kMagic.size(), 8));
    const std::uint32_t stored = header.U32();
    const std::uint32_t length = header.U32();
    if (stored < kFormat || stored > kLastFormat)
        return refuse(fmt::format("replay format {} is not one this game reads (it reads {} to {})", stored, kFormat,
                                  kLastFormat));
    // Formats 3 and 4 are brought back to 1 and 2 here, so the parsing below tests format for the
    // window's part and staged for the last byte.
    const bool staged = stored > kWindowFormat;
    const std::uint32_t format = staged ? stored - kStagedFormats : stored;
    const std::size_t tail = staged ? 1 : 0; // the match's stage, after everything else
    // The length must account for the file exactly, which also ensures that the checksum's
    // position and the body lie within the bytes.
    if (bytes.size() != head + std::size_t{length} + 4)
        return refuse(bytes.size() < head + std::size_t{length} + 4 ? "the file is cut short"
                                                                    : "the file has bytes after its end");
    Reader crc(bytes.substr(head + length));
    if (crc.U32() != Crc32(bytes.substr(0, head + length)))
        return refuse("the file is damaged (its checksum does not match)");

    // Limited to the body, so a wrong count cannot make it read into the checksum.
    Reader in(bytes.substr(head, length));
    Replay r;
    r.version = in.Text();
    r.seed = in.U64();
    r.save.world = in.I32();
    r.save.stage = in.I32();
    const std::uint8_t tutorial = in.U8();
    r.save.tutorialSeen = tutorial == 1;
    r.save.wallet = in.I32();
    r.save.hapticsLevel = in.I32();
    r.matchNumber = in.I32();
    const std::uint8_t won = in.U8();
    r.won = won == 1;
    r.recordedAt = in.I64();
    const std::size_t digests = in.U8();
    // Just 0 and 1 are accepted, since another value would be a second way to write the same
    // replay.
    if (tutorial > 1 || won > 1) return refuse("a yes-or-no value holds something else");
    if (digests > kMaxDigests) return refuse("it names too many files");
    for (std::size_t i = 0; i < digests && !in.Failed(); ++i) {
        ReplayDigest d;
        d.name = in.Text();
        d.value = in.U64();
        r.digests.push_back(std::move(d));
    }
    r.frameSeconds = in.F32();
    r.frames = in.U32();
    const std::uint32_t count = in.U32();
    // Failed reads return zeros, so this has to come before count is used.
    if (in.Failed()) return refuse("the file is cut short");
    // The count must be what the remaining bytes hold before anything is made for it.
    const std::size_t inputBytes = std::size_t{count} * kInputBytes;
    // In a headless format the inputs end the body apart from the stage byte, so the match is
    // exact: 3 inputs in format 3 leave 48 + 1 bytes. In a window's format more follows, so the
    // inputs need only fit.
    if (format == kFormat ? in.Left() != inputBytes + tail : in.Left() < inputBytes)
        return refuse("its input count does not match its length");
    r.inputs.reserve(count);
    // Summed in 64 bits so that a huge distance cannot wrap round to a small, plausible frame
    // number before the limit is tested.
    std::uint64_t frame = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        ReplayInput input;
        frame += in.U32();
        if (frame > kMaxReplayFrames) return refuse("an input lies beyond the end of the run");
        input.frame = static_cast<std::uint32_t>(frame);
        input.axis.x = in.F32();
        input.axis.y = in.F32();
        input.draws = in.U32();
        r.inputs.push_back(input);
    }
    if (format == kWindowFormat) {
        r.window = true;
        const std::uint32_t choices = in.U32();
        // The extra 4 bytes are the frame count that must follow the choices.
        if (in.Failed() || in.Left() < std::size_t{choices} * kChoiceBytes + 4)
            return refuse("its choice count does not match its length");
        r.choices.reserve(choices);
        for (std::uint32_t i = 0; i < choices; ++i) {
            ReplayChoice choice;
            choice.frame = in.U32();
            const std::uint8_t kind = in.U8();
            if (kind > Tumbledome::Events::kLastPlayerChoice) return refuse("a choice is none the game makes");
            choice.kind = static_cast<Tumbledome::Events::PlayerChoice>(kind);
            r.choices.push_back(choice);
        }
        const std::uint32_t frames = in.U32();
        // The frame list is the last part but for the stage byte, so nothing may be left over.
        if (in.Failed() || in.Left() != std::size_t{frames} * kFrameBytes + tail)
            return refuse("its frame count does not match its length");
        r.frameList.reserve(frames);
        for (std::uint32_t i = 0; i < frames; ++i) {
            ReplayFrame shown;
            shown.seconds = in.F32();
            const std::uint8_t flags = in.U8();
            // Two bits are in use, so 3 is the largest value Encode writes.
            if (flags > 3) return refuse("a frame's pause flags hold something else");
            shown.pausedAtStart = (flags & 1) != 0;
            shown.pausedAtRoutines = (flags & 2) != 0;
            shown.steeringYaw = in.F32();
            r.frameList.push_back(shown);
        }
    }
    if (staged) {
        const std::uint8_t stage = in.U8();
        if (stage > kMaxStage) return refuse("the match's stage is out of range");
        r.matchStage = stage;
    }
    // The loops above check what parsing needs; order, ranges and agreement between fields are
    // left to this call.
    if (std::string why = Problem(r); !why.empty()) return refuse(std::move(why));
    // Clears a reason the caller's string may still hold from an earlier call.
    problem.clear();
    return r;
}

} // namespace Content
