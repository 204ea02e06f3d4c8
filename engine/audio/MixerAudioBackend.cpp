#include "engine/audio/MixerAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace Engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const AudioDeviceSettings& settings, std::string& reason) {
    if (isOpen_) {
        reason = "the sound device is already open in this process";
        return nullptr;
    }
    // An explicit driver must win over SDL_AUDIODRIVER in the environment, which a plain
    // hint does not; the hint is dropped again once the subsystem has picked its driver.
    if (!settings.driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.driver.c_str(), SDL_HINT_OVERRIDE);
    const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!settings.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initResult != 0) {
        reason = fmt::format("SDL audio did not start: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.bufferSamples) != 0) {
        reason = fmt::format("the mixer could not open the device: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = std::max(1, settings.channels);
    Mix_AllocateChannels(channels);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    backend->channelVolume_.assign(static_cast<std::size_t>(channels), 0.0f);
    // The device may have opened at another rate or channel count than asked for; the
    // music is made for what it has.
    int frequency = settings.frequency, outputChannels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    backend->outputChannels_ = std::max(1, outputChannels);
    backend->floatOutput_ = format == AUDIO_F32SYS;
    backend->music_ = std::make_unique<MusicPlayer>(frequency);
    if (format == AUDIO_S16SYS || format == AUDIO_F32SYS)
        Mix_HookMusic(&MixerAudioBackend::RenderMusic, backend.get());
    else
        Log::Warning(fmt::format("The sound device opened in format {:#x}: no music in this run", format),
                     LogCategory::Engine);
    isOpen_ = true;
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, loaded] : chunks_) Mix_FreeChunk(loaded.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    isOpen_ = false;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    const std::vector<std::uint8_t> wav = clip->ToWav();
    // The mixer decodes and converts into buffers of its own: `wav` may go afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        // Remembered as null so that a clip that cannot load warns once, not per play.
        Log::Warning(fmt::format("Sound clip '{}' could not be loaded: {}", clip->Name(), Mix_GetError()),
                     LogCategory::Engine);
    }
    chunks_.emplace(clip.get(), Loaded{clip, chunk});
    return chunk;
}

void MixerAudioBackend::ApplyVolume(int channel) {
    const float gain = std::clamp(channelVolume_[static_cast<std::size_t>(channel)] * effectsGain_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Play(const AudioClipPtr& clip, float volume) {
    if (!clip || clip->Samples().empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return; // saturated: a short effect less is better than cutting one off
    // Set before starting, so the first buffer already plays at the right level.
    channelVolume_[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(channel);
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioBackend::EffectsGain(float gain) {
    effectsGain_ = std::clamp(gain, 0.0f, 1.0f);
    for (int channel = 0; channel < static_cast<int>(channelVolume_.size()); ++channel) ApplyVolume(channel);
}

void MixerAudioBackend::StopAll() { Mix_HaltChannel(-1); }

void MixerAudioBackend::PlayMusic(const MusicPiecePtr& piece, float gain) {
    music_->Gain(gain);
    music_->Play(piece);
}

void MixerAudioBackend::RenderMusic(void* self, unsigned char* stream, int bytes) {
    auto& backend = *static_cast<MixerAudioBackend*>(self);
    const int channels = backend.outputChannels_;
    const std::size_t sampleBytes = backend.floatOutput_ ? sizeof(float) : sizeof(Sint16);
    std::size_t frames = static_cast<std::size_t>(bytes) / (sampleBytes * static_cast<std::size_t>(channels));
    constexpr std::size_t kChunk = 512;
    float mono[kChunk];
    auto* asShort = reinterpret_cast<Sint16*>(stream);
    auto* asFloat = reinterpret_cast<float*>(stream);
    std::size_t at = 0;
    while (frames > 0) {
        const std::size_t n = std::min(kChunk, frames);
        backend.music_->Render(mono, n);
        for (std::size_t i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c, ++at) {
                // The mixer hands the hook a silent buffer and adds the channels after.
                if (backend.floatOutput_)
                    asFloat[at] = mono[i];
                else
                    asShort[at] = static_cast<Sint16>(std::lround(mono[i] * 32767.0f));
            }
        }
        frames -= n;
    }
}

void MixerAudioBackend::Hold(bool held) {
    music_->Hold(held);
    if (held) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace Engine
