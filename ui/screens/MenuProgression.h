#pragma once
// The menu's view of the saved progress on the progression timeline: the saved
// tournament picks a world of the authored list (wrapping round it), the saved stage is
// the current level, the final is the world's boss, and the next tournament's picture
// closes the strip. Also shows the world's name and the wallet's total.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "results/WorldList.h"

namespace Engine {
class TextLabel;
}

namespace Kestrelworks::Internal::Progression {
class ProgressionTimeline;
}

namespace Tumbledome::UI {

class WalletCounter;

class MenuProgression : public Engine::Component {
public:
    Engine::Ref<Kestrelworks::Internal::Progression::ProgressionTimeline> timeline;
    Engine::Ref<Engine::TextLabel> worldName; ///< optional
    Engine::Ref<WalletCounter> wallet;        ///< optional
    Data::WorldList worlds;

    /// Rebuilds the strip from the save; entry point for the menu state's entry.
    void Refresh();
};

} // namespace Tumbledome::UI
