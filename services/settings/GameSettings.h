#pragma once
// The player's settings, kept in the preferences store and applied at once: every reader
// asks at the moment of use, and Changed tells those that show or place something.
//
//   key                  values                                            default
//   "sound_volume"       0..1, every effect and the music (the audio system) 0.8
//   "music_volume"       0..1, the music under the sound volume (likewise)  0.5
//   "haptics_level"      0 off, 1 light, 2 strong                            2
//   "camera_shake"       0 off, 1 on (read by the shake when it triggers)    1
//   "stick_side"         0 under the finger anywhere, 1 left, 2 right        0
//   "holder_shape_mark"  0 off, 1 the bomb holder also marked by a shape     0
//   "language"           a shipped language's code (LanguageChoice.h)      "": the system's
//
// Stored values out of range are clamped on reading. A store that refuses a write is
// logged as a warning and the value still applies for the rest of the run.
#include "engine/core/WorldEvent.h"

#include <string_view>

namespace Tumbledome::Services {

enum class HapticsLevel { Off = 0, Light = 1, Strong = 2 };
enum class StickSide { Anywhere = 0, Left = 1, Right = 2 };

class GameSettings {
public:
    static constexpr std::string_view kHapticsLevelKey = "haptics_level";
    static constexpr std::string_view kCameraShakeKey = "camera_shake";
    static constexpr std::string_view kStickSideKey = "stick_side";
    static constexpr std::string_view kHolderShapeMarkKey = "holder_shape_mark";

    static HapticsLevel Haptics();
    static void Haptics(HapticsLevel level);
    static bool CameraShake();
    static void CameraShake(bool on);
    static StickSide Stick();
    static void Stick(StickSide side);
    static bool HolderShapeMark();
    static void HolderShapeMark(bool on);
    /// The master volume 0..1 (the audio system's, stored under "sound_volume").
    static float SoundVolume();
    static void SoundVolume(float volume);

    /// Raised after any setting changed (also when a refused write kept it for the run).
    static inline Engine::WorldEvent<> Changed;

private:
    static int Read(std::string_view key, int defaultValue, int min, int max);
    static void Write(std::string_view key, int value);
};

} // namespace Tumbledome::Services
