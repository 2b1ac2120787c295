/*
 * Computes a virtual camera's pose by passing its transform through the enabled extensions, and
 * keeps the camera in the brain's list while it is enabled. The placed pose is written back to the
 * transform and is where the next frame's damping starts. snap_ is raised on enabling or by
 * SnapNextUpdate and lasts for one update.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/Confiner2D.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// A disabled extension counts as absent, and since the lookup is repeated each update, toggling
// one takes effect at the next.
template <class T>
T* Extension(const VirtualCamera& camera) {
    T* t = camera.Get<T>();
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

}  // namespace

bool VirtualCamera::isLive() const {
    if (!Engine::Exists()) return false;
    const CameraBrain* brain = Engine::Get().FindSystem<CameraBrain>();
    return brain && brain->liveCamera() == this;
}

void VirtualCamera::OnEnable() {
    snap_ = true;
    Engine::Get().System<CameraBrain>().Add(this);
}

void VirtualCamera::OnDisable() {
    // The engine may already be gone when this runs, and then there is no list to leave.
    if (!Engine::Exists()) return;
    if (CameraBrain* brain = Engine::Get().FindSystem<CameraBrain>()) brain->Remove(this);
}

void VirtualCamera::UpdateState(float deltaTime, float aspect) {
    Transform& t = transform();
    Vec3 position = t.position();
    const Quat rotation = t.rotation();
    SceneObject* target = follow.Get();
    Vec3 targetPosition = target ? target->transform().position() : Vec3();

    if (CameraFraming* framing = Extension<CameraFraming>(*this); framing && target) {
        // Place adds targetOffset itself, so it is given the plain target position; passing this
        // sum would apply the offset twice. The sum only sets the confiner's depth.
        targetPosition += framing->targetOffset;
        position = framing->Place(position, rotation, target->transform().position(), lens, aspect, deltaTime, snap_);
    }
    if (Confiner2D* confiner = Extension<Confiner2D>(*this))
        position = confiner->Confine(position, rotation, lens, aspect, target ? &targetPosition : nullptr);
    // Stored before the noise is applied; otherwise each frame's shake would feed into the next
    // frame's placement and build up.
    t.SetPosition(position);

    state_.position = position;
    state_.rotation = rotation;
    state_.lens = lens;
    if (CameraNoise* noise = Extension<CameraNoise>(*this)) {
        noise->Advance(deltaTime);
        noise->Apply(state_.position, state_.rotation);
    }
    // Cleared even when no framing made use of it, so a framing enabled later starts damped.
    snap_ = false;
}

void VirtualCamera::RegisterType() {
    // Registered ahead of VirtualCamera, whose lens field has this type.
    Reflect<LensSettings>("LensSettings")
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
    Reflect<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lens", &VirtualCamera::lens)
        .Field("blendInTime", &VirtualCamera::blendInTime);
}

}  // namespace engine
