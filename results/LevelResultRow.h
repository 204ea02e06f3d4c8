#pragma once
// One row of a level's result panel: a description with its icon on the left, and on the
// right a coin amount shown as "+{0}" that counts up, with a tick sound now and then.
//
// A row is created hidden (empty coin text, both parts inactive). Its appear clips are
// what make the two parts visible again: ShowLeftPart plays the description clip,
// ShowCoins the coin clip and then counts "+0" up to the amount.
//
//   row.SetDescription("Bomb passed");  row.SetIcon("icon_give_bomb");
//   co_await row.ShowLeftPart();
//   co_await row.ShowCoins(30, true, false);  // "+0" ... "+30"; CoinsAmount() is then 30
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace Engine {
class AudioSource;
class ClipPlayer;
class Image;
class SceneObject;
class TextLabel;
class Widget;
} // namespace Engine

namespace Kestrelworks::Internal::Progression {

class LevelResultRow : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> descriptionContainer; ///< holds the description and its icon
    Engine::Ref<Engine::TextLabel> description;
    Engine::Ref<Engine::Image> descriptionIcon;
    Engine::Ref<Engine::SceneObject> coinsContainer; ///< holds the amount and the coin icon
    Engine::Ref<Engine::TextLabel> coins;
    Engine::Ref<Engine::Image> coinsIcon; ///< flying coins start from its rectangle
    Engine::Ref<Engine::AudioSource> sound;
    std::string coinsSound;         ///< the coin tick's clip name
    float coinSoundInterval = 0.1f; ///< least count-up time between two ticks, seconds
    Engine::Ref<Engine::ClipPlayer> animation;
    std::string descriptionAppear; ///< clip revealing the description part
    std::string coinsAppear;       ///< clip revealing the coin part

    /// Raised each time the coin tick plays.
    Engine::AtomicEvent<> CoinSoundPlayed;

    float CoinsDuration() const { return _coinsDuration; }
    void CoinsDuration(float seconds) { _coinsDuration = seconds; }
    /// How many coin icons fly from this row when its coins are collected.
    int NumberOfCoins() const { return _numberOfCoins; }
    void NumberOfCoins(int count) { _numberOfCoins = count; }
    /// The amount the row settled on at the end of its last coin count-up (0 before any).
    int CoinsAmount() const { return _coinsAmount; }

    /// A reveal or count-up routine of the row runs (from its start to its end: a clip
    /// that has just stopped does not end it before the routine has moved on).
    virtual bool IsAnimating() const;
    /// Both parts inactive.
    virtual void Hide();
    /// Reveals the description part (counter rows then count their counter up).
    virtual Engine::Routine ShowLeftPart();

    /// The label is active exactly when `text` is not empty.
    void SetDescription(const std::string& text);
    /// The icon is active exactly when a picture is named.
    void SetIcon(const std::string& icon);
    Engine::Widget* GetCoinIconTransform() const;

    Engine::Routine ShowDescription();
    /// Reveals the coin part (unless `skipAnimation`) and counts the amount up to
    /// `coinsNumber` over CoinsDuration(), from 0 or from the settled amount.
    Engine::Routine ShowCoins(int coinsNumber, bool startFromZero, bool skipAnimation);
    /// One step of the coin count-up: a changed amount is shown and may tick.
    void UpdateCoins(int coinsNumber);

protected:
    /// Marks the row animating while a routine of it holds one.
    struct Busy {
        explicit Busy(int& counter) : count(counter) { ++count; }
        ~Busy() { --count; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        int& count;
    };

    void Awake() override;
    /// Plays `clip` (stopping any other) and waits until the animation player stops.
    Engine::Routine PlayClip(const std::string& clip);

    int busy_ = 0; ///< reveal and count-up routines running

private:
    float _timeSinceLastCoinSound = 0.0f;
    int _coinsAmount = 0;
    bool _animateCoins = false;
    float _coinsDuration = 0.5f;
    int _numberOfCoins = 0;
};

} // namespace Kestrelworks::Internal::Progression
