#pragma once
// The tutorial manager's hints on the screen canvas: the gesture (a finger drawn in code
// over the lower half, where the stick is used, with its caption above) and the message
// that slides down from the top. Neither catches a touch, so play goes on beneath them.
#include "engine/core/SceneObject.h"

namespace Kestrelworks::Internal::TutorialManager {
class TutorialManager;
}

namespace Content {

struct GameContent;

inline constexpr const char* kTutorialHintsName = "TutorialHints";

Kestrelworks::Internal::TutorialManager::TutorialManager& BuildTutorialHints(Engine::SceneObject& canvas,
                                                                             const GameContent& content);

} // namespace Content
