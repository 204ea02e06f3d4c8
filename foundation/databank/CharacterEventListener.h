#pragma once
// Forwards a character event to a bound callback list.
#include "engine/core/Event.h"
#include "foundation/databank/BasicEventListenerBase.h"
#include "foundation/databank/CharacterEvent.h"

namespace Tumbledome::Data {

class CharacterEventListener
    : public Kestrelworks::Internal::DataBank::BasicTypes::BasicEventListenerBase<Character*, CharacterEvent> {
public:
    Engine::CallbackList<Character*> onInvoked; ///< the character of each raise

protected:
    void OnRaiseEvents(Character* value) override { onInvoked.Invoke(value); }
};

} // namespace Tumbledome::Data
