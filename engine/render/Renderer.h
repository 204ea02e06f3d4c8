#pragma once
// The base of everything drawn in the world (meshes, trails, lines): an enabled flag (the
// component's own) and a list of materials. The renderer draws an enabled renderer on an
// object active in the hierarchy; nothing draws in headless runs, but the state is kept.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Renderer : public Component {
public:
    Renderer();

    /// The materials as assigned, shared with whoever else holds them.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void sharedMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    /// The first material as assigned (null when there is none).
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void sharedMaterial(std::shared_ptr<Material> material);

    /// This renderer's own first material: on first use (and after a shared material was
    /// assigned) the first material is replaced by a copy that only this renderer holds,
    /// so changing it changes no other renderer. Null when there is no material.
    std::shared_ptr<Material> material();
    /// Assigns the first material as given (no copy is made; reading material() next
    /// copies it unless it is already this renderer's own copy).
    void material(std::shared_ptr<Material> material) { sharedMaterial(std::move(material)); }
    /// Every material made this renderer's own, as material() does for the first.
    const std::vector<std::shared_ptr<Material>>& materials();

    /// Stable id of this renderer (never reused in a run).
    std::uint64_t RendererId() const { return id_; }

private:
    std::shared_ptr<Material> OwnCopy(std::size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::uint64_t id_;
};

} // namespace Engine
