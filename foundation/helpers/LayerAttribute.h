#pragma once

namespace Tumbledome::Attributes {

/// Marks an integer setting as a physics-layer index for the authoring tools; it has no
/// behaviour at run time. Wrap the field's type: `LayerAttribute<int> waveLayer;`.
template <class T>
struct LayerAttribute {
    T value{};
    operator T() const { return value; }
};

} // namespace Tumbledome::Attributes
