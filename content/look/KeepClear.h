#pragma once
// Keeps a piece of the HUD off the characters that matter: while its rectangle on screen
// would cover the player's bubble, the bomb holder's bubble and bomb, or the spot where a
// contestant was just knocked out, it is hidden at once; it comes back gently once they
// have moved on. The watched area is the widget's own rectangle, the opacity a canvas
// group at or above it.
//
//   auto& clear = banner.AddComponent<KeepClear>();
//   clear.area = &bannerWidget; clear.group = &wrapperGroup;
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class CanvasGroup;
class Widget;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Engine {
class SceneObject;
}

namespace Content {

/// A sphere of the world as the main camera shows it: its centre and radius in screen
/// pixels (y up), and whether it is in front of the camera at all.
struct OnScreenCircle {
    Engine::Vec2 centre{0.0f};
    float radius = 0.0f;
    bool inFront = false;
};
OnScreenCircle OnScreen(Engine::Vec3 centre, float radius);
/// The character's bubble on screen.
OnScreenCircle BubbleOnScreen(const Tumbledome::Character& character);

/// A stretched holder under `parent` with a canvas group: build a piece of the HUD under
/// it, then call KeepClearOf to hide the piece while it would cover someone.
Engine::SceneObject& ClearArea(Engine::SceneObject& parent, const char* name);
/// Adds the KeepClear of `piece` (its widget is the watched rectangle) to `area`.
void KeepClearOf(Engine::SceneObject& area, Engine::SceneObject& piece, bool guardBomb = true);

class KeepClear : public Engine::Component {
public:
    Engine::Ref<Engine::Widget> area;
    Engine::Ref<Engine::CanvasGroup> group;
    /// Room kept round a bubble, in bubble radii beyond its edge (the camera moves on
    /// after the layout, and a bubble coming towards a panel should find it gone).
    float margin = 0.8f;
    /// Whether the bomb over the holder's head is kept clear too (the banner and the
    /// messages); the clock in its corner keeps to the bubbles alone.
    bool guardBomb = true;
    /// Seconds of real time a knock-out's spot stays clear (its burst plays there).
    static constexpr float kKnockOutSeconds = 1.5f;

    /// Whether the area is hidden now because it would cover someone.
    bool Hiding() const { return _hiding; }

    void LateUpdate() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBombOwnerChanged(Tumbledome::Character* holder);
    void OnKilled(Tumbledome::Character* victim);
    bool Covers(Engine::Vec3 centre, float radius, float extraAbove) const;

    Engine::Ref<Tumbledome::Character> _holder;
    Engine::Vec3 _knockOutSpot{0.0f};
    double _knockOutUntil = -1.0;
    bool _hiding = false;
};

} // namespace Content
