#pragma once
// The game's sounds: which signal of the match plays which clip of the sound set.
#include "engine/core/Component.h"

namespace Engine {
class AudioSource;
class Button;
class World;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Content {

/// Listens to the match and plays on its object's AudioSource:
///   - a countdown beep when the round clock shows 3, 2 and 1 during play, and the final
///     beep when it reaches 0;
///   - the bomb pass whenever the bomb changes hands during play, except the hand-over
///     to the player that starts each round;
///   - the push when the player is pushed (the `characterPushed` asset);
///   - the knock-out whenever a character is knocked out;
///   - the fuse ticking over the last kFuseSeconds of a round, faster as they run out
///     (from every kSlowestTick seconds to every kFastestTick, on the game's clock);
///   - a click for every button pressed;
///   - the music: the menu's piece from when the scene is made (and on every screen but
///     play), the round's piece while the game state lasts, its finale section cued
///     over a round's last kFinaleSeconds and the arrangement again when the round ends.
/// Subscribes when it wakes and unsubscribes when destroyed.
class SoundBindings : public Engine::Component {
public:
    static constexpr int kFuseSeconds = 5;
    static constexpr int kFinaleSeconds = 10;
    static constexpr float kSlowestTick = 0.5f;
    static constexpr float kFastestTick = 0.08f;
    /// Seconds between fuse ticks with `secondsLeft` (fractional) on the clock.
    static float FuseTickInterval(float secondsLeft);

    void Update() override;

    /// Where the sounds play; found on the same object at Awake when left null.
    Engine::AudioSource* source = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSecondsChanged(int seconds);
    void OnBombOwnerChanged(Tumbledome::Character* owner);
    void OnKilled(Tumbledome::Character* character);
    void OnPushed();
    void OnPlayStarted();
    void OnRoundEnded();
    void OnGameEntered();
    void OnGameLeft();
    void Play(std::string_view clip);
    void OnButtonClicked(Engine::Button* button);

    bool _roundUnderway = false; ///< play has begun this round: later hand-overs are passes
    int _secondsLeft = -1;       ///< the round clock's last value
    float _sinceSecond = 0.0f;   ///< game seconds since it changed
    float _sinceTick = 0.0f;     ///< game seconds since the last fuse tick
};

/// Adds the "Sound" object (an AudioSource and the SoundBindings) to the active scene
/// of `world`. Called by the game scene builder.
void AddSoundBindings(Engine::World& world);

} // namespace Content
