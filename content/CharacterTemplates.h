#pragma once
// The player's and the opponents' character templates: bubble body, anchors, slam
// volumes, effects, name label and bomb countdown.
#include "engine/core/World.h"
#include "match/config/Tuning.h"

#include <memory>

namespace Engine {
class AnimatorController;
namespace BT {
class TreeScript;
}
} // namespace Engine

namespace Tumbledome {
class NameGenerator;
}

namespace Content {

struct GameAssets;

/// Radius of a contestant's ball at size 1: the collider and the drawn bubble.
inline constexpr float kBallRadius = 0.5f;

struct CharacterTemplates {
    Engine::Template player;
    Engine::Template opponent;
};

/// What the opponents think with: their tree (null: they stand idle) and where their
/// display names come from (null: the label is left empty).
struct OpponentMinds {
    std::shared_ptr<const Engine::BT::TreeScript> tree;
    std::shared_ptr<Tumbledome::NameGenerator> names;
};

/// Templates whose characters use `controller` for their animator and read `tuning`.
CharacterTemplates MakeCharacterTemplates(std::shared_ptr<const Engine::AnimatorController> controller,
                                          const GameAssets& assets, const Tumbledome::Tuning& tuning,
                                          OpponentMinds minds = {});

} // namespace Content
