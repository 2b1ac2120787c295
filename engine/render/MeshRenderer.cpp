#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawnMesh();
    if (!m) return Bounds(transform().position(), Vec3::Zero());
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
