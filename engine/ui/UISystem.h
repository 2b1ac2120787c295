// UISystem: lays the screen UI out, runs its event system and builds its draw list.
//
// Frame phases (see DESIGN.md "The frame"):
// - Animate (step 7), first among the systems (order kOrder): lays out what changed, then
//   hands this frame's pointer input (ready since step 1) to the controls. So a click seen in
//   frame N reaches its `clicked` handlers in frame N, after game OnUpdate and before game
//   OnLateUpdate, tweens and animators.
// - LateUpdate (step 8): lays out again what tweens, animators and OnLateUpdate changed,
//   moves colour transitions on, and builds the draw list the renderer draws in step 9.
//   Headless runs build it too (tests read it) unless the program says nobody reads it
//   (SetDrawListWanted); nothing here needs a window.
//
// Events: the topmost touchable graphic under the pointer is hit; the control on it, or the
// nearest control above it, receives press, release and click. A press that starts on one
// control and is released on another clicks neither; a drag beyond dragThreshold cancels a
// click but drives a control that follows drags (a slider). Graphics inside an inactive
// object or below a group that does not block touches are not hit; below a non-interactable
// group, or on a disabled control, they are hit (they block what is behind) but nothing
// reacts. The mouse is the pointer; touches are answered by IsPointerOverUI(fingerId) and
// press controls only when touchesPress is on (the platform already turns the first finger
// into the mouse, so by default a finger is not counted twice).
//
// A game controller reaches the controls too: the d-pad moves a focus between the controls
// that can be pressed where they are drawn (interactable, visible, not covered), to the
// nearest one in the pressed direction (the first press picks the one nearest the top left),
// a frame is drawn around the focused one, and A clicks it on release. The focus goes when
// its control can no longer be pressed, and when the mouse or a finger comes down.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class SceneObject;

class UISystem final : public EngineSystem {
public:
    static constexpr int kOrder = -100;  // before tweens and animators within Animate
    static constexpr int kMaxTouches = 10;
    static constexpr float kDefaultDragThreshold = 10;  // pixels on a 1080-wide screen

    UISystem();
    ~UISystem() override;

    // The engine's UI system, created on first use.
    static UISystem& Get();
    // The UI system if one exists (null before any UI was made).
    static UISystem* Instance();

    int order() const override { return kOrder; }
    void Animate() override;
    void LateUpdate() override;
    void SceneUnloaded() override;

    // Whether the mouse pointer, or the touch with this finger id, is over a touchable
    // element, in the last laid-out UI. Cheap: the game asks every frame.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(int fingerId);
    // The topmost touchable graphic at a screen point (null: none).
    Graphic* Raycast(Vec2 screenPoint) const;
    // The control the d-pad has focused (null: none); while there is one, A belongs to the UI.
    Selectable* gamepadFocus() const { return focus_.Get(); }
    static constexpr float kFocusFrameWidth = 8;  // reference units
    Color focusFrameColor{1.0f, 0.86f, 0.2f, 1};

    // The quads of the last LateUpdate, back to front.
    const UIDrawList& drawList() const { return drawList_; }
    // Whether LateUpdate builds the draw list (with the glyphs it bakes and the colour
    // transitions); a program that draws nothing and reads none of it turns it off. The layout
    // and the events are the same either way.
    void SetDrawListWanted(bool wanted) { drawListWanted_ = wanted; }

    // Lays out now (tools and tests; the frame does it by itself). withDrawList also rebuilds
    // the draw list.
    void UpdateLayout(bool withDrawList = false);

    // Screen pixels a press must move before it counts as a drag, at the reference width of
    // 1080 pixels (scaled with the screen width).
    float dragThreshold = kDefaultDragThreshold;
    // Let touches press controls too (see the banner).
    bool touchesPress = false;

    // Registration by the components (while enabled).
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Forget(const Graphic* graphic);
    void Forget(const Selectable* selectable);

private:
    struct Hit {
        const Graphic* graphic;
        Box2 rect;
        Selectable* control;  // the control that reacts (null: it only blocks)
        bool interactable;    // no group above forbids interaction
    };
    struct Context {
        UILayoutFrame frame;
        float alpha = 1;
        bool interactable = true;
        bool blocks = true;
        Selectable* control = nullptr;
    };
    struct Pointer {
        int id = -1;
        bool down = false;
        bool dragging = false;
        bool clickCancelled = false;
        Vec2 pressPosition;
        Ref<Selectable> pressed;
    };

    void Walk(bool draw);
    void Visit(SceneObject& object, const Context& parent, bool draw, bool canvasRoot);
    void SortCanvases();
    bool IsRootCanvas(const Canvas& canvas) const;
    const Hit* HitAt(Vec2 point) const;
    Selectable* ControlAt(Vec2 point) const;

    void ProcessGamepad();
    bool Reachable(const Hit& hit) const;
    void MoveFocus(Vec2 direction);
    void AppendFocusFrame();
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPointer(Pointer& p, Vec2 position, bool down, bool up, bool cancelled);
    void SetHovered(Selectable* s);
    float DragThresholdPixels() const;

    std::vector<Canvas*> canvases_;
    uint64_t enableCounter_ = 0;
    std::vector<Hit> hits_;  // draw order: the last is on top
    UIDrawList drawList_;
    Pointer mouse_;
    std::array<Pointer, kMaxTouches> touches_{};
    Ref<Selectable> hovered_;
    Ref<Selectable> focus_;
    Box2 focusRect_;
    float realDelta_ = 0;
    bool drawListWanted_ = true;
};

}  // namespace engine
