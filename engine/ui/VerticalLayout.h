// VerticalLayout: stacks the active child elements of its object from top to bottom, inside
// padding, with spacing between them (reference units). It takes over the children's
// anchors (top-left), positions and sizes; a child's own size is what its fields give before
// the layout collapsed them (on a side the layout controls: the size it had before, which it
// gets back when the layout stops controlling that side). Width: a controlled child gets the full inner width when
// force expand is on (else keeps its own), an uncontrolled one keeps its own and is placed by the alignment. Height:
// with force expand, the room left over is shared equally between the children's slots (a controlled child grows to its
// slot, an uncontrolled one is placed in it by the alignment); without, the whole stack is placed by the alignment.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class SceneObject;
class UIRect;

class VerticalLayout final : public Component {
public:
    static void RegisterType();
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;
    UIAlignment childAlignment = UIAlignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    // Places the children; the layout pass calls it after laying self out, before the children.
    void Arrange(const UIRect& self, const SceneObject& object) const;
    Vec2 OwnSize(UIRect& child, Vec2 parentSize) const;
};

}  // namespace engine
