#pragma once
// The sound device through SDL_mixer. The only code of the engine that talks to it.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MusicPlayer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

/// How the device is opened.
struct AudioDeviceSettings {
    std::string driver;       ///< SDL audio driver ("alsa", "pulseaudio", "dummy"...); empty: SDL's choice
    int frequency = 44100;    ///< output rate, Hz
    int bufferSamples = 1024; ///< device buffer; smaller is lower latency and more wake-ups
    int channels = 16;        ///< sounds that can play at once
};

/// Plays clips on the device. At most one is open per process (the mixer is global).
class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the device. Returns null, with `reason` filled, when it cannot; nothing is
    /// left initialised then.
    static std::unique_ptr<MixerAudioBackend> Open(const AudioDeviceSettings& settings, std::string& reason);
    /// Stops every sound, frees the loaded clips and closes the device.
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    /// Loads the clip on first use (a WAV made in memory) and starts it on a free
    /// channel; when every channel is busy the sound is dropped.
    void Play(const AudioClipPtr& clip, float volume) override;
    void EffectsGain(float gain) override;
    void StopAll() override;
    void Hold(bool held) override;
    bool Audible() const override { return true; }
    /// The music is composed as the device asks for it (the mixer's music hook), mixed
    /// under the effects' channels.
    void PlayMusic(const MusicPiecePtr& piece, float gain) override;
    void MusicGain(float gain) override { music_->Gain(gain); }
    void CueMusic(std::string_view section) override { music_->Cue(section); }

    /// Clips converted for the device so far.
    std::size_t LoadedClips() const { return chunks_.size(); }
    /// The driver SDL opened ("dummy", "pulseaudio"...).
    const std::string& Driver() const { return driver_; }

private:
    MixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void ApplyVolume(int channel);
    /// The mixer's music hook, on the device's thread.
    static void RenderMusic(void* backend, unsigned char* stream, int bytes);

    struct Loaded {
        AudioClipPtr clip; ///< keeps the key's clip alive, so its address is not reused
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Loaded> chunks_;
    std::string driver_;
    std::vector<float> channelVolume_; ///< each channel's source volume
    float effectsGain_ = 1.0f;
    std::unique_ptr<MusicPlayer> music_;
    int outputChannels_ = 2;
    bool floatOutput_ = false;
    static inline bool isOpen_ = false;
};

} // namespace Engine
