/*
 * After each frame's camera placement, measures how large the player's bubble appears and narrows
 * the field of view when it is too small. It does nothing outside play, or without a living player
 * to measure.
 */
#include "content/look/BubbleLens.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/look/KeepClear.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

#include <algorithm>
#include <cmath>

namespace Content {

void BubbleLens::LateUpdate() {
    if (!gameObject().GetWorld().Presented() || !Tumbledome::GameManager::IsPlaying()) return;
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    const Tumbledome::Player* controls = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
    const Tumbledome::Character* player = controls ? controls->Character() : nullptr;
    if (!camera || !player || !player->IsAlive()) return;
    const Engine::Vec2 viewport = Engine::Screen::Size();
    const OnScreenCircle bubble = BubbleOnScreen(*player);
    const float shorter = std::min(viewport.x, viewport.y);
    if (!bubble.inFront || bubble.radius <= 0.0f) return;
    // The bubble's diameter over the shorter side: a radius of 40 on a side of 1080 gives 0.074,
    // under kLeastShare.
    const float share = 2.0f * bubble.radius / shorter;
    if (share >= kLeastShare) return;
    // The bubble's size on screen goes with one over the tangent of the lens's half angle.
    const float tangent = std::tan(glm::radians(0.5f * camera->FieldOfView()));
    // Continuing that case, 0.074 / 0.106 is 0.699, so a 60 degree lens becomes about 43.9. A
    // share of 0.053 would ask for 0.5 and is held at 0.6.
    const float narrowed = tangent * std::max(kNarrowestShare, share / kLeastShare);
    camera->FieldOfView(2.0f * glm::degrees(std::atan(narrowed)));
}

} // namespace Content
