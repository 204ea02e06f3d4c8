/*
 * Keeps a process-wide list of function pairs, one per filed registry, and runs either half over
 * the whole list in filing order.
 */
#include "foundation/databank/RegistryResets.h"

#include <vector>

namespace Kestrelworks::Internal::DataBank {

namespace {

struct Registry {
    void (*reset)();
    void (*swapAside)();
};

// Built on first use, so an Add during static initialisation already finds the list.
std::vector<Registry>& Resets() {
    static std::vector<Registry> resets;
    return resets;
}

} // namespace

void RegistryResets::Add(void (*reset)(), void (*swapAside)()) { Resets().push_back({reset, swapAside}); }

void RegistryResets::ResetAll() {
    for (const Registry& registry : Resets()) registry.reset();
}

void RegistryResets::SwapAllAside() {
    for (const Registry& registry : Resets()) registry.swapAside();
}

} // namespace Kestrelworks::Internal::DataBank
