/*
 * Sends sounds and music to the mixer device when one is open and otherwise to the silent
 * recorder, a choice Output makes anew for each call. The system itself remembers the volumes, the
 * piece, its cue and the hold, so a device opened later can take over from there. Volume changes
 * reach the output first and the preferences store second. Callers get the system through Current,
 * which falls back to a silent one when none is installed.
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
    ReloadVolume();
}

AudioSystem::~AudioSystem() {
    // Only its own installation is withdrawn; if another system has been installed since, that one
    // stays current.
    if (installed == this) installed = nullptr;
    CloseDevice();
}

bool AudioSystem::OpenDevice(const AudioDeviceSettings& settings) {
    if (device_) return true;
    std::string reason;
    device_ = MixerAudioBackend::Open(settings, reason);
    if (!device_) {
        Log::Warning(fmt::format("Sound is off for this run: {}", reason), LogCategory::Engine);
        return false;
    }
    Log::Message(fmt::format("Sound on ({} driver)", device_->Driver()), LogCategory::Engine);
    // The new device has had none of the earlier calls, so the remembered state is replayed in
    // order: volumes, then the piece, then the cue that names a section of it.
    ApplyVolumes();
    if (music_) {
        device_->PlayMusic(music_, masterVolume_ * musicVolume_);
        if (!musicCue_.empty()) device_->CueMusic(musicCue_);
    }
    // Comes last because a hold affects what is playing at that moment; given before PlayMusic, it
    // would leave the music sounding during a pause.
    if (held_) device_->Hold(true);
    return true;
}

void AudioSystem::CloseDevice() {
    device_.reset();
    // The recorder takes over the piece and its cue; a null piece tells it that no music plays.
    // The destructor also comes through here, with or without an open device.
    silent_.PlayMusic(music_, masterVolume_ * musicVolume_);
    silent_.CueMusic(musicCue_);
}

void AudioSystem::PlayMusic(MusicPiecePtr piece) {
    music_ = std::move(piece);
    // A cue belongs to the piece it was given for. If it were kept, CueMusic would take the same
    // section name on the new piece for a repeat and drop it.
    musicCue_.clear();
    Output().PlayMusic(music_, masterVolume_ * musicVolume_);
}

void AudioSystem::CueMusic(std::string_view section) {
    if (!music_ || section == musicCue_) return;
    musicCue_ = section;
    Output().CueMusic(section);
}

void AudioSystem::MusicVolume(float value) {
    if (std::isnan(value)) return;
    musicVolume_ = std::clamp(value, 0.0f, 1.0f);
    ApplyVolumes();
    StoreVolume(kMusicVolumeKey, "music", musicVolume_);
}

void AudioSystem::ApplyVolumes() {
    // Effects get the master volume alone and music the product of both: the defaults 0.8 and 0.5
    // give gains of 0.8 and 0.4. A sound's own volume travels separately with Play.
    Output().EffectsGain(masterVolume_);
    Output().MusicGain(masterVolume_ * musicVolume_);
}

AudioBackend& AudioSystem::Output() {
    if (device_) return *device_;
    return silent_;
}

void AudioSystem::Play(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    Output().Play(clip, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSystem::StopAll() { Output().StopAll(); }

void AudioSystem::Hold(bool held) {
    held_ = held;
    Output().Hold(held);
}

AudioClipPtr AudioSystem::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioSystem::AddClip(AudioClipPtr clip) {
    if (!clip) return;
    std::string name = clip->Name();
    // Replacing a clip changes only the table: sources that hold the old one share its ownership
    // and keep playing it until they look the name up again.
    clips_[std::move(name)] = std::move(clip);
}

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

void AudioSystem::MasterVolume(float value) {
    if (std::isnan(value)) return;
    masterVolume_ = std::clamp(value, 0.0f, 1.0f);
    // Applied before it is stored, so a refused write leaves the new volume in effect.
    ApplyVolumes();
    StoreVolume(kVolumeKey, "sound", masterVolume_);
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
    // A stored 1.7 is read as 1, while NaN, which a clamp would let through, gives the default.
    return std::isnan(stored) ? defaultValue : std::clamp(stored, 0.0f, 1.0f);
}

void AudioSystem::ReloadVolume() {
    // The fields are set directly because the public setters would write the values just read back
    // to the store.
    masterVolume_ = StoredVolume(kVolumeKey, kDefaultVolume);
    musicVolume_ = StoredVolume(kMusicVolumeKey, kDefaultMusicVolume);
    ApplyVolumes();
}

AudioSystem& AudioSystem::Current() {
    if (installed) return *installed;
    // Built on the first call that finds nothing installed and not registered as installed, so
    // SetCurrent still returns null as the previous system.
    static AudioSystem fallback;
    return fallback;
}

// Handing the returned pointer back in a second call restores the earlier system, which suits a
// temporary replacement.
AudioSystem* AudioSystem::SetCurrent(AudioSystem* system) {
    AudioSystem* previous = installed;
    installed = system;
    return previous;
}

} // namespace Engine
