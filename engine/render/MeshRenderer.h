// MeshRenderer: draws a mesh at its object's transform with its material.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class MeshRenderer : public RenderComponent {
public:
    static void RegisterType();
    // The mesh asset (primitives, data meshes); nullptr draws nothing. Not owned.
    const Mesh* mesh = nullptr;

    MeshRenderer() = default;
    explicit MeshRenderer(const Mesh* m, const Material* material = nullptr) : mesh(m) { SetSharedMaterial(material); }

    Bounds bounds() const override;
    const Mesh* drawnMesh() const override { return mesh; }
};

}  // namespace engine
