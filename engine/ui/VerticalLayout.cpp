#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

UIRect* LaidOutChild(const SceneObject& child) {
    if (!child.activeInHierarchy()) return nullptr;
    UIRect* r = UIRect::Of(child);
    return r && r->isActiveAndEnabled() ? r : nullptr;
}

// A child's own size in reference units, from its anchors within the layout's size.
Vec2 CurrentSize(const UIRect& child, Vec2 parentSize) {
    return Mul(child.anchorMax - child.anchorMin, parentSize) + child.sizeDelta;
}

}  // namespace

// A controlled side of a child is overwritten every pass, so its own size on that side is the
// one it had when this layout first took it over.
Vec2 VerticalLayout::OwnSize(UIRect& child, Vec2 parentSize) const {
    Vec2 current = CurrentSize(child, parentSize);
    if (child.layoutOwner_ != instanceId()) {
        child.layoutOwner_ = instanceId();
        child.layoutOwnSize_ = current;
    }
    return {childControlWidth ? child.layoutOwnSize_.x : current.x,
            childControlHeight ? child.layoutOwnSize_.y : current.y};
}

void VerticalLayout::OnCreate() { RequireUIRect(*this); }

void VerticalLayout::OnEnable() {
    if (UIRect* r = UIRect::Of(*sceneObject())) r->layoutGroup_ = this;
}

void VerticalLayout::OnDisable() {
    if (UIRect* r = UIRect::Of(*sceneObject()); r && r->layoutGroup_ == this) r->layoutGroup_ = nullptr;
}

void VerticalLayout::Arrange(const UIRect& self, const SceneObject& object) const {
    Vec2 area = self.size();
    float innerWidth = area.x - padding.left - padding.right;
    float innerHeight = area.y - padding.top - padding.bottom;

    int count = 0;
    float heights = 0;
    for (const auto& child : object.children())
        if (UIRect* r = LaidOutChild(*child)) {
            heights += OwnSize(*r, area).y;
            ++count;
        }
    if (count == 0) return;

    float hFraction = HorizontalFraction(childAlignment), vFraction = VerticalFractionFromTop(childAlignment);
    float extra = innerHeight - heights - spacing * float(count - 1);
    float slotExtra = childForceExpandHeight && extra > 0 ? extra / float(count) : 0.0f;
    float y = padding.top + (extra - slotExtra * float(count)) * vFraction;
    for (const auto& child : object.children()) {
        UIRect* r = LaidOutChild(*child);
        if (!r) continue;
        Vec2 own = OwnSize(*r, area);
        float w = childControlWidth && childForceExpandWidth ? innerWidth : own.x;
        float slot = own.y + slotExtra;
        float h = childControlHeight ? slot : own.y;
        float x = padding.left + (innerWidth - w) * hFraction;
        float top = y + (slot - h) * vFraction;
        r->anchorMin = {0, 1};
        r->anchorMax = {0, 1};
        r->sizeDelta = {w, h};
        r->anchoredPosition = {x + r->pivot.x * w, -(top + (1 - r->pivot.y) * h)};
        y += slot + spacing;
    }
}

}  // namespace engine
