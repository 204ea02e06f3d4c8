/*
 * Routes sounds and music to one of two backends and keeps the clips and volumes they use. Output
 * picks the backend afresh on each call, so opening or closing the device redirects whatever comes
 * next. Music and its volume are held here rather than in a backend, which lets either one take up
 * the loop. Volumes pass through the preferences store on load and on change.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

AudioSystem* installed = nullptr;

} // namespace

AudioSystem::AudioSystem() {
    for (const ToneSettings& tone : DefaultSoundSet()) AddClip(Synthesise(tone));
    AddClip(SynthesiseMusicLoop());
    ReloadVolume();
}

AudioSystem::~AudioSystem() {
    // Destroying a system that is not installed must leave the installed one in place.
    if (installed == this) installed = nullptr;
    CloseDevice();
}

bool AudioSystem::OpenDevice(const AudioDeviceSettings& settings) {
    if (_device) return true;
    std::string reason;
    _device = MixerAudioBackend::Open(settings, reason);
    if (!_device) {
        Log::Warning(fmt::format("Sound is off for this run: {}", reason), LogCategory::Engine);
        return false;
    }
    Log::Message(fmt::format("Sound on ({} driver)", _device->Driver()), LogCategory::Engine);
    // The new device knows nothing of music requested while silent, so the loop starts again on it
    // from the beginning.
    if (_music) _device->PlayLoop(_music, _musicVolume);
    return true;
}

void AudioSystem::CloseDevice() {
    // Destroys the backend first; from here on Output returns the silent one.
    _device.reset();
    if (_music) _silent.PlayLoop(_music, _musicVolume);
}

void AudioSystem::PlayMusic(const AudioClipPtr& clip) {
    _music = clip;
    if (clip) Output().PlayLoop(clip, _musicVolume);
    else Output().StopLoop();
}

void AudioSystem::MusicVolume(float value) {
    if (std::isnan(value)) return;
    _musicVolume = std::clamp(value, 0.0f, 1.0f);
    // Applied before storing, so a refused write cannot keep the new level from being heard.
    Output().LoopGain(_musicVolume);
    StoreVolume(kMusicVolumeKey, "music", _musicVolume);
}

AudioBackend& AudioSystem::Output() {
    if (_device) return *_device;
    return _silent;
}

void AudioSystem::Play(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    // The gain is fixed at the start of the sound: volume 0.5 under master 0.8 plays at 0.4, and
    // later master changes do not reach it.
    Output().Play(clip, std::clamp(volume, 0.0f, 1.0f) * _masterVolume);
}

void AudioSystem::StopAll() { Output().StopAll(); }

void AudioSystem::Hold(bool held) {
    _held = held;
    Output().Hold(held);
}

AudioClipPtr AudioSystem::FindClip(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

void AudioSystem::AddClip(AudioClipPtr clip) {
    if (!clip) return;
    // A copy, because the clip that owns the name is moved into the map below.
    std::string name = clip->Name();
    _clips[std::move(name)] = std::move(clip);
}

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : _clips) names.push_back(name);
    return names;
}

void AudioSystem::MasterVolume(float value) {
    if (std::isnan(value)) return;
    _masterVolume = std::clamp(value, 0.0f, 1.0f);
    StoreVolume(kVolumeKey, "sound", _masterVolume);
}

void AudioSystem::StoreVolume(std::string_view key, std::string_view what, float volume) {
    try {
        Preferences::Current().SetFloat(key, volume);
    } catch (const PreferencesError&) {
        // The store has already logged why; losing a volume setting is no reason to stop.
        Log::Warning(fmt::format("The {} volume {:.2f} applies to this run only: it could not be saved", what, volume),
                     LogCategory::Save);
    }
}

float AudioSystem::StoredVolume(std::string_view key, float defaultValue) {
    const float stored = Preferences::Current().GetFloat(key, defaultValue);
    // NaN is tested first since clamp would let it through; a stored 1.7 becomes 1.0.
    return std::isnan(stored) ? defaultValue : std::clamp(stored, 0.0f, 1.0f);
}

void AudioSystem::ReloadVolume() {
    _masterVolume = StoredVolume(kVolumeKey, kDefaultVolume);
    _musicVolume = StoredVolume(kMusicVolumeKey, kDefaultMusicVolume);
    // Brings a loop that is already running to the reloaded level.
    Output().LoopGain(_musicVolume);
}

AudioSystem& AudioSystem::Current() {
    if (installed) return *installed;
    // Built on the first call that finds nothing installed, then reused by later such calls.
    static AudioSystem fallback;
    return fallback;
}

// Returning the previous pointer lets a caller put it back after a temporary swap.
AudioSystem* AudioSystem::SetCurrent(AudioSystem* system) {
    AudioSystem* previous = installed;
    installed = system;
    return previous;
}

} // namespace Engine
