#include "game/level_objects/PlatformBehaviour.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationEvents.h"

namespace {

constexpr const char* kPlayerProjectileLayer = "PlayerProjectile";
// "Unlimited" for the downward ray: far below any level. The physics queries miss everything
// when given Physics::kInfinity as the length.
constexpr float kBeamRayLength = 10000.0f;

// A copy of a beam segment: name, local pose and its mesh renderer. Beams are drawn pieces
// only; anything else on the template is not copied.
engine::SceneObject* CloneBeam(const engine::SceneObject& beam, engine::SceneObject* parent) {
    engine::SceneObject* copy = engine::CreateObject(beam.name(), parent);
    copy->SetTag(beam.tag());
    copy->SetLayer(beam.layer());
    copy->transform().SetLocalRotation(beam.transform().localRotation());
    copy->transform().SetLocalScale(beam.transform().localScale());
    if (const auto* renderer = beam.Get<engine::MeshRenderer>()) {
        auto* r = copy->AddComponent<engine::MeshRenderer>(renderer->mesh, renderer->sharedMaterial());
        r->castShadows = renderer->castShadows;
        r->receiveShadows = renderer->receiveShadows;
    }
    return copy;
}

}  // namespace

void PlatformBehaviour::OnEnable() {
    if (auto* themeable = Get<Themeable>())
        themeable->Apply = [this](const ThemeObject& t, const BackgroundObject* b) { ApplyTheme(t, b); };
}

void PlatformBehaviour::ProjectileProcedure(engine::SceneObject* projectile) {
    StartRoutine(ProjectileRoutine(projectile));
}

engine::Routine PlatformBehaviour::ProjectileRoutine(engine::SceneObject* projectile) {
    engine::Ref<engine::SceneObject> shot(projectile);
    co_await engine::NextFrame();
    if (!shot) co_return;
    if (IsBroken && shot->layer() == engine::LayerMask::NameToLayer(kPlayerProjectileLayer)) Shatter();
    PoolManager::Instance()->destroy(shot.Get());
}

void PlatformBehaviour::Shatter() {
    if (shattered_) return;
    shattered_ = true;
    if (Colliders)
        for (engine::Collider* c : Colliders->GetAllInChildren<engine::Collider>()) c->SetEnabled(false);
    if (BrokenPlatform) BrokenPlatform->SetActive(false);
    if (PlatformShards) {
        PlatformShards->SetActive(true);
        for (engine::RigidBody* rb : PlatformShards->GetAllInChildren<engine::RigidBody>()) {
            engine::Vec3 impulse{engine::Random::Range(0.0f, kShardImpulseMax),
                                 engine::Random::Range(0.0f, kShardImpulseMax),
                                 engine::Random::Range(0.0f, kShardImpulseMax)};
            rb->AddForce(impulse, engine::ForceMode::Impulse);
            engine::Destroy(rb->sceneObject(), kShardLifetime);
        }
    }
    VibrationEvents::Heavy();
    Korvel::Audio::SoundManager::Instance()->PlaySound("crash", kCrashSoundVariants);
}

void PlatformBehaviour::ApplyTheme(const ThemeObject& theme, const BackgroundObject*) {
    if (BeamsContainer) BeamsContainer->SetActive(!theme.HidePlatformBeams);
    for (engine::MeshRenderer* r : sceneObject()->GetAllInChildren<engine::MeshRenderer>(true))
        r->SetSharedMaterial(theme.PlatformMaterial);
}

bool PlatformBehaviour::RebuildBeams() {
    if (FullPlatform) FullPlatform->SetActive(!IsBroken);
    if (BrokenPlatform) BrokenPlatform->SetActive(IsBroken);
    if (!BeamsContainer || BeamsContainer->children().empty()) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(BeamsContainer->transform().position(), {0, -1, 0}, kBeamRayLength, hit))
        return false;
    engine::SceneObject* container = BeamsContainer.Get();
    const engine::SceneObject& beam = *container->children().front();
    for (size_t i = container->children().size() - 1; i >= 1; --i) engine::Destroy(container->children()[i].get());
    int segments = int(std::ceil(hit.distance / BeamsHeight));
    for (int i = 1; i <= segments - 1; ++i)
        CloneBeam(beam, container)->transform().SetLocalPosition({0, -BeamsHeight * float(i), 0});
    if (Stand) Stand->transform().SetLocalPosition({0, -kStandDepthBelowHit - hit.distance, 0});
    return true;
}
