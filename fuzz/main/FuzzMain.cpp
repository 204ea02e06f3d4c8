// One libFuzzer target; TD_FUZZ_TARGET names the entry it runs (see FuzzEntries.h).
#include "fuzz/entries/FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

const Fuzz::Target& TheTarget() {
    // The lookup runs on the first call only; each later input reuses the stored pointer.
    static const Fuzz::Target* target = [] {
        const Fuzz::Target* found = Fuzz::FindTarget(TD_FUZZ_TARGET);
        // A misspelt TD_FUZZ_TARGET stops the process here, so the dereference below never meets
        // null.
        if (!found) {
            std::fprintf(stderr, "fuzz: no target named %s\n", TD_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return *target;
}

} // namespace

// Resolving the target during start-up makes a wrong name abort before an input is run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    (void)TheTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TheTarget().run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
