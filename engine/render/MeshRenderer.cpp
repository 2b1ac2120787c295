/*
 * Gives the drawn mesh's bounds in world space, or a zero-size box at the object's position
 * without a mesh, and registers the class for reflection.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawnMesh();
    if (!m) return Bounds(transform().position(), Vec3::Zero());
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::RegisterType() {
    Reflect<MeshRenderer>("MeshRenderer").Base<RenderComponent>().Field("mesh", &MeshRenderer::mesh).Required();
}

}  // namespace engine
