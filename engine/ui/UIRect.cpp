/*
 * Places a rect inside its parent from anchors, pivot, offset and size, and caches the result.
 * Layout takes the parent's frame and frame() hands this rect's own to its children, so a parent
 * must be laid out first. Each frame carries an id and a version; a child whose inputs and parent
 * version are unchanged skips its work. Local scale stays out of the layout box and is gathered in
 * toScreen instead.
 */
#include "engine/ui/UIRect.h"

#include <typeinfo>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Vec2 UIRect::localScale() const { return transform().localScale().xy(); }

void UIRect::SetLocalScale(Vec2 s) {
    Vec3 current = transform().localScale();
    // z is passed back unchanged, as the UI scales only x and y.
    transform().SetLocalScale({s.x, s.y, current.z});
}

void UIRect::SetSize(Vec2 size) {
    // The anchors' span in reference units, from the parent's last laid-out size.
    Vec2 parentSize{0, 0};
    if (SceneObject* p = sceneObject()->parent())
        if (UIRect* pr = Of(*p); pr && pr->IsLaidOut()) parentSize = pr->size();
    // Under anchors 0..1 in a 300 wide parent, a width of 280 stores -20. If no laid-out parent is
    // found the span counts as 0 and sizeDelta is the size itself.
    sizeDelta = size - Mul(anchorMax - anchorMin, parentSize);
}

void UIRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

UIRect* UIRect::Of(const SceneObject& object) {
    // An exact type test: UIRect is final, and typeid costs far less than dynamic_cast.
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(UIRect)) return static_cast<UIRect*>(c.get());
    return nullptr;
}

// Returns the object's rect, adding one if it has none, so calling it again adds no second.
UIRect& RequireUIRect(Component& c) {
    if (UIRect* r = UIRect::Of(*c.sceneObject())) return *r;
    return *c.sceneObject()->AddComponent<UIRect>();
}

void UIRect::OnDestroy() {
    graphic_ = nullptr;
    selectable_ = nullptr;
    group_ = nullptr;
    layoutGroup_ = nullptr;
}

bool UIRect::Layout(const UILayoutFrame& parent) {
    Inputs in{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale()};
    // The parent's canvas and scale need no test here, because Store raises the version when
    // either changes.
    if (laidOut_ && in == inputs_ && parentId_ == parent.id && parentVersion_ == parent.version) return false;
    inputs_ = in;
    float s = parent.canvasScale;
    Vec2 psize = parent.layout.size();
    Vec2 a0 = parent.layout.min + Mul(psize, anchorMin);
    Vec2 a1 = parent.layout.min + Mul(psize, anchorMax);
    // Anchors are fractions of the parent, while sizeDelta and anchoredPosition are reference
    // units and need the canvas scale. With a parent 0..800 wide, both anchors and pivot at 0.5,
    // sizeDelta 100 and scale 2, the width is 200 and the box runs 300..500.
    Vec2 size = (a1 - a0) + sizeDelta * s;
    Vec2 pivotPoint = a0 + Mul(a1 - a0, pivot) + anchoredPosition * s;
    Vec2 min = pivotPoint - Mul(size, pivot);
    // Scaling about the pivot point keeps that point in place on the parent.
    Store({min, min + size}, parent.toScreen.ThenScaleAbout(pivotPoint, in.scale), parent);
    return true;
}

// Takes the root's box as it is, ignoring this rect's own anchors and size.
void UIRect::DriveAsCanvas(const UILayoutFrame& root) {
    if (laidOut_ && parentId_ == root.id && parentVersion_ == root.version) return;
    Store(root.layout, root.toScreen, root);
}

void UIRect::Store(const Box2& layout, const UIAffine& toScreen, const UILayoutFrame& parent) {
    ++recomputes_;
    Box2 screen = toScreen.Apply(layout);
    // The comparison must come before the fields are overwritten. A recompute that gives the same
    // result leaves version_ alone, so the children can still skip theirs.
    bool changed = !laidOut_ || layout != layout_ || !(toScreen == toScreen_) || canvasScale_ != parent.canvasScale ||
                   canvas_ != parent.canvas;
    layout_ = layout;
    toScreen_ = toScreen;
    screen_ = screen;
    canvasScale_ = parent.canvasScale;
    canvas_ = parent.canvas;
    parentId_ = parent.id;
    parentVersion_ = parent.version;
    laidOut_ = true;
    if (changed) ++version_;
}

UILayoutFrame UIRect::frame() const { return {layout_, toScreen_, canvasScale_, canvas_, instanceId(), version_}; }

bool UIRect::SetAnimatedFloat(std::string_view property, float value) {
    // Both axes are read first because SetLocalScale writes them together; animating one must keep
    // the other.
    Vec2 s = localScale();
    if (property == "scaleX")
        SetLocalScale({value, s.y});
    else if (property == "scaleY")
        SetLocalScale({s.x, value});
    else if (property == "anchoredX")
        anchoredPosition.x = value;
    else if (property == "anchoredY")
        anchoredPosition.y = value;
    else
        return false;
    return true;
}

bool UIRect::GetAnimatedFloat(std::string_view property, float& value) const {
    if (property == "scaleX")
        value = localScale().x;
    else if (property == "scaleY")
        value = localScale().y;
    else if (property == "anchoredX")
        value = anchoredPosition.x;
    else if (property == "anchoredY")
        value = anchoredPosition.y;
    else
        return false;
    return true;
}

void UIRect::RegisterType() {
    Reflect<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace engine
