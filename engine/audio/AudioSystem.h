#pragma once
// The game's sound: the clips, the music, the volumes and the output they go to.
//
// Two volumes, both kept in the preferences store: the sound volume is the game's own
// (every effect and the music are scaled by it), and the music volume sets the music's
// level under it, so a player can quiet the music alone.
//
// Silent until asked: a new system plays into a SilentAudioBackend, which records what
// it would have played. Only the window run calls OpenDevice; headless runs and tests
// never touch the sound device, so their speed and results never depend on audio.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioSystem {
public:
    /// Preferences key of the sound volume (a float in 0..1): scales every effect and the
    /// music.
    static constexpr std::string_view kVolumeKey = "sound_volume";
    static constexpr float kDefaultVolume = 0.8f;
    /// Preferences key of the music's own volume (a float in 0..1), under the sound volume.
    static constexpr std::string_view kMusicVolumeKey = "music_volume";
    static constexpr float kDefaultMusicVolume = 0.5f;

    /// A silent system holding the default sound set (synthesised here, a few ms), with
    /// the master volume read from Preferences::Current().
    AudioSystem();
    /// Closes the device if open; uninstalls the system if it is the current one.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // --- output ----------------------------------------------------------------------
    /// Opens the sound device. When it cannot be opened the system stays silent, one
    /// warning says why, and false is returned; the game goes on either way. True at
    /// once when a device is already open.
    bool OpenDevice(const AudioDeviceSettings& settings = {});
    /// Stops every sound and closes the device; the system is silent again.
    void CloseDevice();
    /// True while sounds reach a device.
    bool Audible() const { return device_ != nullptr; }
    /// The records of what was played while silent (tests and headless reports).
    SilentAudioBackend& Silent() { return silent_; }
    const SilentAudioBackend& Silent() const { return silent_; }

    /// Plays `clip` at `volume` (0..1) times the master volume. Null clips are ignored.
    void Play(const AudioClipPtr& clip, float volume = 1.0f);
    void StopAll();
    /// Holds the sounds playing now (a pause) or lets them go on; see AudioBackend::Hold.
    void Hold(bool held);
    bool Held() const { return held_; }

    // --- music -----------------------------------------------------------------------
    /// Plays `piece` from its start at the music volume times the master volume, in place
    /// of the music that plays (null stops it). The music carries over when the device
    /// opens or closes.
    void PlayMusic(MusicPiecePtr piece);
    void StopMusic() { PlayMusic(nullptr); }
    /// Cues a section of the playing piece from its next bar, "" its arrangement again
    /// (MusicComposer::Cue).
    void CueMusic(std::string_view section);
    /// The piece playing now, or null.
    const MusicPiecePtr& Music() const { return music_; }
    /// 0..1, the music's own; applies at once to the music that plays.
    float MusicVolume() const { return musicVolume_; }
    /// Sets the music volume (clamped; NaN ignored) and stores it in
    /// Preferences::Current(); a refused write is logged and the volume still applies.
    void MusicVolume(float value);

    // --- clips -----------------------------------------------------------------------
    /// The clip of this name, or null.
    AudioClipPtr FindClip(std::string_view name) const;
    /// Adds a clip, replacing one of the same name.
    void AddClip(AudioClipPtr clip);
    std::vector<std::string> ClipNames() const;

    // --- master volume ---------------------------------------------------------------
    /// 0..1; applies at once to every sound, those playing included, and to the music.
    float MasterVolume() const { return masterVolume_; }
    /// Sets the master volume (clamped to 0..1; NaN is ignored) and stores it in
    /// Preferences::Current(). A store that refuses the write is logged as a warning:
    /// the volume still applies for this run.
    void MasterVolume(float value);
    /// Reads the master volume (default 0.8) and the music volume (default 0.5) from
    /// Preferences::Current() again; a stored value out of range is clamped.
    void ReloadVolume();

    // --- the installed system --------------------------------------------------------
    /// The system the application installed; when none is, a silent one made on first
    /// use that lives for the process.
    static AudioSystem& Current();
    /// Installs `system` (nullptr uninstalls) and returns the previous one. The caller
    /// keeps ownership and keeps it alive while installed.
    static AudioSystem* SetCurrent(AudioSystem* system);

private:
    AudioBackend& Output();
    /// Hands the volumes to the output.
    void ApplyVolumes();
    /// Keeps a volume in the preferences store; a refused write warns and the volume
    /// still applies for this run.
    static void StoreVolume(std::string_view key, std::string_view what, float volume);
    /// The volume stored under `key`, within 0..1, or `defaultValue` when absent or NaN.
    static float StoredVolume(std::string_view key, float defaultValue);

    SilentAudioBackend silent_;
    std::unique_ptr<MixerAudioBackend> device_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    float masterVolume_ = kDefaultVolume;
    float musicVolume_ = kDefaultMusicVolume;
    MusicPiecePtr music_;
    std::string musicCue_;
    bool held_ = false;
};

} // namespace Engine
