#pragma once
// The boot scene's one job: wait for the services facade, fill the loading bar, and
// load the game scene in place of the boot scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

#include <string>

namespace Engine {
class Image;
}

namespace Tumbledome::Boot {

class InitManager : public Engine::Component {
public:
    std::string gameScene = "Game";
    Engine::Ref<Engine::Image> loadingFill;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Run();
    Engine::TweenHandle _tw;
};

} // namespace Tumbledome::Boot
