/*
 * Sets up the start scene by creating the service objects first, then a canvas whose InitManager
 * is given the game scene's name and the loading bar's image.
 */
#include "content/BootScene.h"

#include "content/GameScene.h"
#include "content/boot/InitManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/roostkit/Roostkit.h"

namespace Content {

void BuildBootScene(Engine::World& world) {
    Kestrelworks::Roostkit::Roostkit::AddTo(world.CreateObject("Roostkit"));
    world.CreateObject("Analytics").AddComponent<Tumbledome::Managers::AnalyticsManager>();

    auto& boot = world.CreateObject("Boot");
    boot.AddComponent<Engine::Canvas>();
    auto& init = boot.AddComponent<Tumbledome::Boot::InitManager>();
    init.gameScene = kGameSceneName;
    auto& bar = world.CreateObject("LoadingBar", &boot.transform());
    bar.AddComponent<Engine::Widget>();
    auto& fill = bar.AddComponent<Engine::Image>();
    fill.FillAmount(0.0f);
    // InitManager gets the image itself, which starts at a fill of 0, so it need not search the
    // scene for the bar.
    init.loadingFill = &fill;
}

} // namespace Content
