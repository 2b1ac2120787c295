/*
 * Stacks child rectangles in two walks over the same children: the first finds each child's own
 * size and adds up the heights, the second shares out the space and writes anchors, size and
 * position. The layout pass calls Arrange just before it lays the children out, so the written
 * fields take effect in the same pass. Bookkeeping for each child is kept in its UIRect.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Both walks choose children through this, so the count and heights match the slots handed out.
UIRect* LaidOutChild(const SceneObject& child) {
    if (!child.activeInHierarchy()) return nullptr;
    UIRect* r = UIRect::Of(child);
    return r && r->isActiveAndEnabled() ? r : nullptr;
}

// A child's own size in reference units, from its anchors within the layout's size.
Vec2 CurrentSize(const UIRect& child, Vec2 parentSize) {
    // Anchors 0..1 with a delta of -20 in a 300-wide parent give 280.
    return Mul(child.anchorMax - child.anchorMin, parentSize) + child.sizeDelta;
}

}  // namespace

// A controlled side of a child is overwritten every pass, so its own size on that side is the
// one it had before this layout took it over; when the layout lets go of a side, the child
// gets that size back. An uncontrolled side follows the child's fields.
Vec2 VerticalLayout::OwnSize(UIRect& child, Vec2 parentSize) const {
    Vec2 current = CurrentSize(child, parentSize);
    // A child new to this layout still has its own fields, so they are recorded before Arrange
    // overwrites them.
    if (child.layoutOwner_ != instanceId()) {
        child.layoutOwner_ = instanceId();
        child.layoutOwnSize_ = current;
        child.layoutControlled_[0] = child.layoutControlled_[1] = false;
    }
    const bool controlled[2] = {childControlWidth, childControlHeight};
    Vec2 own;
    for (int axis = 0; axis < 2; ++axis) {
        float& kept = axis ? child.layoutOwnSize_.y : child.layoutOwnSize_.x;
        // The size is read afresh only when the side is free now and was free last pass. In the
        // pass that lets go, the field still holds the layout's value: a child of 40 stretched to
        // 100 reads 100, but the kept 40 is returned and written back.
        if (!controlled[axis] && !child.layoutControlled_[axis]) kept = axis ? current.y : current.x;
        (axis ? own.y : own.x) = kept;
        child.layoutControlled_[axis] = controlled[axis];
    }
    return own;
}

void VerticalLayout::OnCreate() { RequireUIRect(*this); }

void VerticalLayout::OnEnable() {
    if (UIRect* r = UIRect::Of(*sceneObject())) r->layoutGroup_ = this;
}

void VerticalLayout::OnDisable() {
    // Clears the pointer only if it is this layout's, so another one registered there is kept.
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
    // Inner height 300, two children of 50 and spacing 10 leave 190: 95 more per slot with force
    // expand. Without it, a fraction of 0.5 starts the stack 95 down. If the children overflow,
    // extra is negative and slots do not shrink.
    float slotExtra = childForceExpandHeight && extra > 0 ? extra / float(count) : 0.0f;
    float y = padding.top + (extra - slotExtra * float(count)) * vFraction;
    for (const auto& child : object.children()) {
        UIRect* r = LaidOutChild(*child);
        if (!r) continue;
        Vec2 own = r->layoutOwnSize_;  // worked out by the first walk
        float w = childControlWidth && childForceExpandWidth ? innerWidth : own.x;
        float slot = own.y + slotExtra;
        float h = childControlHeight ? slot : own.y;
        float x = padding.left + (innerWidth - w) * hFraction;
        float top = y + (slot - h) * vFraction;
        r->anchorMin = {0, 1};
        r->anchorMax = {0, 1};
        r->sizeDelta = {w, h};
        // Anchored to the parent's top-left with y pointing up, so distances down are negative.
        // With top 20, height 40 and pivot 0.5, y is -40.
        r->anchoredPosition = {x + r->pivot.x * w, -(top + (1 - r->pivot.y) * h)};
        y += slot + spacing;
    }
}

void VerticalLayout::RegisterType() {
    Reflect<Padding>("Padding")
        .Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
    Reflect<VerticalLayout>("VerticalLayout")
        .Field("padding", &VerticalLayout::padding)
        .Field("spacing", &VerticalLayout::spacing)
        .Field("childAlignment", &VerticalLayout::childAlignment)
        .Field("childControlWidth", &VerticalLayout::childControlWidth)
        .Field("childControlHeight", &VerticalLayout::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayout::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayout::childForceExpandHeight);
}

}  // namespace engine
