/*
 * Walks the objects below each root canvas, placing parents before children and collecting hits_,
 * the touchable graphics in draw order that hit tests, focus moves and pointer events all read.
 * Animate walks without drawing, then hands gamepad, mouse and optionally touch input to the
 * controls. LateUpdate walks again, so hits_ and the quads follow what changed in between. Since
 * hits_ keeps raw pointers from one walk to the next, a graphic or control that goes away has to
 * be removed through Forget.
 */
#include "engine/ui/UISystem.h"

#include <cmath>
#include <typeinfo>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {
namespace {

UISystem* gInstance = nullptr;

// Room kept from the start so that ordinary screens never grow these during play.
constexpr size_t kInitialQuadCapacity = 8192;
constexpr size_t kInitialHitCapacity = 1024;
constexpr size_t kInitialCanvasCapacity = 32;

}  // namespace

UISystem::UISystem() {
    gInstance = this;
    drawList_.quads.reserve(kInitialQuadCapacity);
    hits_.reserve(kInitialHitCapacity);
    canvases_.reserve(kInitialCanvasCapacity);
}

UISystem::~UISystem() {
    // Only the current instance clears the pointer, so destroying an older one leaves a newer one
    // reachable.
    if (gInstance == this) gInstance = nullptr;
}

UISystem& UISystem::Get() { return Engine::Get().System<UISystem>(); }
UISystem* UISystem::Instance() { return gInstance; }

void UISystem::Register(Canvas* canvas) {
    // The counter only grows, so among canvases with equal sortOrder the one registered last is
    // drawn on top.
    canvas->enableOrder_ = ++enableCounter_;
    canvases_.push_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

void UISystem::Forget(const Graphic* graphic) {
    // The entry stays but HitAt skips a null graphic, so what lies behind it can be hit before the
    // next walk.
    for (Hit& h : hits_)
        if (h.graphic == graphic) h.graphic = nullptr;
}

void UISystem::Forget(const Selectable* selectable) {
    for (Hit& h : hits_)
        if (h.control == selectable) h.control = nullptr;  // it still blocks, like any graphic
}

// A finger still held across the unload no longer matches a pointer id, so it is ignored until it
// goes down again.
void UISystem::SceneUnloaded() {
    hits_.clear();
    mouse_ = {};
    touches_ = {};
    hovered_ = nullptr;
    focus_ = nullptr;
}

// ---------------------------------------------------------------- layout pass

void UISystem::SortCanvases() {
    auto before = [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableOrder_ < b->enableOrder_;
    };
    // Insertion sort: the list is usually still in order from the last walk, and then each canvas
    // costs one comparison.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && before(canvases_[j], canvases_[j - 1]); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
}

// A canvas below another active canvas is reached by that one's walk; starting from it as well
// would add its quads and hits twice.
bool UISystem::IsRootCanvas(const Canvas& canvas) const {
    for (const SceneObject* o = canvas.sceneObject()->parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (typeid(*c) == typeid(Canvas) && c->isActiveAndEnabled()) return false;
    return true;
}

void UISystem::UpdateLayout(bool withDrawList) { Walk(withDrawList); }

void UISystem::Walk(bool draw) {
    // A walk without drawing leaves the previous quads in place, so drawList() stays readable
    // until the next drawing walk.
    if (draw) drawList_.Clear();
    hits_.clear();
    SortCanvases();
    Vec2 screen = Input::screenSize();
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        if (!IsRootCanvas(*canvas)) continue;
        Context root;
        root.frame = canvas->RootFrame(screen);
        Visit(*canvas->sceneObject(), root, draw, true);
    }
}

// An object adds its own graphic before its children, so children are drawn over it and come later
// in hits_. The context is copied, so what a group or control changes reaches this subtree but not
// its siblings. An object without an enabled UIRect passes its parent's context on unchanged.
void UISystem::Visit(SceneObject& object, const Context& parent, bool draw, bool canvasRoot) {
    if (!object.activeInHierarchy()) return;
    Context ctx = parent;
    UIRect* rect = UIRect::Of(object);
    if (rect && rect->isActiveAndEnabled()) {
        if (canvasRoot)
            rect->DriveAsCanvas(parent.frame);
        else
            rect->Layout(parent.frame);
        ctx.frame = rect->frame();
        if (const UIGroup* g = rect->group_) {
            // Alphas multiply (0.5 inside 0.5 gives 0.25), and a flag that is false on one group
            // stays false for everything below it.
            ctx.alpha *= Clamp01(g->alpha);
            ctx.interactable = ctx.interactable && g->interactable;
            ctx.blocks = ctx.blocks && g->blocksTouches;
        }
        // Comes after the group and before the graphic: a group on the same object counts for the
        // control, and the control's own graphic already reports to it. A nested control replaces
        // the outer one for its own subtree.
        if (Selectable* s = rect->selectable_) {
            s->groupsAllow_ = ctx.interactable;
            s->OnUIPass(*rect);
            // Tied to drawing because a frame walks twice; otherwise transitions would advance by
            // realDelta_ two times.
            if (draw) s->UpdateTransition(realDelta_);
            ctx.control = s;
        }
        if (Graphic* g = rect->graphic_) {
            if (draw) g->AppendQuads(drawList_.quads, *rect, ctx.alpha);
            // Alpha plays no part here: a graphic faded to 0 is still hit unless its group stops
            // blocking.
            if (g->touchable && ctx.blocks) hits_.push_back({g, rect->screenRect(), ctx.control, ctx.interactable});
        }
        // Has to precede the visit to the children, so that their Layout picks up in this same
        // walk whatever the arrangement sets.
        if (const VerticalLayout* l = rect->layoutGroup_) l->Arrange(*rect, object);
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], ctx, draw, false);
}

// ---------------------------------------------------------------- hit tests

const UISystem::Hit* UISystem::HitAt(Vec2 point) const {
    // Goes backwards because the last entry is on top. The test happens before the decrement, so
    // an empty list ends at once instead of wrapping the unsigned index.
    for (size_t i = hits_.size(); i-- > 0;)
        if (hits_[i].graphic && hits_[i].rect.Contains(point)) return &hits_[i];
    return nullptr;
}

Graphic* UISystem::Raycast(Vec2 point) const {
    const Hit* h = HitAt(point);
    return h ? const_cast<Graphic*>(h->graphic) : nullptr;
}

Selectable* UISystem::ControlAt(Vec2 point) const {
    const Hit* h = HitAt(point);
    // The topmost hit decides alone: when it has no usable control, nothing behind it is tried.
    // The hit's flag dates from the walk, while IsInteractable() is asked now.
    if (!h || !h->interactable || !h->control || !h->control->IsInteractable()) return nullptr;
    return h->control;
}

bool UISystem::IsPointerOverUI() { return gInstance && gInstance->HitAt(Input::mousePosition()) != nullptr; }

bool UISystem::IsPointerOverUI(int fingerId) {
    if (!gInstance) return false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return gInstance->HitAt(t.position) != nullptr;
    }
    return false;
}

// ---------------------------------------------------------------- events

void UISystem::Animate() {
    // Unscaled time keeps colour transitions moving while game time is slowed or paused.
    realDelta_ = Time::unscaledDeltaTime();
    Walk(false);
    ProcessGamepad();
    ProcessMouse();
    if (touchesPress) ProcessTouches();
}

void UISystem::LateUpdate() {
    Walk(drawListWanted_);
    if (drawListWanted_) AppendFocusFrame();
}

// ---------------------------------------------------------------- game controller focus

bool UISystem::Reachable(const Hit& h) const {
    if (!h.graphic || !h.control || !h.interactable || !h.control->IsInteractable()) return false;
    // The centre must lead back to the same control, so one whose middle is covered is refused
    // even if its edges show. A label of the control itself on top does no harm.
    return ControlAt(h.rect.center()) == h.control;
}

void UISystem::MoveFocus(Vec2 direction) {
    const Selectable* current = focus_.Get();
    // With no focus yet, distance is measured from the top left corner; y grows upwards.
    Vec2 from = current ? focusRect_.center() : Vec2{0, Input::screenSize().y};
    Selectable* best = nullptr;
    Box2 bestRect;
    float bestScore = 0;
    for (const Hit& h : hits_) {
        if (h.control == current || !Reachable(h)) continue;
        Vec2 d = h.rect.center() - from;
        float along = current ? Dot(d, direction) : 0;
        if (current && along <= 0) continue;
        // Nearest in the pressed direction; a step off its axis counts double.
        float across = current ? std::fabs(Dot(d, {direction.y, -direction.x})) : 0;
        // Pressing right from (100,100), a control at (200,130) scores 100 + 2*30 = 160 and beats
        // a closer one at (140,170) with 40 + 2*70 = 180. On a tie the earlier hit stays.
        float score = current ? along + 2 * across : d.Length();
        if (!best || score < bestScore) {
            best = h.control;
            bestRect = h.rect;
            bestScore = score;
        }
    }
    // Nothing in that direction leaves the focus where it is.
    if (!best) return;
    focus_ = best;
    focusRect_ = bestRect;
}

void UISystem::ProcessGamepad() {
    if (Selectable* f = focus_.Get()) {
        const Hit* still = nullptr;
        // No early exit: of several reachable graphics of the control, the one drawn last gives
        // the frame its rectangle.
        for (const Hit& h : hits_)
            if (h.control == f && Reachable(h)) still = &h;
        if (still)
            focusRect_ = still->rect;
        else
            focus_ = nullptr;
    }
    // Precedes the moves, so a d-pad press in the same frame starts again from the top left.
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) focus_ = nullptr;
    const std::pair<GamepadButton, Vec2> moves[] = {{GamepadButton::DpadUp, {0, 1}},
                                                    {GamepadButton::DpadDown, {0, -1}},
                                                    {GamepadButton::DpadLeft, {-1, 0}},
                                                    {GamepadButton::DpadRight, {1, 0}}};
    for (const auto& [button, direction] : moves)
        if (Input::GetGamepadButtonDown(button)) MoveFocus(direction);
    // Handlers may hide the screen; the control stays valid for the rest of the frame.
    if (Selectable* f = focus_.Get(); f && Input::GetGamepadButtonUp(GamepadButton::A) && f->IsInteractable())
        f->OnClick();
}

void UISystem::AppendFocusFrame() {
    if (!focus_) return;
    // On a screen 540 pixels wide the 8 reference units become 4 pixels.
    float w = kFocusFrameWidth * Input::screenSize().x / Canvas::kReferenceResolution.x;
    Box2 r = focusRect_;
    UIQuad q;
    q.color = focusFrameColor;
    // The top and bottom strips include the corners and the side strips fit between them, so a
    // translucent colour never overlaps itself.
    const Box2 edges[] = {{{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}},
                          {{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}},
                          {{r.min.x - w, r.min.y}, {r.min.x, r.max.y}},
                          {{r.max.x, r.min.y}, {r.max.x + w, r.max.y}}};
    for (const Box2& e : edges) {
        q.min = e.min;
        q.max = e.max;
        drawList_.quads.push_back(q);
    }
}

float UISystem::DragThresholdPixels() const {
    return dragThreshold * Input::screenSize().x / Canvas::kReferenceResolution.x;
}

void UISystem::SetHovered(Selectable* s) {
    Selectable* old = hovered_.Get();
    if (old == s) return;
    if (old) old->hovered_ = false;
    hovered_ = s;
    if (s) s->hovered_ = true;
}

void UISystem::ProcessMouse() {
    Vec2 position = Input::mousePosition();
    SetHovered(ControlAt(position));
    ProcessPointer(mouse_, position, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
}

void UISystem::ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        Pointer* p = nullptr;
        // A finger keeps its pointer by id, and a new one takes the first free slot. One that
        // finds no free slot, or was already down when touchesPress was turned on, is ignored
        // until it is lifted.
        for (Pointer& candidate : touches_)
            if (candidate.id == t.fingerId) p = &candidate;
        if (!p && t.phase == TouchPhase::Began)
            for (Pointer& candidate : touches_)
                if (candidate.id < 0 && !p) p = &candidate;
        if (!p) continue;
        p->id = t.fingerId;
        bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(*p, t.position, t.phase == TouchPhase::Began, up, t.phase == TouchPhase::Canceled);
        if (up) p->id = -1;
    }
}

// Handlers run inside these hooks and may change anything; destruction is deferred to the
// end of the frame, so the control stays valid for the rest of this call.
void UISystem::ProcessPointer(Pointer& p, Vec2 position, bool down, bool up, bool cancelled) {
    // Looked up once, before any handler runs, so the click test below uses the control that was
    // under the pointer when the call began.
    Selectable* under = ControlAt(position);
    if (down) {
        // A press whose release was never seen would otherwise leave its control marked as
        // pressed.
        if (Selectable* stale = p.pressed.Get()) stale->pressed_ = false;
        p.pressed = under;
        p.down = true;
        p.dragging = false;
        p.clickCancelled = false;
        p.pressPosition = position;
        if (under) {
            under->pressed_ = true;
            under->pointerInside_ = true;
            under->OnPointerDown(position);
        }
    }
    Selectable* s = p.pressed.Get();
    if (s && p.down) {
        // Dragging latches: moving back within the threshold does not bring the click back. With a
        // threshold of 10 pixels, a move of (6,8) has length 10 and is no drag yet; (6,9) is.
        if (!p.dragging && (position - p.pressPosition).Length() > DragThresholdPixels()) {
            p.dragging = true;
            if (!s->FollowsDrag()) p.clickCancelled = true;
        }
        if (p.dragging && s->FollowsDrag() && s->IsInteractable()) s->OnDrag(position);
        s->pointerInside_ = under == s;
    }
    if (!up) return;
    // Press and release in one call run both blocks, so a tap shorter than a frame still clicks.
    // The flags are cleared before the handlers run, and IsInteractable() is asked after
    // OnPointerUp, which may have disabled the control.
    if (s) {
        s->pressed_ = false;
        s->pointerInside_ = false;
        s->OnPointerUp(position);
        if (!p.clickCancelled && !cancelled && under == s && s->IsInteractable()) s->OnClick();
    }
    p.pressed = nullptr;
    p.down = false;
}

}  // namespace engine
