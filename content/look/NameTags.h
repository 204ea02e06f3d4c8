#pragma once
// Floating names that read at a glance and never crowd: every name is drawn the same
// height on screen wherever its contestant stands (a share of the screen's shorter side),
// far names fade, and a name whose ink would overlap ink placed before it steps aside
// (above, then to either side, then higher) or, with no room anywhere, hides until there
// is room again. The bomb and its seconds come first: never smaller on screen than
// readable (they grow with distance), and never covered by a name. Then the player's own
// name, the bomb holder's, and the others nearest first. Ink is measured with the
// interface's font (engine/ui/draw/TextFit), as the drawer draws it.
//
//   auto& tag = nameObject.AddComponent<NameTag>();
//   tag.canvas = &canvas; tag.group = &group; tag.label = &label; tag.character = &character;
//   cameraObject.AddComponent<NameTagLayout>();   // once, after the camera's brain
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class Camera;
class Canvas;
class CanvasGroup;
class TextLabel;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Content {

class NameTag : public Engine::Component {
public:
    ~NameTag() override;

    Engine::Ref<Engine::Canvas> canvas;     ///< the world-space canvas the name is drawn on
    Engine::Ref<Engine::CanvasGroup> group; ///< its fade
    Engine::Ref<Engine::TextLabel> label;   ///< the name
    Engine::Ref<Tumbledome::Character> character;
    float heightShare = 0.03f; ///< text height, as a share of the screen's shorter side
    float lift = 0.05f;        ///< world units between the anchor and the box's lower edge
    int placeInternal = 0;     ///< the layout's last choice of place (kept so names do not flicker)
};

class NameTagLayout : public Engine::Component {
public:
    /// Beyond this distance from the camera names fade, gone at kFarGone.
    static constexpr float kFarFade = 20.0f;
    static constexpr float kFarGone = 28.0f;
    /// Width of a name's canvas in heights: room for a dozen letters at full size.
    static constexpr float kBoxWidth = 8.0f;
    /// The bomb's seconds never show capitals smaller than this share of the shorter side
    /// (the bomb itself is bigger still).
    static constexpr float kSecondsCapitalShare = 0.024f;

    void LateUpdate() override;

private:
    struct Ink {
        Engine::Vec2 min, max; ///< on screen, pixels, y up, padded
    };
    struct Placed {
        NameTag* tag;
        float depth;
        int rank;        ///< 0 the player, 1 the bomb holder, 2 the others
        Engine::Vec2 at; ///< the box's centre on screen
        Ink ink;         ///< at its own place
        float alpha;     ///< wanted from the distance alone
        float pixelsPerUnit;
    };
    void PlaceCountdowns(const Engine::Camera& camera, Engine::Vec2 viewport, float tanShorter);
    bool Free(const Ink& ink) const;

    std::vector<Placed> _placed; ///< kept between frames to spare allocations
    std::vector<Ink> _taken;
};

} // namespace Content
