#include "foundation/databank/RegistryResets.h"

#include <vector>

namespace Kestrelworks::Internal::DataBank {

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

void RegistryResets::Add(void (*reset)()) { Resets().push_back(reset); }

void RegistryResets::ResetAll() {
    for (void (*reset)() : Resets()) reset();
}

} // namespace Kestrelworks::Internal::DataBank
