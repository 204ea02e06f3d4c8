#pragma once
// Forwards a parameterless data-bank event to a bound callback list.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/databank/Event.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

class EventListener : public Engine::Component {
public:
    Event* m_event = nullptr;         ///< the event listened to (authored; required)
    Engine::CallbackList<> OnInvoked; ///< called on each raise while enabled

protected:
    /// Subscribes; a listener without its event is an authoring error and is logged.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnRaiseEvents();

private:
    void Unsubscribe();

    Event* _subscribed = nullptr;
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
