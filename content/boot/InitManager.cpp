/*
 * Fills the loading bar to half while the services start and on to full while the game scene
 * loads, in one routine that first unloads any game scene already there.
 */
#include "content/boot/InitManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "services/roostkit/Roostkit.h"

namespace Tumbledome::Boot {

void InitManager::Start() { StartRoutine(Run()); }

Engine::Routine InitManager::Run() {
    Engine::World& world = gameObject().GetWorld();
    if (world.GetScene(gameScene)) {
        world.UnloadScene(gameScene);
        // Waits until the old scene is gone; otherwise the last wait below could find it and end
        // early.
        co_await Engine::WaitUntil{[&world, this] { return world.GetScene(gameScene) == nullptr; }};
    }
    if (loadingFill) {
        loadingFill->FillAmount(0.0f);
        _tw = Engine::Tweens::Fill(*loadingFill, 0.5f, 3.0f);
    }
    co_await Engine::WaitUntil{[] { return Kestrelworks::Roostkit::Roostkit::Instance().IsInitialized(); }};
    // Ends the first tween before the next, so that the two do not write the same fill.
    _tw.Kill(false);
    if (loadingFill) {
        loadingFill->FillAmount(0.5f);
        _tw = Engine::Tweens::Fill(*loadingFill, 1.0f, 3.0f);
    }
    // Replaces every loaded scene, this one included, at the end of the frame; the
    // routine ends with its component.
    world.LoadScene(gameScene, Engine::LoadSceneMode::Single);
    co_await Engine::WaitUntil{[&world, this] { return world.GetScene(gameScene) != nullptr; }};
}

void InitManager::OnDestroy() { _tw.Kill(false); }

} // namespace Tumbledome::Boot
