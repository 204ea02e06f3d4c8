#pragma once
// Hands the tuning configuration to the tester's configurator once the scene has woken,
// and answers its restart control by loading the game scene afresh: the new scene's
// configurator applies the stored values to the new configuration again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Kestrelworks::Internal::ParametersEditor {
class UIConfigurator;
}

namespace Tumbledome {
class GameManager;
}

namespace Content {

class TuningRows : public Engine::Component {
public:
    Engine::Ref<Kestrelworks::Internal::ParametersEditor::UIConfigurator> configurator;
    Engine::Ref<Tumbledome::GameManager> gameManager;

    /// The restart control's answer (at the end of the frame).
    void RestartLevel();

protected:
    void Start() override;
};

} // namespace Content
