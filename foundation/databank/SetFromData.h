#pragma once
// A component that applies a value handed to it; the target of a listener's callback
// list (bind `Set`).
#include "engine/core/Component.h"

namespace Tumbledome {

template <class T>
class SetFromData : public Engine::Component {
public:
    /// Applies `data` to whatever the subclass drives.
    virtual void Set(T data) = 0;
};

} // namespace Tumbledome
