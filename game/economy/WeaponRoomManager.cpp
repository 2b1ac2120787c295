/*
 * Keeps one instantiated copy of a catalogue gun on show and turns the dolly. ChangeWeapon moves
 * index_ and calls Show, which removes the old copy and then rotates, scales and centres a new
 * one; that order matters because each measurement uses the world-space result of the steps before
 * it. OnUpdate touches only the dolly's rotation, either from a drag or from the idle turn.
 */
#include "game/economy/WeaponRoomManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/player/guns/Simple.h"

namespace {

constexpr int kPointer = 0;

// An empty path gives a null sprite, so the previous gun's icon does not linger on the image.
const engine::Sprite* IconOrNull(const std::string& path) {
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}

void ShowIcon(engine::UIImage* image, const std::string& path) {
    if (!image) return;
    image->sprite = IconOrNull(path);
    image->SizeToSprite();
}

// What the gun's meshes draw, in world space (its effects left out).
bool DrawnBounds(const engine::SceneObject& gun, engine::Bounds& all) {
    std::vector<engine::MeshRenderer*> renderers = gun.GetAllInChildren<engine::MeshRenderer>();
    if (renderers.empty()) return false;
    // Starting from a real box, not a default one, keeps unrelated space out of the result.
    all = renderers.front()->bounds();
    for (const engine::MeshRenderer* r : renderers) all.Encapsulate(r->bounds());
    return true;
}

}  // namespace

void WeaponRoomManager::RegisterType() {
    engine::Reflect<WeaponRoomManager>("WeaponRoomManager")
        .Field("Dolly", &WeaponRoomManager::Dolly)
        .Required()
        .Field("RotationSpeed", &WeaponRoomManager::RotationSpeed)
        .Field("WeaponParent", &WeaponRoomManager::WeaponParent)
        .Required()
        .Field("IndexText", &WeaponRoomManager::IndexText)
        .Field("GunOnPreview", &WeaponRoomManager::GunOnPreview)
        .Field("GunOffPreview", &WeaponRoomManager::GunOffPreview)
        .Field("Set", &WeaponRoomManager::Set)
        .Required()
        .Field("idleTurnSpeed", &WeaponRoomManager::idleTurnSpeed)
        .Field("previewRotation", &WeaponRoomManager::previewRotation)
        .Field("previewScale", &WeaponRoomManager::previewScale)
        .Field("fitLength", &WeaponRoomManager::fitLength)
        .Method("ChangeWeapon", &WeaponRoomManager::ChangeWeapon);
}

void WeaponRoomManager::OnStart() { Show(); }

void WeaponRoomManager::ChangeWeapon(int delta) {
    int count = Set ? int(Set->set.size()) : 0;
    if (count == 0) return;
    index_ += delta;
    // With 5 guns, going from 4 by +1 gives 5 and wraps to 0, and going from 0 by -1 gives -1 and
    // wraps to 4. A larger step also lands on the first or last gun, however far it overshoots.
    if (index_ >= count) index_ = 0;
    if (index_ < 0) index_ = count - 1;
    Show();
}

void WeaponRoomManager::Show() {
    // OnStart comes here without ChangeWeapon's check, so an empty catalogue has to be caught here
    // too.
    if (!Set || index_ < 0 || size_t(index_) >= Set->set.size() || !WeaponParent) return;
    // Destroying waits for the frame's end: the old gun is hidden now so only the new one counts.
    if (shown_) {
        shown_->SetActive(false);
        engine::Engine::Get().Destroy(shown_.Get());
    }
    // Cleared before the early returns below, so an empty entry or a failed instantiation leaves
    // no reference to the destroyed gun.
    shown_ = nullptr;
    const GunObject* gun = Set->set[size_t(index_)];
    if (!gun) return;
    engine::SceneObject* copy = gun->gunTemplate.Instantiate(WeaponParent.Get());
    if (!copy) return;
    if (auto* simple = copy->Get<Guns::Simple>(); simple && simple->Laser) simple->Laser->SetActive(false);
    copy->transform().SetRotation(engine::Quat::Euler(previewRotation));
    copy->transform().SetLocalScale(engine::Vec3::One() * previewScale);
    copy->transform().SetLocalPosition(engine::Vec3::Zero());
    engine::Bounds drawn;
    if (fitLength > 0 && DrawnBounds(*copy, drawn)) {
        // The box is aligned to the world axes, so its longest side is the gun's length only as
        // previewRotation has laid it out.
        float length = std::max({drawn.size().x, drawn.size().y, drawn.size().z});
        // With previewScale 3, a measured length of 6 and fitLength 4, the scale becomes 3 * 4 / 6
        // = 2 and the gun ends up 4 long. A zero length is skipped to avoid dividing by it.
        if (length > 0) copy->transform().SetLocalScale(engine::Vec3::One() * (previewScale * fitLength / length));
    }
    // Measured again because the fitted scale changed the box. Moving by the parent's position
    // minus the box's centre puts the middle of the gun, not its pivot, on WeaponParent.
    if (DrawnBounds(*copy, drawn))
        copy->transform().SetPosition(copy->transform().position() + WeaponParent->transform().position() -
                                      drawn.center);
    shown_ = copy;
    ShowIcon(GunOnPreview.Get(), gun->iconOn);
    ShowIcon(GunOffPreview.Get(), gun->iconOff);
    if (IndexText) IndexText->text = "(" + std::to_string(index_) + ") " + copy->name();
}

void WeaponRoomManager::OnUpdate() {
    if (!Dolly) return;
    engine::Transform& dolly = Dolly->transform();
    if (engine::Input::GetMouseButtonDown(kPointer)) {
        dragging_ = true;
        dragStartX_ = engine::Input::mousePosition().x;
        // The drag is measured from this rotation and not added up per frame, so bringing the
        // finger back to its start brings the dolly back too.
        dragStartRotation_ = dolly.rotation();
    }
    if (dragging_ && engine::Input::GetMouseButton(kPointer)) {
        // The near side of the gun follows the finger.
        float degrees = -(engine::Input::mousePosition().x - dragStartX_) * RotationSpeed;
        // At a RotationSpeed of 0.35, a drag of 100 pixels to the right gives -35 degrees.
        // Multiplying from the left turns about the world's vertical, whatever the dolly's own
        // tilt.
        dolly.SetRotation(engine::Quat::AngleAxis(degrees, engine::Vec3::Up()) * dragStartRotation_);
        return;
    }
    dragging_ = false;
    // Scaled by frame time: 15 degrees per second over a 0.02 s frame is 0.3 degrees, added to
    // wherever the last drag left the dolly.
    float idle = idleTurnSpeed * engine::Time::deltaTime();
    dolly.SetRotation(engine::Quat::AngleAxis(idle, engine::Vec3::Up()) * dolly.rotation());
}
