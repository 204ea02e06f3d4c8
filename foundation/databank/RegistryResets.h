#pragma once
// The data bank's registries are process-wide by design (one value store and one
// subscription registry per type, shared by every asset), so they outlive a runtime.
// Each one files its reset here when it is first made; a runtime that ends runs them
// all, and the next runtime in the same process starts from empty registries. A runtime
// made for a while beside the game's (a replayed moment) works on twins of them instead.
namespace Kestrelworks::Internal::DataBank {

class RegistryResets {
public:
    /// Files the reset of one registry and the exchange of its contents with a twin kept
    /// aside (called once, when the registry is made).
    static void Add(void (*reset)(), void (*swapAside)());
    /// Empties every value store and subscription registry made so far.
    static void ResetAll();
    /// Exchanges every registry with its twin: the first call sets the game's values and
    /// subscriptions aside (leaving empty registries to a second runtime), the second,
    /// once those registries are emptied again, puts them back.
    static void SwapAllAside();
};

} // namespace Kestrelworks::Internal::DataBank
