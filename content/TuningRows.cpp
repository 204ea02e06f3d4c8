/*
 * Fills the configurator panel with rows built on the manager's own mutable configuration, and
 * reloads the game scene when the panel asks for a restart. The reload comes last, after the play
 * flag, the pause and the asset values have been put back.
 */
#include "content/TuningRows.h"

#include "content/GameAssets.h"
#include "content/GameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/manager/GameManager.h"
#include "services/configurator/GameConfigRows.h"
#include "services/configurator/UIConfigurator.h"

namespace Content {

namespace PE = Kestrelworks::Internal::ParametersEditor;

void TuningRows::Start() {
    PE::UIConfigurator* panel = configurator.Get();
    Tumbledome::GameManager* manager = gameManager.Get();
    // Without a panel or a manager, the restart control is left unconnected too.
    if (!panel || !manager) return;
    const std::vector<PE::ConfiguratorField> rows = PE::GameConfigRows(manager->MutableConfigInternal());
    panel->ExtractConfigurations(rows);
    panel->OnRestartLevel.AddListener(this, &TuningRows::RestartLevel);
}

void TuningRows::RestartLevel() {
    // What a fresh start of the scene expects: no round in play, nothing frozen.
    Tumbledome::Events::PlayFlag::SetInternal(false);
    Engine::Time::Paused(false);
    GameAssets::Get().ResetValues();
    gameObject().GetWorld().LoadScene(kGameSceneName);
}

} // namespace Content
