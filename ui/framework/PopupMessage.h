#pragma once
// A small message that appears and hides itself: Show plays the "show" clip and, after
// that clip's length in game seconds, Hide plays the "hidden" clip. Each Show schedules
// its own hide, so a popup shown twice within the clip's length is hidden twice.
// Reached through scene bindings only.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class ClipPlayer;
}

namespace Tumbledome::UI {

class PopupMessage : public Engine::Component {
public:
    Engine::Ref<Engine::ClipPlayer> anim; ///< plays the two clips
    std::string hidden;                   ///< name of the hidden pose's clip in `anim`
    std::string show;                     ///< name of the appearing clip in `anim`

    void Show();
    void Hide();
};

} // namespace Tumbledome::UI
