#pragma once
// Forwards every change of any observable value, in untyped form.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/databank/DataBank.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

class RawDataListener : public Engine::Component {
public:
    DataBank* m_data = nullptr;                 ///< the value listened to (authored)
    Engine::CallbackList<UntypedValue> m_event; ///< the new value of each change, untyped

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnRaiseEvents(UntypedValue value);

private:
    void Unsubscribe();

    DataBank* _subscribed = nullptr;
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
