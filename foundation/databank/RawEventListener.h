#pragma once
// Forwards every payload of any event, in untyped form. Parameterless events have no
// payload and never reach it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/databank/BaseEvent.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

class RawEventListener : public Engine::Component {
public:
    BaseEvent* m_event = nullptr;                 ///< the event listened to (authored)
    Engine::CallbackList<UntypedValue> OnInvoked; ///< the payload of each raise, untyped

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnRaiseEvents(UntypedValue value);

private:
    void Unsubscribe();

    BaseEvent* _subscribed = nullptr;
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
