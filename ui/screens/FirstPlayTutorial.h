#pragma once
// What the in-game screen shows on the first level ever started (its tutorial object,
// active from that play start until the screen hides): the tutorial manager's
// hold-and-drag gesture over the lower half with a short caption, until the player first
// moves (any input: the stick, keys, a pad); then, once the player holds the bomb, a
// message about passing it on, which slides away when the bomb is passed or after a few
// seconds. Hiding the object takes both away at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/i18n/Localization.h"

#include <string>

namespace Kestrelworks::Internal::DataBank::BasicTypes {
class Vector2Data;
}

namespace Tumbledome::UI {

class FirstPlayTutorial : public Engine::Component {
public:
    Kestrelworks::Internal::DataBank::BasicTypes::Vector2Data* joystickAxis = nullptr; ///< the player's input
    std::string gestureCaption{I18n::Tx("HOLD AND DRAG TO ROLL")};                     ///< message keys
    std::string passMessage{I18n::Tx("TOUCH A RIVAL TO PASS THE BOMB!")};
    float fadeSeconds = 0.3f;
    float messageSeconds = 4.0f; ///< game seconds the message stays

    /// Whether the player has moved since the hint appeared.
    bool Moved() const { return _moved; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAxisChanged(Engine::Vec2 axis);
    /// Waits for the bomb in the player's hands, then shows the message while it is there.
    Engine::Routine PassMessageWhileHolding();
    static bool PlayerHoldsBomb();

    bool _moved = false;
};

} // namespace Tumbledome::UI
