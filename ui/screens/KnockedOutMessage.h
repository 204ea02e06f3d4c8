#pragma once
// The in-game line that announces a knock-out. Only one message exists at a time: each
// knock-out replaces the previous one, and a new match clears it.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Tumbledome {
class Character;
}

namespace Tumbledome::UI {

class KnockedOutMessage : public Events::GameEventsBehaviour {
public:
    /// The message's look: a template with a text label among its objects.
    Engine::Template messageTemplate;
    /// Holds the live message; the copy is laid out by its own local layout there.
    Engine::Ref<Engine::SceneObject> contentRoot;

    /// Replaces the current message with "ENEMY <name> KNOCKED OUT!" (the same wording
    /// for every character). A null character changes nothing.
    void Show(Character* character);

protected:
    /// Clears the message of the previous match.
    void OnPlayPreStart() override;

private:
    void Clear();
};

} // namespace Tumbledome::UI
