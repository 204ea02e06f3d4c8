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
    // Channel 0 is the music's; the effects are a group of their own on the rest.
    const int channels = std::max(2, settings.channels + 1);
    Mix_AllocateChannels(channels);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, channels - 1, kEffectsGroup);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    isOpen_ = true;
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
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

void MixerAudioBackend::Play(const AudioClipPtr& clip, float gain) {
    if (!clip || clip->Samples().empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = Mix_GroupAvailable(kEffectsGroup);
    if (channel < 0) return; // saturated: a short effect less is better than cutting one off
    // Set before starting, so the first buffer already plays at the right level.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioBackend::StopAll() { Mix_HaltGroup(kEffectsGroup); }

void MixerAudioBackend::PlayLoop(const AudioClipPtr& clip, float gain) {
    Mix_HaltChannel(kLoopChannel);
    if (!clip || clip->Samples().empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    LoopGain(gain);
    Mix_PlayChannel(kLoopChannel, chunk, -1);
}

void MixerAudioBackend::LoopGain(float gain) {
    Mix_Volume(kLoopChannel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::StopLoop() { Mix_HaltChannel(kLoopChannel); }

void MixerAudioBackend::Hold(bool held) {
    if (held) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace Engine
