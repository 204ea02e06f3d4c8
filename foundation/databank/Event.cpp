/*
 * Raises the parameterless handlers filed under the asset's name, read afresh on each raise.
 */
#include "foundation/databank/Event.h"

namespace Kestrelworks::Internal::DataBank {

void Event::Invoke() { EventProvider::Invoke(ProviderKey(Name())); }

} // namespace Kestrelworks::Internal::DataBank
