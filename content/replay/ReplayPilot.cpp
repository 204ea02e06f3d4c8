#include "content/replay/ReplayPilot.h"

#include "content/GameAssets.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Content {

void ReplayPilot::Update() {
    if (!replay) return;
    const std::uint64_t frame = gameObject().GetWorld().GetClock().frameCount;
    while (_next < replay->inputs.size() && replay->inputs[_next].frame < frame) ++_next;
    if (_next >= replay->inputs.size() || replay->inputs[_next].frame != frame) return;
    const ReplayInput& input = replay->inputs[_next++];
    Engine::Random::Skip(input.draws);
    auto& axis = *GameAssets::Get().joystickAxis;
    if (axis.Value() != input.axis) axis.Value(input.axis);
}

} // namespace Content
