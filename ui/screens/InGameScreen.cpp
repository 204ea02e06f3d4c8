#include "ui/screens/InGameScreen.h"

#include "characters/Character.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "foundation/persistence/PlayerSave.h"
#include "ui/screens/KnockedOutMessage.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

void InGameScreen::OnAwake() {
    GameStateScreen::OnAwake();
    HiddenPose();
}

void InGameScreen::HiddenPose() {
    if (startSequenceAnimation && !startSequenceHidden.empty()) startSequenceAnimation->Play(startSequenceHidden);
    if (tutorial) tutorial->SetActive(false);
}

void InGameScreen::OnPlayPreStart() {
    GameStateScreen::OnPlayPreStart();
    if (joyStick) joyStick->Enabled(false);
    if (joyStickHandle) joyStickHandle->Enabled(false);
}

void InGameScreen::OnRoundStarted() {
    GameStateScreen::OnRoundStarted();
    float length = 0.0f;
    if (Engine::ClipPlayer* player = startSequenceAnimation.Get()) {
        if (const Engine::ClipState* clip = player->State(startSequencePlay)) length = clip->Length();
        player->Play(startSequencePlay); // a missing clip is logged by the player
    }
    StartRoutine(EndStartSequence(length));
}

Engine::Routine InGameScreen::EndStartSequence(float realSeconds) {
    // Real time: slow motion must not stretch the wait before play.
    co_await Engine::WaitRealSeconds{realSeconds};
    if (IsVisible()) StartSequenceOver.Invoke();
}

void InGameScreen::OnPlayStart() {
    GameStateScreen::OnPlayStart();
    Data::PlayerSave& save = Data::PlayerSave::Instance();
    if (!save.HasSeenTutorial()) {
        if (tutorial) tutorial->SetActive(true);
        // A refused write must not stop play from starting for the components that hear
        // GameStarted after this one; the hint may then show again on a later run.
        try {
            save.HasSeenTutorial(true);
        } catch (const Engine::PreferencesError& e) {
            Engine::Log::Warning(fmt::format("Could not store the tutorial flag: {}", e.what()),
                                 Engine::LogCategory::Save);
        }
    }
    // Every round's start adds it again; the list holds it once.
    Character::Killed.Add(this, &InGameScreen::OnCharacterKilled);
}

void InGameScreen::OnPlayStop(bool win) {
    GameStateScreen::OnPlayStop(win);
    Character::Killed.Remove(this, &InGameScreen::OnCharacterKilled);
}

void InGameScreen::OnHide() { HiddenPose(); }

void InGameScreen::OnDestroy() {
    Character::Killed.Remove(this, &InGameScreen::OnCharacterKilled);
    GameStateScreen::OnDestroy();
}

void InGameScreen::OnCharacterKilled(Character* character) {
    if (knockedOutMessage) knockedOutMessage->Show(character);
}

} // namespace Tumbledome::UI
