#pragma once
// Draws a mesh with its materials. Meshes are made in code and registered with the
// renderer under a name ("Sphere", "Bowl", ...); this component only names one.
//
//   auto& body = object.AddComponent<MeshRenderer>();
//   body.Mesh("Sphere");
//   body.sharedMaterial(Material::Create({.name = "Bubble", .color = {1, 1, 1, 0.3f}, .transparent = true}));
#include "engine/render/Renderer.h"
#include "engine/render/gl/RenderMeshes.h"

#include <string>

namespace Engine {

class MeshRenderer : public Renderer {
public:
    /// Name of the mesh to draw; empty draws nothing. The name is resolved to the mesh's
    /// id here, once, so that drawing looks up no name.
    const std::string& Mesh() const { return mesh_; }
    void Mesh(std::string mesh) {
        mesh_ = std::move(mesh);
        meshId_ = RenderMeshes::Id(mesh_);
    }
    /// The id of the named mesh (kNoMesh when unnamed).
    MeshId MeshIdentity() const { return meshId_; }
    /// Whether the mesh casts shadows on other surfaces.
    bool CastShadows() const { return castShadows_; }
    void CastShadows(bool cast) { castShadows_ = cast; }

private:
    std::string mesh_;
    MeshId meshId_ = kNoMesh;
    bool castShadows_ = true;
};

} // namespace Engine
