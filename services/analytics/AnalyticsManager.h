#pragma once
// Reports the progress of play to the services facade: a progression event at every
// play start and at the level's end, and a design event with how long it was played.
#include "foundation/lifecycle/GameEventsBehaviour.h"

#include <string>

namespace Tumbledome::Managers {

class AnalyticsManager : public Events::GameEventsBehaviour {
public:
    /// The number in the "000" format (more digits when it needs them).
    static std::string FormatId(int id);
    /// "W" + world + "L" + level, from the saved progress at the moment of the call.
    static std::string GetLevelId();
    float CurrentGameplayTime() const { return _currentGameplayTime; }

    void Update() override;

protected:
    void OnAwake() override;
    void OnPlayStart() override;
    void OnPlayStop(bool win) override;

private:
    bool _trackGameplayTime = false;
    float _currentGameplayTime = 0.0f;
};

} // namespace Tumbledome::Managers
