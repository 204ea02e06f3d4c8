#pragma once
// A lit surface description: colour, transparency and emission, for the renderer to draw
// with. Materials are shared: many renderers may hold the same one, and changing it
// changes them all; Renderer::material() gives a renderer its own copy on first use.
//
//   auto body = Material::Create({.name = "Body", .color = {0.2f, 0.6f, 1.0f, 1.0f}});
//   renderer.sharedMaterial(body);
//   renderer.material()->Color({1, 0, 0, 1});   // only this renderer turns red
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

struct MaterialSettings {
    std::string name = "Material";
    Rgba color{1.0f, 1.0f, 1.0f, 1.0f};    ///< base colour; its alpha matters when transparent
    bool transparent = false;              ///< blended with what is behind by the colour's alpha
    Rgba emission{0.0f, 0.0f, 0.0f, 1.0f}; ///< light the surface gives off (black: none)
    float smoothness = 0.5f;               ///< 0 matte .. 1 glossy
    float ripple = 0.0f;                   ///< 0 still .. 1 rippling water: moving waves in its shading
};

class Material : public Object {
public:
    explicit Material(MaterialSettings settings) : settings_(std::move(settings)) {}
    static std::shared_ptr<Material> Create(MaterialSettings settings = {}) {
        return std::make_shared<Material>(std::move(settings));
    }

    const std::string& Name() const { return settings_.name; }
    void Name(std::string name) { settings_.name = std::move(name); }
    Rgba Color() const { return settings_.color; }
    void Color(Rgba color) { settings_.color = color; }
    bool Transparent() const { return settings_.transparent; }
    void Transparent(bool transparent) { settings_.transparent = transparent; }
    Rgba Emission() const { return settings_.emission; }
    void Emission(Rgba emission) { settings_.emission = emission; }
    float Smoothness() const { return settings_.smoothness; }
    void Smoothness(float smoothness) { settings_.smoothness = smoothness; }
    float Ripple() const { return settings_.ripple; }
    void Ripple(float ripple) { settings_.ripple = ripple; }
    const MaterialSettings& Settings() const { return settings_; }

    /// A new material with the same settings, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    /// Id of the renderer that made this material as its own copy (0: none).
    std::uint64_t InstanceOwnerInternal() const { return instanceOwner_; }
    void InstanceOwnerInternal(std::uint64_t renderer) { instanceOwner_ = renderer; }

private:
    MaterialSettings settings_;
    std::uint64_t instanceOwner_ = 0;
};

} // namespace Engine
