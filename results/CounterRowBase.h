#pragma once
// What the two counter rows share: a counter beside the description that counts up from
// 0 to Count over CounterAnimationDuration once the description has been revealed,
// playing the increase sound and raising CounterChanged on every change of the shown
// text. The rows differ in the counted type and in how a value is written.
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Tween.h"
#include "results/LevelResultRow.h"

#include <string>
#include <type_traits>

namespace Kestrelworks::Internal::Progression {

template <class T>
class CounterRowBase : public LevelResultRow {
public:
    Engine::Ref<Engine::TextLabel> counter;
    std::string counterIncreaseSound; ///< clip played on every change of the counter

    /// Raised with the new value each time the shown counter changes.
    Engine::AtomicEvent<T> CounterChanged;

    T Count() const { return _count; }
    void Count(T value) { _count = value; }
    float CounterAnimationDuration() const { return _counterAnimationDuration; }
    void CounterAnimationDuration(float seconds) { _counterAnimationDuration = seconds; }

    bool IsAnimating() const override { return LevelResultRow::IsAnimating() || _animateCounter; }
    void Hide() override {
        LevelResultRow::Hide();
        if (counter) counter->Text({});
    }
    Engine::Routine ShowLeftPart() override {
        const Busy busy(busy_);
        co_await LevelResultRow::ShowLeftPart();
        co_await ShowCount();
    }

    Engine::Routine ShowCount() {
        if (counter) counter->Text(Prefix() + "0" + Suffix());
        _animateCounter = true;
        Engine::Routine countUp = Count(T{0}, _count);
        co_await countUp;
        _animateCounter = false;
    }

    /// One step of the count-up: a changed value is shown, sounds and is announced.
    void UpdateCounter(T value) {
        if (!counter) return;
        const std::string formatted = Format(value);
        const std::string& shown = counter->Text();
        const std::string prefix = Prefix(), suffix = Suffix();
        const bool framed =
            shown.size() >= prefix.size() + suffix.size() && shown.starts_with(prefix) && shown.ends_with(suffix);
        if (framed && shown.substr(prefix.size(), shown.size() - prefix.size() - suffix.size()) == formatted) return;
        counter->Text(prefix + formatted + suffix);
        if (sound && !counterIncreaseSound.empty()) sound->Play(counterIncreaseSound);
        CounterChanged.Invoke(value);
    }

protected:
    virtual std::string Prefix() const = 0;
    virtual std::string Suffix() const = 0;
    virtual std::string Format(T value) const = 0;

private:
    Engine::Routine Count(T from, T to) {
        auto step = [this](T v) { UpdateCounter(v); };
        if constexpr (std::is_integral_v<T>) {
            return Utilities::Tween::IntTween(from, to, _counterAnimationDuration, step, {});
        } else {
            return Utilities::Tween::FloatTween(from, to, _counterAnimationDuration, step, {});
        }
    }

    bool _animateCounter = false;
    T _count{};
    float _counterAnimationDuration = 0.0f;
};

} // namespace Kestrelworks::Internal::Progression
