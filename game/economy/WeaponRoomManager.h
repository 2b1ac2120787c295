// WeaponRoomManager: the gun preview room. One catalogue gun at a time stands on the dolly
// above the stand; the next and previous buttons step through the catalogue (wrapping), a
// drag turns the dolly, and the dolly turns slowly by itself while nobody drags it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
class UIImage;
}  // namespace engine
class GunSet;

class WeaponRoomManager : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::SceneObject> Dolly;        // turned about the vertical axis
    float RotationSpeed = 0.35f;                   // degrees per screen pixel of drag
    engine::Ref<engine::SceneObject> WeaponParent;  // the gun shown is its only child
    engine::Ref<engine::Text> IndexText;            // "(index) template name"
    engine::Ref<engine::UIImage> GunOnPreview;
    engine::Ref<engine::UIImage> GunOffPreview;
    GunSet* Set = nullptr;
    float idleTurnSpeed = 15.0f;  // degrees per second while not dragged
    // World rotation (Euler degrees) and scale the gun is shown at; the gun's middle is put on
    // WeaponParent, whatever the length of the gun.
    engine::Vec3 previewRotation{0, 180, -90};
    float previewScale = 3.0f;
    // When above 0, the scale instead makes every gun this long (world units), so a pistol and
    // a rifle fill the same stand.
    float fitLength = 0;

    int index() const { return index_; }
    // Steps through the catalogue; past either end it wraps around.
    void ChangeWeapon(int delta);

    void OnStart() override;
    void OnUpdate() override;

private:
    void Show();

    engine::Ref<engine::SceneObject> shown_;  // the gun on the dolly
    int index_ = 0;
    bool dragging_ = false;
    float dragStartX_ = 0;
    engine::Quat dragStartRotation_;
};
