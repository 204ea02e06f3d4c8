#include "engine/render/Renderer.h"

namespace Engine {

namespace {
std::uint64_t gNextRendererId = 1;
} // namespace

Renderer::Renderer() : id_(gNextRendererId++) {}

void Renderer::sharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t index) {
    std::shared_ptr<Material>& slot = materials_[index];
    if (!slot) return nullptr;
    // The id, not the address, marks ownership: a later renderer at the same address must
    // not take another's copy for its own.
    if (slot->InstanceOwnerInternal() != id_) {
        slot = slot->Clone();
        slot->InstanceOwnerInternal(id_);
    }
    return slot;
}

std::shared_ptr<Material> Renderer::material() { return materials_.empty() ? nullptr : OwnCopy(0); }

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
    return materials_;
}

} // namespace Engine
