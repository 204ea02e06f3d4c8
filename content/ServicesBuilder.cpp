#include "content/ServicesBuilder.h"

#include "content/GameAssets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameTimer.h"
#include "services/haptics/HapticMoments.h"
#include "services/haptics/HapticsManager.h"

namespace Content {

void BuildHaptics(Engine::World& world, const GameAssets& assets, const Tumbledome::Tuning& tuning,
                  Tumbledome::GameTimer& roundTimer, Tumbledome::GameManager& manager) {
    Engine::SceneObject& haptics = world.CreateObject("Haptics");
    Tumbledome::Managers::HapticsManager::AddTo(haptics);
    auto& moments = haptics.AddComponent<Tumbledome::Managers::HapticMoments>();
    moments.tuning = tuning;
    moments.roundTimer = &roundTimer;
    moments.manager = &manager;
    moments.gameActionAdded = assets.gameActionAdded;
}

} // namespace Content
