#pragma once
// One stage of the tournament on the result screens: its name, or "Win" or "Fail", a
// crown (a cup on the final) coloured when won and white otherwise, a background per
// status, celebration particles on a won stage, and a pulse while it is the stage just
// played.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class Image;
class SceneObject;
class TextLabel;
} // namespace Engine

class ScalePingPong;

namespace Tumbledome::UI {

class TournamentStep : public Engine::Component {
public:
    enum class Status { Win = 0, Fail = 1, Incomplete = 2 };
    enum class Step { FirstTurn = 0, Quarter = 1, Semi = 2, Final = 3 };

    Engine::Ref<::ScalePingPong> scalePingPong;
    Step step = Step::FirstTurn;
    // Text sizes are scales of the status label (1 = the size it was laid out at).
    float firstRoundTextSize = 1.0f;
    float quarterTextSize = 1.0f;
    float semiTextSize = 1.0f;
    float finalTextSize = 1.0f;
    Engine::Ref<Engine::Image> crownImage;
    std::string crown, crownWhite, cup, cupWhite;
    Engine::Rgba crownWhiteColor{1.0f, 1.0f, 1.0f, 0.55f};
    Engine::Ref<Engine::Image> background;
    std::string winBackground, failBackground, incompleteBackground, finalBackground;
    // Backgrounds are drawn shapes, so each status also has a tint.
    Engine::Rgba winBackgroundColor{0.13f, 0.55f, 0.25f, 0.95f};
    Engine::Rgba failBackgroundColor{0.62f, 0.16f, 0.16f, 0.95f};
    Engine::Rgba incompleteBackgroundColor{0.07f, 0.08f, 0.13f, 0.78f};
    Engine::Rgba finalBackgroundColor{0.30f, 0.20f, 0.45f, 0.9f};
    Engine::Ref<Engine::TextLabel> statusText;
    Engine::Rgba winColor{1.0f, 0.84f, 0.28f, 1.0f};
    Engine::Rgba failColor{1.0f, 0.85f, 0.82f, 1.0f};
    Engine::Rgba incompleteColor{1.0f, 1.0f, 1.0f, 0.85f};
    Engine::Rgba finalColor{1.0f, 0.84f, 0.28f, 1.0f};
    float winTextSize = 1.0f;
    float failTextSize = 1.0f;
    Engine::Ref<Engine::SceneObject> particles;

    bool IsFinal() const { return step == Step::Final; }
    Status CurrentStatus() const { return _status; }
    bool IsCurrent() const { return _current; }

    void SetStatus(Status status);
    /// The pulse runs only on the current step; the others are put back to scale 1.
    void SetCurrent(bool current);
    /// The stage name's size for this step.
    void SetStepTextSize();

private:
    void TextSize(float size);

    Status _status = Status::Incomplete;
    bool _current = false;
};

} // namespace Tumbledome::UI
