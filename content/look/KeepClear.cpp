/*
 * Hides a HUD piece by comparing circles and rectangles on screen. The static character events
 * only record who holds the bomb and where a knock-out happened; LateUpdate then projects those
 * spheres through the main camera, tests them against the piece's widget and drives the canvas
 * group's alpha. The group sits on the holder made by ClearArea, so KeepClearOf has to be given
 * that same holder.
 */
#include "content/look/KeepClear.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widget.h"
#include "match/level/Level.h"

#include <algorithm>

namespace Content {

namespace {

// Alpha a second with which a hidden piece comes back.
constexpr float kShowPerSecond = 3.0f;

// Half the world scale, as for a sphere one unit across: a scale of 1.2 gives 0.6. Without a
// bubble the radius is 0.5.
float BubbleRadius(const Tumbledome::Character& c) {
    return c.bubble ? c.bubble->transform().LossyScale().x * 0.5f : 0.5f;
}

} // namespace

// The pixel radius comes from projecting a second point, `radius` to the camera's right, so it
// shrinks with distance. Without a main camera `inFront` stays false; check it before using the
// other fields.
OnScreenCircle OnScreen(Engine::Vec3 centre, float radius) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {};
    const Engine::Vec2 viewport = Engine::Screen::Size();
    const Engine::Vec3 at = camera->WorldToScreenPoint(centre, viewport);
    const Engine::Vec3 edge = camera->WorldToScreenPoint(centre + camera->transform().Right() * radius, viewport);
    return {{at.x, at.y}, glm::distance(Engine::Vec2{at.x, at.y}, Engine::Vec2{edge.x, edge.y}), at.z > 0.0f};
}

OnScreenCircle BubbleOnScreen(const Tumbledome::Character& character) {
    return OnScreen(character.Center().Position(), BubbleRadius(character));
}

Engine::SceneObject& ClearArea(Engine::SceneObject& parent, const char* name) {
    Engine::SceneObject& area = parent.GetWorld().CreateObject(name, &parent.transform());
    auto& widget = area.AddComponent<Engine::Widget>();
    widget.Anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    widget.SizeDelta({0.0f, 0.0f});
    area.AddComponent<Engine::CanvasGroup>();
    return area;
}

void KeepClearOf(Engine::SceneObject& area, Engine::SceneObject& piece, bool guardBomb) {
    auto& clear = area.AddComponent<KeepClear>();
    clear.area = piece.GetComponent<Engine::Widget>();
    clear.group = area.GetComponent<Engine::CanvasGroup>();
    clear.guardBomb = guardBomb;
}

void KeepClear::Awake() {
    Tumbledome::Character::BombOwnerChanged.Add(this, &KeepClear::OnBombOwnerChanged);
    Tumbledome::Character::Killed.Add(this, &KeepClear::OnKilled);
}

// The events are static and outlive this component, so each handler added in Awake is removed
// here.
void KeepClear::OnDestroy() {
    Tumbledome::Character::BombOwnerChanged.Remove(this, &KeepClear::OnBombOwnerChanged);
    Tumbledome::Character::Killed.Remove(this, &KeepClear::OnKilled);
}

void KeepClear::OnBombOwnerChanged(Tumbledome::Character* holder) { _holder = holder; }

// Keeps the position rather than the victim, so the spot stays valid whatever becomes of the
// character. The deadline is in unscaled time, so slow motion does not stretch it.
void KeepClear::OnKilled(Tumbledome::Character* victim) {
    if (!victim) return;
    _knockOutSpot = victim->Center().Position();
    _knockOutUntil = gameObject().GetWorld().GetClock().unscaledTime + kKnockOutSeconds;
}

// Tests the circle's bounding square, taller at the top by `extraAbove`. With a 40 pixel radius
// and a margin of 0.8, r is 72; an `extraAbove` of 2 then reaches 216 pixels above the centre.
bool KeepClear::Covers(Engine::Vec3 centre, float radius, float extraAbove) const {
    if (!area) return false;
    const OnScreenCircle circle = OnScreen(centre, radius);
    if (!circle.inFront) return false;
    const Engine::Vec2 at = circle.centre;
    const float r = circle.radius * (1.0f + margin);
    const Engine::UiRect rect = area->ScreenRect();
    return at.x + r > rect.min.x && at.x - r < rect.Max().x && at.y + r * (1.0f + extraAbove) > rect.min.y &&
           at.y - r < rect.Max().y;
}

void KeepClear::LateUpdate() {
    if (!group || !gameObject().GetWorld().Presented()) return;
    // Decided afresh each frame; the first of player, holder and knock-out spot that is covered
    // settles it.
    _hiding = false;
    if (Tumbledome::Level::HasInstance()) {
        const Tumbledome::Player* player = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
        const Tumbledome::Character* me = player ? player->Character() : nullptr;
        // A holder's bomb and seconds ride over its head: keep those clear too.
        if (me && me->IsAlive())
            _hiding = Covers(me->Center().Position(), BubbleRadius(*me), guardBomb && me->HasBomb() ? 2.0f : 0.5f);
        // The player was tested above, so a holder who is the player is skipped.
        const Tumbledome::Character* holder = _holder.Get();
        if (!_hiding && holder && holder != me && holder->IsAlive() && holder->HasBomb())
            _hiding = Covers(holder->Center().Position(), BubbleRadius(*holder), guardBomb ? 2.0f : 0.5f);
        if (!_hiding && gameObject().GetWorld().GetClock().unscaledTime < _knockOutUntil)
            _hiding = Covers(_knockOutSpot, 1.5f, 0.5f);
    }
    // Hiding takes one frame; coming back from zero takes a third of a second of real time.
    if (_hiding)
        group->Alpha(0.0f);
    else
        group->Alpha(std::min(1.0f, group->Alpha() + kShowPerSecond * Engine::Time::UnscaledDeltaTime()));
}

} // namespace Content
