#pragma once
// The data bank's registries are process-wide by design (one value store and one
// subscription registry per type, shared by every asset), so they outlive a runtime.
// Each one files its reset here when it is first made; a runtime that ends runs them
// all, and the next runtime in the same process starts from empty registries.
namespace Kestrelworks::Internal::DataBank {

class RegistryResets {
public:
    /// Files the reset of one registry (called once, when the registry is made).
    static void Add(void (*reset)());
    /// Empties every value store and subscription registry made so far.
    static void ResetAll();
};

} // namespace Kestrelworks::Internal::DataBank
