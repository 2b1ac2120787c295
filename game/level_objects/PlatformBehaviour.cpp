/*
 * Does three separate jobs for a platform. Applying a theme sets the material on its renderers and
 * shows or hides the beams. A projectile hit runs a routine that may shatter the platform and then
 * gives the projectile back to the pool. The column rebuild casts a ray down, turns the distance
 * into a number of segments, clones the first beam and places the stand. The sums for the column
 * are static and touch no scene object, so they depend on their arguments alone.
 */
#include "game/level_objects/PlatformBehaviour.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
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
// Fraction of a segment under which a drop counts as a whole number of segments.
constexpr float kWholeSegmentTolerance = 1e-4f;

// A copy of a beam segment: name, local pose and its mesh renderer. Beams are drawn pieces
// only; anything else on the template is not copied.
engine::SceneObject* CloneBeam(const engine::SceneObject& beam, engine::SceneObject* parent) {
    engine::SceneObject* copy = engine::CreateObject(beam.name(), parent);
    copy->SetTag(beam.tag());
    copy->SetLayer(beam.layer());
    // Rotation and scale come from the template, but the position is not set here: the caller has
    // to place the copy.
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
    // The projectile may be destroyed during the frame of waiting. The Ref lets the routine notice
    // that and stop before using it.
    engine::Ref<engine::SceneObject> shot(projectile);
    co_await engine::NextFrame();
    if (!shot) co_return;
    // Shots on other layers leave a broken platform standing, and an intact platform does not
    // shatter at all.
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
            // The components are at least 0, so no shard is pushed towards negative x, y or z. The
            // largest impulse is (5, 5, 5).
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

bool PlatformBehaviour::CastBeamRay(float& distance) const {
    if (!BeamsContainer) return false;
    engine::RaycastHit hit;
    // The distance is written only on a hit, so a caller must test the result before using it.
    if (!engine::Physics::Raycast(BeamsContainer->transform().position(), {0, -1, 0}, kBeamRayLength, hit))
        return false;
    distance = hit.distance;
    return true;
}

// With 2-unit beams a drop of 7 gives ceil(3.4999) = 4 segments. A drop of 6.0001 gives 3.00005,
// which the tolerance brings just under 3, so it stays at 3 segments. A drop of 0 still gives 1.
// The height must be above zero because it is the divisor.
int PlatformBehaviour::BeamSegments(float distance, float beamsHeight) {
    // A ray's float error must not add a segment when the drop is a whole number of them.
    return std::max(1, int(std::ceil(distance / beamsHeight - kWholeSegmentTolerance)));
}

// Copy 1 of a 2-unit beam sits at y -2 and copy 3 at y -6.
engine::Vec3 PlatformBehaviour::BeamCopyPosition(int copy, float beamsHeight) {
    return {0, -beamsHeight * float(copy), 0};
}

// A drop of 7 puts the stand at local y -8. That matches the hit point only if the stand's parent
// shares the ray's origin and is neither rotated nor scaled.
engine::Vec3 PlatformBehaviour::StandPosition(float distance) { return {0, -kStandDepthBelowHit - distance, 0}; }

bool PlatformBehaviour::RebuildBeams() {
    if (FullPlatform) FullPlatform->SetActive(!IsBroken);
    if (BrokenPlatform) BrokenPlatform->SetActive(IsBroken);
    float distance = 0;
    // The ray is cast before anything is destroyed, so a miss keeps the old column. The model
    // switch above has taken place even when this returns false.
    if (!BeamsContainer || BeamsContainer->children().empty() || !CastBeamRay(distance)) return false;
    engine::SceneObject* container = BeamsContainer.Get();
    const engine::SceneObject& beam = *container->children().front();
    // Stops at index 1 to keep the template that the clones are made from. Going backwards keeps
    // the indices still to visit valid if a child leaves the list at once. The empty check above
    // matters here: size() - 1 on an empty list would wrap round to a huge number.
    for (size_t i = container->children().size() - 1; i >= 1; --i) engine::Destroy(container->children()[i].get());
    int segments = BeamSegments(distance, BeamsHeight);
    // The template is the first segment, so 4 segments need 3 clones.
    for (int i = 1; i <= segments - 1; ++i)
        CloneBeam(beam, container)->transform().SetLocalPosition(BeamCopyPosition(i, BeamsHeight));
    if (Stand) Stand->transform().SetLocalPosition(StandPosition(distance));
    return true;
}

void PlatformBehaviour::RegisterType() {
    engine::Reflect<PlatformBehaviour>("PlatformBehaviour")
        .Field("BeamsContainer", &PlatformBehaviour::BeamsContainer)
        .Field("Stand", &PlatformBehaviour::Stand)
        .Field("FullPlatform", &PlatformBehaviour::FullPlatform)
        .Field("BrokenPlatform", &PlatformBehaviour::BrokenPlatform)
        .Field("PlatformShards", &PlatformBehaviour::PlatformShards)
        .Field("Colliders", &PlatformBehaviour::Colliders)
        .Field("IsBroken", &PlatformBehaviour::IsBroken)
        .Field("BeamsHeight", &PlatformBehaviour::BeamsHeight);
}
