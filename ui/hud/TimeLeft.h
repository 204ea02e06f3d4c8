#pragma once
// The round clock on the HUD: a caption and the time left as "mm:ss". Shown (both labels
// opaque) while a round is played, hidden (both transparent) from the level load and
// from each round's end. A label's opacity is the canvas group on its own object, added
// at creation when missing.
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tumbledome::UI {

class TimeLeft : public Events::GameEventsBehaviour {
public:
    Engine::Ref<Engine::TextLabel> label; ///< caption
    Engine::Ref<Engine::TextLabel> text;  ///< value

    /// Entry point for the round clock's remaining seconds: 75 gives "01:15".
    void OnSecondsLeftChanged(int seconds);
    /// Both labels are opaque.
    bool IsShown() const;

protected:
    void OnAwake() override;
    void OnEnable() override { SetShown(true); }
    void OnDisable() override { SetShown(false); }
    void OnLoadLevel() override;
    void OnPlayStart() override;
    void OnRoundOver() override;

private:
    void SetShown(bool shown);
};

} // namespace Tumbledome::UI
