#pragma once
// Forwards a team event to a bound callback list.
#include "engine/core/Event.h"
#include "foundation/databank/BasicEventListenerBase.h"
#include "foundation/databank/TeamEvent.h"

namespace Tumbledome::Data {

class TeamEventListener : public Kestrelworks::Internal::DataBank::BasicTypes::BasicEventListenerBase<Team, TeamEvent> {
public:
    Engine::CallbackList<Team> onInvoked; ///< the team of each raise

protected:
    void OnRaiseEvents(Team value) override { onInvoked.Invoke(value); }
};

} // namespace Tumbledome::Data
