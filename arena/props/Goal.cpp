/*
 * Counts balls that enter a goal's trigger and tracks whether one is in the smash zone.
 * OnTriggerEnter marks the ball through the ball's own flag, then notifies the team's event, then
 * the BallScored listeners, and last plays the effect. Awake and OnDestroy keep the goal in its
 * world's list, which Live reads for the current world.
 */
#include "arena/props/Goal.h"

#include "arena/props/Ball.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"
#include "foundation/databank/TeamEvent.h"
#include "foundation/extensions/ParticleSystemExtensions.h"

namespace Tumbledome {

namespace {

// Null for a collider without a body or a body without a Ball, so the smash zone ignores both.
Ball* BallOf(Engine::Collider& other) {
    Engine::Rigidbody* body = other.AttachedRigidbody();
    return body ? body->GetComponent<Ball>() : nullptr;
}

} // namespace

void Goal::Awake() {
    LiveIn(gameObject().GetWorld()).push_back(this);
    if (goalFx) goalFx->SetActive(false);
}

void Goal::OnDestroy() { std::erase(LiveIn(gameObject().GetWorld()), this); }

std::vector<Goal*>& Goal::LiveIn(Engine::World& world) {
    static const char key = 0;
    return world.OwnedInternal<std::vector<Goal*>>(&key);
}

const std::vector<Goal*>& Goal::Live() { return LiveIn(Engine::World::Current()); }

Engine::Aabb Goal::Bounds() const { return goalCollider ? goalCollider->Bounds() : Engine::Aabb{}; }
Engine::Transform* Goal::Follow() const { return follow ? &follow->transform() : nullptr; }
Engine::Transform* Goal::LookAt() const { return lookAt ? &lookAt->transform() : nullptr; }

void Goal::OnTriggerEnter(Engine::Collider& other) {
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body || !body->gameObject().CompareTag("Ball")) return;
    Ball* ball = body->GetComponent<Ball>();
    if (!ball || ball->HasEnteredGoal()) return;
    // Set before the events go out, so a listener already sees the ball as counted, and a later
    // trigger, of this goal or another, is turned away above.
    ball->HasEnteredGoal(true);
    if (teamScored) teamScored->Invoke(team);
    BallScored.Invoke(this, ball);
    if (goalFx) {
        goalFx->SetActive(true);
        Extensions::SceneObjectExtensions::PlayParticleEffects(*goalFx);
    }
}

void Goal::EnteredSmashZone(Engine::Collider& other) {
    if (BallOf(other)) _ballInSmashZone = true;
}

void Goal::ExitSmashZone(Engine::Collider& other) {
    if (BallOf(other)) _ballInSmashZone = false;
}

} // namespace Tumbledome
