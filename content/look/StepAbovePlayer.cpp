/*
 * Lifts a HUD piece over the player's bubble by testing where it would stand unlifted, not where
 * it stands now. Start keeps the home position and LateUpdate works out the lift afresh from it,
 * so the piece returns home as soon as the test fails.
 */
#include "content/look/StepAbovePlayer.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/look/KeepClear.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "match/level/Level.h"

namespace Content {

void StepAbovePlayer::Start() {
    if (piece) _home = piece->AnchoredPosition();
}

void StepAbovePlayer::LateUpdate() {
    Engine::Widget* widget = piece.Get();
    if (!widget || !gameObject().GetWorld().Presented()) return;
    // The rectangle is that of the last layout: where the piece stood then, not yet moved.
    const Engine::UiRect laidOut = widget->ScreenRect();
    const float pixelsPerUnit = widget->SizeDelta().y > 0.0f ? laidOut.size.y / widget->SizeDelta().y : 1.0f;
    // Take out the lift already in the rectangle, or a raised piece would seem clear, drop and
    // rise again. At 2 pixels a unit, a bottom at 500 with 50 units of lift has its home at 400.
    const float homeBottom = laidOut.min.y - (widget->AnchoredPosition().y - _home.y) * pixelsPerUnit;
    float lift = 0.0f;
    const Tumbledome::Player* player =
        Tumbledome::Level::HasInstance() ? Tumbledome::PlayerOf(Tumbledome::Level::Instance()) : nullptr;
    const Tumbledome::Character* me = player ? player->Character() : nullptr;
    if (me) {
        const OnScreenCircle bubble = BubbleOnScreen(*me);
        const Engine::Vec2 at = bubble.centre;
        const float r = bubble.radius;
        // Screen points and rectangles both count y up from the bottom.
        const float clearTop = at.y + r * (1.0f + margin);
        const float homeTop = homeBottom + laidOut.size.y;
        const bool across = at.x + r > laidOut.min.x && at.x - r < laidOut.Max().x;
        if (bubble.inFront && across && homeBottom < clearTop && homeTop > at.y - r)
            lift = (clearTop - homeBottom) / pixelsPerUnit;
    }
    // With that home and a clear top of 460 the lift is 30 units; with no overlap or no player it
    // is 0.
    widget->AnchoredPosition(_home + Engine::Vec2{0.0f, lift});
}

} // namespace Content
