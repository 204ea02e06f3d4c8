#include "content/SoundBindings.h"

#include "characters/Character.h"
#include "content/GameAssets.h"
#include "content/music/GameMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/manager/GameManager.h"

#include <algorithm>

namespace Content {

namespace Events = Tumbledome::Events;
namespace Clips = Engine::SoundClips;
using Tumbledome::Character;

void SoundBindings::Awake() {
    if (!source) source = GetComponent<Engine::AudioSource>();
    GameAssets& assets = GameAssets::Get();
    assets.remainingSeconds->OnValueChange().Add(this, &SoundBindings::OnSecondsChanged);
    assets.characterPushed->OnInvoked().Add(this, &SoundBindings::OnPushed);
    assets.gameEnter->OnInvoked().Add(this, &SoundBindings::OnGameEntered);
    assets.gameExit->OnInvoked().Add(this, &SoundBindings::OnGameLeft);
    Character::BombOwnerChanged.Add(this, &SoundBindings::OnBombOwnerChanged);
    Character::Killed.Add(this, &SoundBindings::OnKilled);
    Events::GameEvents::GameStarted.Add(this, &SoundBindings::OnPlayStarted);
    Events::RoundEvents::NextRoundStarted.Add(this, &SoundBindings::OnRoundEnded);
    Events::RoundEvents::RoundOver.Add(this, &SoundBindings::OnRoundEnded);
    Engine::Button::AnyClicked.Add(this, &SoundBindings::OnButtonClicked);
    Engine::AudioSystem::Current().PlayMusic(Music::MenuPiece());
}

void SoundBindings::OnDestroy() {
    GameAssets& assets = GameAssets::Get();
    assets.remainingSeconds->OnValueChange().Remove(this, &SoundBindings::OnSecondsChanged);
    assets.characterPushed->OnInvoked().Remove(this, &SoundBindings::OnPushed);
    assets.gameEnter->OnInvoked().Remove(this, &SoundBindings::OnGameEntered);
    assets.gameExit->OnInvoked().Remove(this, &SoundBindings::OnGameLeft);
    Character::BombOwnerChanged.Remove(this, &SoundBindings::OnBombOwnerChanged);
    Character::Killed.Remove(this, &SoundBindings::OnKilled);
    Events::GameEvents::GameStarted.Remove(this, &SoundBindings::OnPlayStarted);
    Events::RoundEvents::NextRoundStarted.Remove(this, &SoundBindings::OnRoundEnded);
    Events::RoundEvents::RoundOver.Remove(this, &SoundBindings::OnRoundEnded);
    Engine::Button::AnyClicked.Remove(this, &SoundBindings::OnButtonClicked);
    Engine::AudioSystem::Current().StopMusic();
}

void SoundBindings::Play(std::string_view clip) {
    if (source) source->Play(clip);
}

float SoundBindings::FuseTickInterval(float secondsLeft) {
    // Linear in the time left: 5 s gives 0.5 s between ticks, 2.5 s gives 0.29 s and 0 gives 0.08
    // s. The clamp holds values outside that range at its ends.
    const float t = std::clamp(secondsLeft / static_cast<float>(kFuseSeconds), 0.0f, 1.0f);
    return kFastestTick + (kSlowestTick - kFastestTick) * t;
}

void SoundBindings::Update() {
    // A negative value means the clock has not reported yet. Clearing the tick timer here makes
    // the first tick come one interval after the last seconds begin, not at once.
    if (!Tumbledome::GameManager::IsPlaying() || !_roundUnderway || _secondsLeft < 0 || _secondsLeft > kFuseSeconds) {
        _sinceTick = 0.0f;
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    _sinceSecond += dt;
    _sinceTick += dt;
    // The clock shows whole seconds: between two of them the fuse reads the time as
    // running down from the one shown.
    const float left = std::max(0.0f, static_cast<float>(_secondsLeft) - std::min(_sinceSecond, 1.0f));
    // With 2 shown for half a second, `left` is 1.5 and a tick is due after about 0.21 s.
    if (_sinceTick >= FuseTickInterval(left)) {
        _sinceTick = 0.0f;
        Play(Clips::kFuseTick);
    }
}

void SoundBindings::OnButtonClicked(Engine::Button*) { Play(Clips::kButton); }

void SoundBindings::OnSecondsChanged(int seconds) {
    _secondsLeft = seconds;
    _sinceSecond = 0.0f;
    // The clock is also set back to the round's length between rounds; only the last
    // seconds of a round being played count down.
    if (!Tumbledome::GameManager::IsPlaying()) return;
    if (_roundUnderway && seconds >= 1 && seconds <= kFinaleSeconds)
        Engine::AudioSystem::Current().CueMusic(Music::kFinale);
    if (seconds >= 1 && seconds <= 3)
        Play(Clips::kCountdownBeep);
    else if (seconds == 0)
        Play(Clips::kFinalBeep);
}

void SoundBindings::OnBombOwnerChanged(Character*) {
    // The round opens by handing the bomb to the player while the play flag is already
    // up, before GameStarted is raised: that hand-over is no pass.
    if (Tumbledome::GameManager::IsPlaying() && _roundUnderway) Play(Clips::kBombPass);
}

void SoundBindings::OnKilled(Character*) { Play(Clips::kKnockOut); }

void SoundBindings::OnPushed() { Play(Clips::kPush); }

void SoundBindings::OnPlayStarted() { _roundUnderway = true; }

void SoundBindings::OnRoundEnded() {
    _roundUnderway = false;
    Engine::AudioSystem::Current().CueMusic("");
}

void SoundBindings::OnGameEntered() { Engine::AudioSystem::Current().PlayMusic(Music::PlayPiece()); }

void SoundBindings::OnGameLeft() { Engine::AudioSystem::Current().PlayMusic(Music::MenuPiece()); }

void AddSoundBindings(Engine::World& world) {
    Engine::SceneObject& object = world.CreateObject("Sound");
    // Added before the bindings, so that Awake can find it on the object if it runs before
    // `source` is set.
    auto& source = object.AddComponent<Engine::AudioSource>();
    auto& bindings = object.AddComponent<SoundBindings>();
    bindings.source = &source;
}

} // namespace Content
