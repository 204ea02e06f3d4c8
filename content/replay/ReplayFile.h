#pragma once
// A replay: everything that makes a match besides the game itself. The game is
// deterministic, so a match is its seed, the save it started from, the files it ran with
// (by digest) and the player's input, frame by frame; played back against the same
// files it gives the same match, and the same report.
//
// The file is outside input (imported, shared, damaged on a disk): it is read only
// through Decode, which checks the size, the checksum, every count against the bytes
// that hold it and every value against what a recording can hold, before allocating.
//
// Layout, little-endian:
//   "TDREPLAY" u32 format  u32 body length  body  u32 CRC-32 of everything before it
//   body: text version, u64 seed, save (i32 world, i32 stage, u8 tutorial seen,
//         i32 wallet, i32 haptics level), i32 match number, u8 result, i64 recorded at,
//         u8 digest count, per digest (text name, u64 value), f32 frame seconds,
//         u32 frames, u32 input count, per input (u32 frames since the previous one,
//         f32 x, f32 y, u32 draws)
//   format 2 (a run in a window) goes on with: u32 choice count, per choice (u32 frame,
//         u8 kind), u32 frame count (= frames), per frame (f32 seconds, u8 paused
//         flags, f32 steering yaw)
//   formats 3 and 4 are 1 and 2 followed by: u8 the stage the match was played at
//   text: u8 length, bytes
#include "engine/core/Math.h"
#include "foundation/lifecycle/PlayerChoices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

/// The saved progress and settings a match started from (what of the save can change
/// the match or its report).
struct ReplaySave {
    int world = 0;
    int stage = 0;
    bool tutorialSeen = false;
    int wallet = 0;
    int hapticsLevel = 2;
    friend bool operator==(const ReplaySave&, const ReplaySave&) = default;
};

/// A file the match ran with, by name ("tuning", "arena", "opponent tree").
struct ReplayDigest {
    std::string name;
    std::uint64_t value = 0;
    friend bool operator==(const ReplayDigest&, const ReplayDigest&) = default;
};

/// The player's input of one frame where it changed (or where the player's pilot drew
/// random numbers): the joystick axis from that frame on.
struct ReplayInput {
    std::uint32_t frame = 0; ///< the world's frame count (1 is the first frame)
    Engine::Vec2 axis{0.0f};
    /// Raw random draws the headless autopilot made deciding this frame's input (0 for
    /// a person): a replay moves the generator on by as many, so that everybody else's
    /// draws stay where they were.
    std::uint32_t draws = 0;
    friend bool operator==(const ReplayInput&, const ReplayInput&) = default;
};

/// A choice that changes the course of a run in a window (see PlayerChoices), in the
/// frame it took effect in.
struct ReplayChoice {
    std::uint32_t frame = 0;
    Tumbledome::Events::PlayerChoice kind = Tumbledome::Events::PlayerChoice::Play;
    friend bool operator==(const ReplayChoice&, const ReplayChoice&) = default;
};

/// One frame of a run in a window: its measured length, whether the game stood still at
/// the two places a frame looks (its start, where the clock moves, and its routines),
/// and the heading the player's stick was turned by.
struct ReplayFrame {
    float seconds = 1.0f / 60.0f;
    bool pausedAtStart = false;
    bool pausedAtRoutines = false;
    /// The heading the player's stick was turned by (Player::LastSteeringYawInternal):
    /// it follows the camera, which follows the window's size.
    float steeringYaw = 0.0f;
    friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

struct Replay {
    std::string version; ///< the game's version that recorded it
    std::uint64_t seed = 0;
    ReplaySave save;
    int matchNumber = 1; ///< which match of its run (1 the first): the run is played up to its end
    bool won = false;
    /// The tournament stage the match was played at (0 first turn to 3 final; -1 in a file
    /// of an older format, which does not say).
    int matchStage = -1;
    std::int64_t recordedAt = 0; ///< seconds since 1970 (UTC)
    std::vector<ReplayDigest> digests;
    float frameSeconds = 1.0f / 60.0f; ///< the length of every frame of the run
    std::uint32_t frames = 0;          ///< frames from the start of the run to the menu after the match
    std::vector<ReplayInput> inputs;   ///< in frame order, every frame at most once
    /// A run in a window: a person's frames are not all of one length, and the menus are
    /// theirs. `frameList` then holds every frame (`frames` of them) and `choices` every
    /// choice that moved the run on, in frame order.
    bool window = false;
    std::vector<ReplayChoice> choices;
    std::vector<ReplayFrame> frameList;
    friend bool operator==(const Replay&, const Replay&) = default;
};

/// The largest replay file read or written: 16 bytes a changed frame, so hours of play.
inline constexpr std::size_t kMaxReplayBytes = 8u << 20;
/// The longest run a replay may stand for: ten hours at 60 frames a second.
inline constexpr std::uint32_t kMaxReplayFrames = 10u * 3600u * 60u;
/// The most inputs a replay holds: what fits in kMaxReplayBytes beside a header.
inline constexpr std::size_t kMaxReplayInputs = (kMaxReplayBytes - 4096) / 16;
/// More raw draws than the autopilot makes in any frame, by far.
inline constexpr std::uint32_t kMaxReplayDrawsPerFrame = 4096;

/// The file's bytes. Throws std::invalid_argument for a replay that Decode would refuse.
std::string Encode(const Replay& replay);

/// The replay in `bytes`, or the reason it is refused (`problem`): a wrong length, a
/// bad checksum, a value no recording holds.
std::optional<Replay> Decode(std::string_view bytes, std::string& problem);

/// CRC-32 (the common polynomial 0xEDB88320) of `bytes`.
std::uint32_t Crc32(std::string_view bytes);

/// 64-bit FNV-1a of `bytes`: the digest of a file a match ran with.
std::uint64_t Fnv1a64(std::string_view bytes);

} // namespace Content
