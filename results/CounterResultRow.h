#pragma once
// A result row with a whole-number counter, "x0" counting up to "x{Count}": how many
// times the action was done.
#include "results/CounterRowBase.h"

namespace Kestrelworks::Internal::Progression {

class CounterResultRow : public CounterRowBase<int> {
protected:
    std::string Prefix() const override { return "x"; }
    std::string Suffix() const override { return {}; }
    std::string Format(int value) const override { return std::to_string(value); }
};

} // namespace Kestrelworks::Internal::Progression
