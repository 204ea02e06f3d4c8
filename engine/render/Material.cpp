/*
 * Clones a material from its settings alone, so the copy starts with no instance owner.
 */
#include "engine/render/Material.h"

namespace Engine {

std::shared_ptr<Material> Material::Clone() const {
    MaterialSettings copy = settings_;
    copy.name += " (Instance)";
    return Create(std::move(copy));
}

} // namespace Engine
