/*
 * Renders an untyped value as text and stores it through Value.
 */
#include "foundation/databank/StringData.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

void StringData::FromObject(const UntypedValue& obj) { Value(obj.ToString()); }

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
