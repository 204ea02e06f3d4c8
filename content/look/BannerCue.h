#pragma once
// The banner speaks only when it matters to the player: at a round's start (the player
// holds the bomb), when the bomb comes to the player, when the player passes it on, and
// through the last seconds while the player still holds it. Between those it is
// transparent, so it never sits over the arena for nothing. It drives the banner's own
// canvas group and words; the info banner component still switches the banner on for
// play and off after it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/i18n/Localization.h"

#include <optional>
#include <string>

namespace Engine {
class CanvasGroup;
class Image;
class TextLabel;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Content {

class BannerCue : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::TextLabel> text;
    Engine::Ref<Engine::Image> background;

    /// Seconds of the clock from which a player still holding the bomb is urged on.
    static constexpr int kUrgentSeconds = 5;
    static constexpr Engine::Rgba kCalm{0.16f, 0.42f, 0.92f, 0.92f};
    static constexpr Engine::Rgba kAlarm{0.86f, 0.12f, 0.1f, 0.95f};
    static constexpr Engine::Rgba kRelief{0.15f, 0.62f, 0.3f, 0.92f};

    /// The words shown now; empty while the banner is transparent.
    const std::string& Showing() const { return _showing; }

    /// Shows the message `key` (with the seconds `value` for its {0}, when given) in
    /// `colour` for `seconds` of real time.
    void Show(Tumbledome::I18n::Key key, Engine::Rgba colour, float seconds, std::optional<int> value = {});

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayStarted();
    void OnRoundOver();
    void OnBombOwnerChanged(Tumbledome::Character* holder);
    void OnSecondsChanged(int seconds);

    std::string _showing;
    double _until = 0.0; ///< real time at which the words go
    bool _playerHolds = false;
    bool _roundUnderway = false;
};

} // namespace Content
