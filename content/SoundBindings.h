#pragma once
// The game's sounds: which signal of the match plays which clip of the sound set.
#include "engine/core/Component.h"

namespace Engine {
class AudioSource;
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
///   - the knock-out whenever a character is knocked out.
/// Subscribes when it wakes and unsubscribes when destroyed.
class SoundBindings : public Engine::Component {
public:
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
    void Play(std::string_view clip);

    bool _roundUnderway = false; ///< play has begun this round: later hand-overs are passes
};

/// Adds the "Sound" object (an AudioSource and the SoundBindings) to the active scene
/// of `world`. Called by the game scene builder.
void AddSoundBindings(Engine::World& world);

} // namespace Content
