/*
 * Connects the render and effect types to the data system in one call: first the resource loaders
 * for two reference keys, then the type registrations, with the small value types ahead of the
 * components, and last the validators.
 */
#include "engine/EngineTypes.h"
#include "engine/data/DataCheck.h"
#include "engine/data/ResourceLoaders.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    // The string is the key that data references use, so changing it here breaks the files that
    // use it.
    RegisterResourceLoader<Mesh>("mesh", &LoadMeshResource);
    RegisterResourceLoader<Material>("material", &LoadMaterialResource);
    Curve::RegisterType();
    Gradient::RegisterType();
    FloatRange::RegisterType();
    ColorRange::RegisterType();
    RenderComponent::RegisterType();
    MeshRenderer::RegisterType();
    SkinnedMeshRenderer::RegisterType();
    Light::RegisterType();
    ParticleSystem::RegisterType();
    TrailRenderer::RegisterType();
    LineRenderer::RegisterType();
    RegisterDataValidator("meshes", &ValidateMeshDataFile);
    RegisterDataValidator("materials", &ValidateMaterialDataFile);
}

}  // namespace engine
