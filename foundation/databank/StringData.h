#pragma once
// The observable string value, which can also show any value as text.
#include "foundation/databank/DataBankTyped.h"

#include <string>

namespace Kestrelworks::Internal::DataBank::BasicTypes {

class StringData : public DataBankTyped<std::string> {
public:
    /// Sets Value to the text form of `obj` (see UntypedValue::ToString): the target
    /// of a callback list that should show a number, flag or vector as text.
    void FromObject(const UntypedValue& obj);
    template <class V>
    void FromObject(const V& obj) {
        FromObject(UntypedValue(obj));
    }
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
