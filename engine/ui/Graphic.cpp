/*
 * Ties a graphic to its object's UIRect and lets animation reach its colour channels by name.
 * While enabled it is entered in the rect's graphic_, which a Selectable without a targetGraphic
 * falls back on.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

UIRect* Graphic::rect() const { return UIRect::Of(*sceneObject()); }

void Graphic::OnCreate() { RequireUIRect(*this); }

void Graphic::OnEnable() {
    if (UIRect* r = rect()) r->graphic_ = this;
}

void Graphic::OnDisable() {
    // Cleared only if it still points here, since another graphic enabled later on the same rect
    // may have taken the slot.
    if (UIRect* r = rect(); r && r->graphic_ == this) r->graphic_ = nullptr;
    if (UISystem* ui = UISystem::Instance()) ui->Forget(this);
}

bool Graphic::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "alpha")
        color.a = value;
    else if (property == "r")
        color.r = value;
    else if (property == "g")
        color.g = value;
    else if (property == "b")
        color.b = value;
    else
        return false;
    return true;
}

// An unknown name returns false and leaves value as the caller had it.
bool Graphic::GetAnimatedFloat(std::string_view property, float& value) const {
    if (property == "alpha")
        value = color.a;
    else if (property == "r")
        value = color.r;
    else if (property == "g")
        value = color.g;
    else if (property == "b")
        value = color.b;
    else
        return false;
    return true;
}

void Graphic::RegisterType() {
    Reflect<Graphic>("Graphic").Field("color", &Graphic::color).Field("touchable", &Graphic::touchable);
}

}  // namespace engine
