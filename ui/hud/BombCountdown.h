#pragma once
// The bomb and its seconds shown above the character that holds the bomb. It follows the
// bomb itself (Character::BombOwnerChanged and Character::Killed), so the character never
// drives the widget.
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Engine {
class Canvas;
class TextLabel;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Tumbledome::UI {

class BombCountdown : public Events::GameEventsBehaviour {
public:
    Engine::Ref<Engine::Canvas> canvas;    ///< world-space canvas above the character
    Engine::Ref<Engine::SceneObject> bomb; ///< bomb icon
    Engine::Ref<Engine::TextLabel> text;
    Engine::Ref<Character> character; ///< whose bomb this shows

    void Show();
    void Hide();
    /// Entry point for the round clock's remaining seconds: "12s".
    void OnTimerChanged(int seconds);
    bool IsShown() const;

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void OnPlayPreStart() override;
    void OnPlayStop(bool win) override;

private:
    void OnBombOwnerChanged(Character* holder);
    void OnKilled(Character* killed);
};

} // namespace Tumbledome::UI
