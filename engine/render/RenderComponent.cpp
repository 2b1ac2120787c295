/*
 * Handles the material, the renderer registration and the animated properties that drawable
 * components have in common. The shared material is only pointed at; material() makes a private
 * copy on first use, and that copy is drawn from then on. SetAnimatedFloat goes through
 * material(), so a first animated write also makes the copy, while GetAnimatedFloat reads what is
 * drawn and creates nothing. registered_ tells the destructor whether it still has to unregister.
 */
#include "engine/render/RenderComponent.h"

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

// "name.c" -> channel index of c (x/r 0, y/g 1, z/b 2, w/a 3), or -1.
int ChannelIndex(char c) {
    switch (c) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// Any index other than 0 to 2 means w, so a -1 from ChannelIndex must be ruled out first.
float& Channel(Vec4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }

constexpr std::string_view kMaterialPrefix = "material.";

}  // namespace

RenderComponent::~RenderComponent() {
    if (registered_ && Engine::Exists())
        if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->Unregister(this);
}

// Destroys the own instance even when m is the current asset, so references from earlier
// material() calls become invalid.
void RenderComponent::SetSharedMaterial(const Material* m) {
    shared_ = m;
    own_.reset();
}

Material& RenderComponent::material() {
    // Later changes to the shared asset don't reach this copy.
    if (!own_) own_ = std::make_unique<Material>(shared_ ? *shared_ : Material(std::string(defaultShader())));
    return *own_;
}

void RenderComponent::OnEnable() {
    Engine::Get().System<Renderer>().Register(this);
    registered_ = true;
}

void RenderComponent::OnDisable() {
    if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->Unregister(this);
    registered_ = false;
}

bool RenderComponent::SetAnimatedFloat(std::string_view property, float value) {
    if (!property.starts_with(kMaterialPrefix)) return false;
    std::string_view name = property.substr(kMaterialPrefix.size());
    size_t dot = name.rfind('.');
    // Exactly one channel letter must follow the last dot: "_Offset.x" means x of _Offset, while
    // "_Offset.q" is taken as a float with that whole name.
    if (dot != std::string_view::npos && dot + 2 == name.size() && ChannelIndex(name.back()) >= 0) {
        Material& m = material();
        std::string_view base = name.substr(0, dot);
        // The whole vector is read and written back to change one channel.
        Vec4 v = m.GetVector(base, m.HasProperty(base) ? Vec4{} : Vec4{1, 1, 1, 1});
        Channel(v, ChannelIndex(name.back())) = value;
        m.SetVector(base, v);
        return true;
    }
    material().SetFloat(name, value);
    return true;
}

bool RenderComponent::GetAnimatedFloat(std::string_view property, float& value) const {
    if (!property.starts_with(kMaterialPrefix)) return false;
    const Material* m = drawnMaterial();
    std::string_view name = property.substr(kMaterialPrefix.size());
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot + 2 == name.size() && ChannelIndex(name.back()) >= 0) {
        std::string_view base = name.substr(0, dot);
        if (!m || !m->HasProperty(base)) return false;
        Vec4 v = m->GetVector(base);
        value = Channel(v, ChannelIndex(name.back()));
        return true;
    }
    // On false, `value` is left as it was.
    if (!m || !m->HasProperty(name)) return false;
    value = m->GetFloat(name);
    return true;
}

bool IsVisibleFrom(const RenderComponent& renderer, const Camera& camera) {
    return TestPlanesAABB(camera.FrustumPlanes(), renderer.bounds());
}

void RenderComponent::RegisterType() {
    // "material" reads the shared asset, not the own instance, and writing it drops that instance.
    Reflect<RenderComponent>("RenderComponent")
        .Field("castShadows", &RenderComponent::castShadows)
        .Field("receiveShadows", &RenderComponent::receiveShadows)
        .Field("sortingOrder", &RenderComponent::sortingOrder)
        .Property("material", &RenderComponent::sharedMaterial, &RenderComponent::SetSharedMaterial);
}

}  // namespace engine
