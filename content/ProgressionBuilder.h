#pragma once
// The menu's progression strip (the tournament's world, its four stages with the final as
// boss, the next world's picture), the world's name and the wallet, all refreshed from
// the save at every menu entry.
#include "engine/core/SceneObject.h"

namespace Content {

struct GameAssets;
struct GameContent;

inline constexpr const char* kProgressionName = "Progression";

void BuildMenuProgression(Engine::SceneObject& menuContent, const GameContent& content, const GameAssets& assets);

} // namespace Content
