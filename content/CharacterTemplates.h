#pragma once
// The player's and the opponents' character templates: bubble body, anchors, slam
// volumes, effects, name label and bomb countdown.
#include "engine/core/World.h"

#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Content {

struct GameAssets;

struct CharacterTemplates {
    Engine::Template player;
    Engine::Template opponent;
};

/// Templates whose characters use `controller` for their animator.
CharacterTemplates MakeCharacterTemplates(std::shared_ptr<const Engine::AnimatorController> controller,
                                          const GameAssets& assets);

} // namespace Content
