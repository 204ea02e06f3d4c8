#pragma once
// Floating names that read at a glance and never crowd: every name is drawn the same
// height on screen wherever its contestant stands (a share of the screen's shorter side),
// far names fade, and a name that would overlap a nearer or more important one (the
// player's own, then the bomb holder's) steps aside until there is room again.
//
//   auto& tag = nameObject.AddComponent<NameTag>();
//   tag.canvas = &canvas; tag.group = &group; tag.label = &label; tag.character = &character;
//   cameraObject.AddComponent<NameTagLayout>();   // once, after the camera's brain
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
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
};

class NameTagLayout : public Engine::Component {
public:
    /// Beyond this distance from the camera names fade, gone at kFarGone.
    static constexpr float kFarFade = 20.0f;
    static constexpr float kFarGone = 28.0f;
    /// Width of a name's canvas in heights: room for a dozen letters at full size.
    static constexpr float kBoxWidth = 8.0f;

    void LateUpdate() override;

private:
    struct Placed {
        NameTag* tag;
        float depth;
        int rank;               ///< 0 the player, 1 the bomb holder, 2 the others
        Engine::Vec2 min, size; ///< the name's ink on screen, padded
        float alpha;            ///< wanted from the distance alone
    };
    std::vector<Placed> _placed; ///< kept between frames to spare allocations
    std::vector<Placed> _taken;
};

} // namespace Content
