#pragma once
// How a contestant looks: a see-through bubble with a coloured figure in it, a floating
// name, the bomb carried over the holder's head with its seconds, a crown, circling stun
// stars, tinted trails and coloured bursts. Only the look is made here; the character's
// body, anchors and controls come from the templates, which hand over the objects the
// look hangs on.
#include "engine/core/Math.h"

namespace Engine {
class SceneObject;
}

namespace Tumbledome {
class Character;
}

namespace Content {

struct GameAssets;

/// The colours one contestant is dressed in.
struct CharacterColours {
    Engine::Rgba body;   ///< the figure
    Engine::Rgba bubble; ///< the bubble's film (its alpha: how much it shows)
    Engine::Rgba trail;  ///< the trails' head colour
};

/// The player's violet: the one cool colour, so the player stands out in a crowd, and
/// darker than the water, so the player stands out on it.
CharacterColours PlayerColours();
/// One of the opponents' warm colours; consecutive indices never repeat within a field
/// of opponents (the palette has seven).
CharacterColours OpponentColours(int index);

/// The objects of a character the look hangs on.
struct CharacterAnchors {
    Engine::SceneObject* root = nullptr;   ///< the rolling body
    Engine::SceneObject* squish = nullptr; ///< turns with the heading, squashed on a slam
    Engine::SceneObject* above = nullptr;  ///< follows the top of the bubble, does not roll
    float ballRadius = 0.5f;
    bool isPlayer = false;
};

/// Builds the look under the anchors and sets the character's look fields (bubble,
/// renderers, materials, name label, bomb countdown, crown, effects, trails).
void DressCharacter(const CharacterAnchors& anchors, Tumbledome::Character& character, const GameAssets& assets,
                    const CharacterColours& colours);

} // namespace Content
