#pragma once
// Ends the first match a set time into its play with a chosen result, so that a
// screenshot or a headless run can show the victory or the lose screen at a known moment:
// a win knocks every opponent out (the last one holding the bomb), a defeat knocks the
// player out.
#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace Content {

class MatchEnder : public Engine::Component {
public:
    bool win = true;
    float afterSeconds = 12.0f; ///< of play (game time) in the first round

    void Update() override;

private:
    bool _done = false;
    double _playSeconds = 0.0;
};

/// Puts a MatchEnder on `host` (an object that outlives the scene loads).
MatchEnder& EndFirstMatch(Engine::SceneObject& host, bool win, float afterSeconds);

} // namespace Content
