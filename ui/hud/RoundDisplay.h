#pragma once
// The round number on the HUD ("Round 2"). Its label is on exactly while the component
// is enabled (with the default listen modes: while play runs), and off from the level load.
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tumbledome::UI {

class RoundDisplay : public Events::GameEventsBehaviour {
public:
    Engine::Ref<Engine::TextLabel> text;

    /// Entry point for the round manager's counter (1 for the first round).
    void OnCurrentRoundChanged(int round);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLoadLevel() override;
};

} // namespace Tumbledome::UI
