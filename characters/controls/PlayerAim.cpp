/*
 * Keeps a two-point line and places an arrow at its far end each frame, both shown only while the
 * component is enabled.
 */
#include "characters/controls/PlayerAim.h"

#include "engine/render/LineRenderer.h"

namespace Tumbledome {

void PlayerAim::SetPosition(Engine::Vec3 position) {
    if (line) line->SetPosition(0, position);
}

void PlayerAim::SetDirection(Engine::Vec3 direction) {
    // Measured from the current start, so set the position first. A direction of length 0.5 with
    // playerAimLength 4 ends 2 units away.
    if (line) line->SetPosition(1, line->GetPosition(0) + direction * tuning->playerAimLength);
}

void PlayerAim::Update() {
    if (!line || !arrow) return;
    const Engine::Vec3 from = line->GetPosition(0);
    const Engine::Vec3 to = line->GetPosition(1);
    arrow->transform().Position(to + Engine::kUp * 0.01f);
    arrow->transform().Rotation(Engine::LookRotation(Engine::Normalized(to - from), Engine::kUp));
    // The arrow model lies flat along the line.
    arrow->transform().LocalRotation(arrow->transform().LocalRotation() * Engine::EulerDegrees({-90.0f, 0.0f, 0.0f}));
}

void PlayerAim::OnEnable() {
    if (line) {
        line->PositionCount(2);
        // The arrow takes the line's end as a world position.
        line->UseWorldSpace(true);
        line->Enabled(true);
    }
    if (arrow) arrow->SetActive(true);
}

void PlayerAim::OnDisable() {
    if (line) line->Enabled(false);
    if (arrow) arrow->SetActive(false);
}

} // namespace Tumbledome
