#pragma once
// Common root of the data bank's assets (observable values and events).
#include "engine/core/DataAsset.h"

namespace Kestrelworks::Internal::DataBank {

class ReferenceBase : public Engine::DataAsset {
protected:
    ReferenceBase() = default;
};

} // namespace Kestrelworks::Internal::DataBank
