#pragma once
// Binds the seven lifecycle events to overridable hooks and applies a listen mode per
// hook to the component's enabled state. Shared by GameEventsBehaviour and
// GameEventsBehaviourSingleton<T>, which differ only in their default modes.
//
// Order within creation (the engine's Awake): subscribe the six hooks, apply
// `onAwake`, call OnAwake(), then, if a round is being played, OnPlayStart() at once so
// that a component created mid-play behaves as if it had seen the start. The hooks
// arrive whatever the enabled state: the subscriptions live from creation to OnDestroy.
#include "foundation/lifecycle/GameEventListenMode.h"
#include "foundation/lifecycle/GameEvents.h"

namespace Tumbledome::Events {

/// Listen modes of one lifecycle component, in declaration order.
struct GameEventListenModes {
    GameEventListenMode onAwake;
    GameEventListenMode onPreStart;
    GameEventListenMode onStart;
    GameEventListenMode onStop;
    GameEventListenMode onRoundStart;
    GameEventListenMode onRoundOver;
};

template <class Base>
class GameEventsHooks : public Base {
public:
    explicit GameEventsHooks(const GameEventListenModes& modes)
        : onAwake(modes.onAwake), onPreStart(modes.onPreStart), onStart(modes.onStart), onStop(modes.onStop),
          onRoundStart(modes.onRoundStart), onRoundOver(modes.onRoundOver) {}

    GameEventListenMode onAwake;      ///< applied at creation
    GameEventListenMode onPreStart;   ///< applied at OnPlayPreStart
    GameEventListenMode onStart;      ///< applied at OnPlayStart
    GameEventListenMode onStop;       ///< applied at OnPlayStop
    GameEventListenMode onRoundStart; ///< applied at OnRoundStarted
    GameEventListenMode onRoundOver;  ///< applied at OnRoundOver

    /// True between OnRoundStarted and OnRoundOver.
    bool IsRoundPlaying() const { return _isRoundPlaying; }

protected:
    virtual void OnAwake() {}
    virtual void OnLoadLevel() {}
    virtual void OnPlayPreStart() { Apply(onPreStart); }
    virtual void OnPlayStart() { Apply(onStart); }
    virtual void OnPlayStop(bool win) { Apply(onStop); }
    virtual void OnRoundStarted() {
        _isRoundPlaying = true;
        Apply(onRoundStart);
    }
    virtual void OnRoundOver() {
        _isRoundPlaying = false;
        Apply(onRoundOver);
    }
    /// Overrides call the base: it removes the six subscriptions.
    void OnDestroy() override {
        GameEvents::LevelLoaded.Remove(this, &GameEventsHooks::HandleLoadLevel);
        GameEvents::GamePreStart.Remove(this, &GameEventsHooks::HandlePreStart);
        GameEvents::GameStarted.Remove(this, &GameEventsHooks::HandleStart);
        GameEvents::GameOver.Remove(this, &GameEventsHooks::HandleStop);
        RoundEvents::NextRoundStarted.Remove(this, &GameEventsHooks::HandleRoundStarted);
        RoundEvents::RoundOver.Remove(this, &GameEventsHooks::HandleRoundOver);
    }

    void Awake() final {
        GameEvents::LevelLoaded.Add(this, &GameEventsHooks::HandleLoadLevel);
        GameEvents::GamePreStart.Add(this, &GameEventsHooks::HandlePreStart);
        GameEvents::GameStarted.Add(this, &GameEventsHooks::HandleStart);
        GameEvents::GameOver.Add(this, &GameEventsHooks::HandleStop);
        RoundEvents::NextRoundStarted.Add(this, &GameEventsHooks::HandleRoundStarted);
        RoundEvents::RoundOver.Add(this, &GameEventsHooks::HandleRoundOver);
        Apply(onAwake);
        OnAwake();
        if (PlayFlag::IsPlaying()) OnPlayStart();
    }

    void Apply(GameEventListenMode mode) {
        if (mode == GameEventListenMode::Activate) this->Enabled(true);
        if (mode == GameEventListenMode::Deactivate) this->Enabled(false);
    }

private:
    // Non-virtual trampolines give each subscription a stable identity while the hooks
    // themselves stay overridable.
    void HandleLoadLevel() { OnLoadLevel(); }
    void HandlePreStart() { OnPlayPreStart(); }
    void HandleStart() { OnPlayStart(); }
    void HandleStop(bool win) { OnPlayStop(win); }
    void HandleRoundStarted() { OnRoundStarted(); }
    void HandleRoundOver() { OnRoundOver(); }

    bool _isRoundPlaying = false;
};

} // namespace Tumbledome::Events
