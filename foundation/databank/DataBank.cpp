/*
 * Turns the raw value into text, giving an empty string when there is none.
 */
#include "foundation/databank/DataBank.h"

namespace Kestrelworks::Internal::DataBank {

std::string DataBank::ToString() const {
    const UntypedValue value = RawValue();
    return value.HasValue() ? value.ToString() : std::string();
}

} // namespace Kestrelworks::Internal::DataBank
