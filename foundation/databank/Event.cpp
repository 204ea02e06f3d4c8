/*
 * Raises parameterless events through the process-wide handler registry.
 */
#include "foundation/databank/Event.h"

namespace Kestrelworks::Internal::DataBank {

// Without a handler set under the name, this does nothing.
void Event::Invoke() { EventProvider::Invoke(ChannelKey()); }

} // namespace Kestrelworks::Internal::DataBank
