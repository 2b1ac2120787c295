/*
 * Publishes itself as the group of the UIRect on its own object while enabled. OnCreate makes sure
 * that rect exists, and alpha can also be driven by name through the animation calls.
 */
#include "engine/ui/UIGroup.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

bool UIGroup::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha") return false;
    alpha = value;
    return true;
}

bool UIGroup::GetAnimatedFloat(std::string_view property, float& value) const {
    if (property != "alpha") return false;
    value = alpha;
    return true;
}

void UIGroup::OnCreate() { RequireUIRect(*this); }

void UIGroup::OnEnable() {
    if (UIRect* r = UIRect::Of(*sceneObject())) r->group_ = this;
}

void UIGroup::OnDisable() {
    // Clears the link only if it still points here, so another group that has since taken the rect
    // keeps it.
    if (UIRect* r = UIRect::Of(*sceneObject()); r && r->group_ == this) r->group_ = nullptr;
}

void UIGroup::RegisterType() {
    Reflect<UIGroup>("UIGroup")
        .Field("alpha", &UIGroup::alpha)
        .Field("interactable", &UIGroup::interactable)
        .Field("blocksTouches", &UIGroup::blocksTouches);
}

}  // namespace engine
