/*
 * Plays a controller's states on a scene object: an Advance moves the state clocks, fires the
 * events passed, tries transitions, writes the pose and updates the state behaviours, in that
 * order. Binding is lazy: EnsureBound resolves the controller's bindings to objects and enters the
 * default state. current_ and time_ describe the state being played or faded to, source_ and
 * sourceTime_ the one being faded from. A Play or CrossFade made inside a callback waits in
 * pendingState_ until ApplyPendingPlay, so it does not switch states under that callback. value_
 * keeps the latest value per binding for snapshots and pose queries.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animatable.h"
#include "engine/animation/AnimationEventListener.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A state without a clip still has a length, so that exit times mean something on it.
constexpr float kEmptyStateLength = 1.0f;
// A frame that spans more loops of a short clip than this fires each event this many times.
constexpr int kMaxEventLoopsPerUpdate = 8;
// Switched channels travel as floats like the rest; a value above this counts as on.
constexpr float kOnThreshold = 0.5f;

using Type = AnimatorParameter::Type;
using Warning = AnimatorController::Warning;

// Indexed by the enum's value, so the strings must stay in the order of AnimatorParameter::Type.
const char* TypeName(Type t) {
    static const char* kNames[] = {"trigger", "bool", "float", "int"};
    return kNames[int(t)];
}

Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat ToQuat(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

// w is the weight of b: 0 gives a, 1 gives b. Rotations need Slerp, since a plain Lerp of two
// quaternions does not keep unit length.
Vec4 Blend(AnimatedChannel channel, const Vec4& a, const Vec4& b, float w) {
    if (channel == AnimatedChannel::LocalRotation) return FromQuat(Slerp(ToQuat(a), ToQuat(b), w));
    return Lerp(a, b, w);
}

std::string_view LastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

Animator::~Animator() = default;

// ---------------------------------------------------------------- lifecycle and binding

void Animator::OnEnable() {
    Engine::Get().System<AnimatorSystem>().Add(this);
    // If the controller was swapped while disabled, the reset is skipped here because the next
    // EnsureBound binds the new one and resets anyway.
    if (needsReset_ && bound_ == controller && bound_) ResetToDefault();
    needsReset_ = false;
}

void Animator::OnDisable() {
    // At shutdown the engine or the system may already be gone, and then there is no list to
    // leave.
    if (Engine::Exists())
        if (auto* system = Engine::Get().FindSystem<AnimatorSystem>()) system->Remove(this);
    // enabled() is still true when the object (not this component) was switched off.
    if (enabled() && !keepStateOnDisable) needsReset_ = true;
}

// Compares the assigned controller with the bound one, so a new controller takes effect at the
// next call that needs it. Setting it to null drops the binding and makes this return false.
bool Animator::EnsureBound() {
    if (bound_ != controller) Bind();
    return bound_ != nullptr;
}

bool Animator::EnsureBound() const {
    // Binding is lazy, so a query right after the controller was set must bind it; animators
    // are never const objects, only const views of them.
    return const_cast<Animator*>(this)->EnsureBound();
}

// Clearing bound_ makes EnsureBound see a difference even for the same controller, so paths are
// looked up again after the hierarchy has changed. Playback also restarts from the default state.
void Animator::Rebind() {
    bound_ = nullptr;
    EnsureBound();
}

// Builds the per-binding arrays, which share the index of the controller's bindings, then the
// behaviours of its states. ResetToDefault has to come last: it enters the default state, which
// already calls behaviours and reads behaviourStart_.
void Animator::Bind() {
    bound_ = controller;
    current_ = -1;
    source_ = -1;
    behaviours_.clear();
    behaviourStart_.clear();
    if (!bound_) return;
    const size_t n = bound_->bindings().size();
    targets_.assign(n, Target{});
    value_.assign(n, Vec4{});
    snapshot_.assign(n, Vec4{});
    snapshotHas_.assign(n, 0);
    for (size_t b = 0; b < n; ++b) {
        BindTarget(b);
        // Starts from the scene's own values, so a pose query or snapshot has something sensible
        // for a binding that no clip has driven yet.
        value_[b] = ReadTarget(b);
    }
    const auto& states = bound_->states();
    for (const AnimatorState& s : states) {
        // Behaviours of all states lie in one flat list, and state s owns the range from
        // behaviourStart_[s] up to behaviourStart_[s + 1]. States with 2, 0 and 1 behaviours give
        // the starts 0, 2, 2, 3.
        behaviourStart_.push_back(int(behaviours_.size()));
        for (const AnimatorBehaviourData& entry : s.behaviours) {
            std::unique_ptr<StateBehaviour> b = StateBehaviour::Create(entry.type);
            std::string error;
            if (b && b->Configure(entry.fields, error)) behaviours_.push_back(std::move(b));
        }
    }
    // The closing entry gives the last state an end to its range.
    behaviourStart_.push_back(int(behaviours_.size()));
    ResetToDefault();
}

// Resolves one binding to an object and, where the channel needs it, a component. Each early
// return leaves bound false, which makes ReadTarget fall back to a default and Write do nothing.
void Animator::BindTarget(size_t index) {
    const AnimationBinding& b = bound_->bindings()[index];
    Target& t = targets_[index];
    SceneObject* o = b.path.empty() ? sceneObject() : sceneObject()->FindChild(b.path);
    if (!o) {
        // Keyed by path alone, so position, rotation and scale bindings of one absent object share
        // a single warning key.
        if (bound_->FirstWarning(Warning::Binding, b.path))
            Log::Warning("Animator on '" + name() + "': no object at path '" + b.path + "' (" + bound_->source() + ")");
        return;
    }
    t.object = o;
    if (b.channel == AnimatedChannel::ComponentEnabled || b.channel == AnimatedChannel::Float) {
        for (const auto& c : o->components()) {
            // An empty component name matches any type; the first component that fits is taken.
            if (!b.component.empty() && b.component != c->typeName()) continue;
            if (b.channel == AnimatedChannel::ComponentEnabled) {
                t.component = c.get();
                break;
            }
            float probe = 0;
            auto* a = dynamic_cast<Animatable*>(c.get());
            // The value read is discarded: the call only tests whether this component knows the
            // property.
            if (a && a->GetAnimatedFloat(b.property, probe)) {
                t.component = c.get();
                t.animatable = a;
                break;
            }
        }
        if (!t.component) {
            std::string what = b.channel == AnimatedChannel::Float ? "property '" + b.property + "'" : "component";
            if (bound_->FirstWarning(Warning::Binding, b.path + "#" + b.component + "#" + b.property))
                Log::Warning("Animator on '" + name() + "': no " + (b.component.empty() ? "" : b.component + " ") +
                             what + " on '" + b.path + "' (" + bound_->source() + ")");
            return;
        }
    }
    t.bound = true;
}

// Reads the live value of a target from the scene, packed into a Vec4 the way the curves pack it:
// switches as 1 or 0 in x, rotations as xyzw.
Vec4 Animator::ReadTarget(size_t index) const {
    const Target& t = targets_[index];
    const AnimatedChannel channel = bound_->bindings()[index].channel;
    if (channel == AnimatedChannel::LocalRotation && !t.bound) return {0, 0, 0, 1};
    if (!t.bound) return {};
    SceneObject* o = t.object.Get();
    if (!o) return {};
    switch (channel) {
        case AnimatedChannel::LocalPosition:
            return Vec4(o->transform().localPosition(), 0);
        case AnimatedChannel::LocalRotation:
            return FromQuat(o->transform().localRotation());
        case AnimatedChannel::LocalScale:
            return Vec4(o->transform().localScale(), 0);
        case AnimatedChannel::Active:
            return {o->activeSelf() ? 1.0f : 0.0f, 0, 0, 0};
        case AnimatedChannel::ComponentEnabled: {
            Component* c = t.component.Get();
            return {c && c->enabled() ? 1.0f : 0.0f, 0, 0, 0};
        }
        case AnimatedChannel::Float: {
            float v = 0;
            if (t.component && t.animatable) t.animatable->GetAnimatedFloat(bound_->bindings()[index].property, v);
            return {v, 0, 0, 0};
        }
    }
    return {};
}

// Puts parameters back to their defaults, drops any fade and enters the default state at time 0.
// The state being left gets no OnStateExit.
void Animator::ResetToDefault() {
    const auto& defs = bound_->parameters();
    params_.resize(defs.size());
    for (size_t i = 0; i < defs.size(); ++i)
        params_[i] = {defs[i].defaultBool, defs[i].defaultFloat, defs[i].defaultInt};
    source_ = -1;
    sourceFrozen_ = false;
    // Cleared before EnterState, so an old request is dropped while one made by the default
    // state's OnStateEnter survives.
    pendingState_ = -1;
    EnterState(bound_->defaultState(), 0);
}

// ---------------------------------------------------------------- parameters

Animator::Parameter* Animator::FindParameter(std::string_view name, Type type, const char* setter) {
    if (!EnsureBound()) return nullptr;
    // as_const selects the const overload, which does the lookup and the warning; without it this
    // would call itself. The pointer leads into params_, which a rebind may resize, so use it at
    // once.
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, type, setter));
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, Type type, const char* getter) const {
    if (!EnsureBound()) return nullptr;
    int index = bound_->FindParameter(name);
    // Name and type must both match: SetBool on a trigger changes nothing and may log that the
    // parameter is a trigger.
    if (index >= 0 && bound_->parameters()[size_t(index)].type == type) return &params_[size_t(index)];
    if (bound_->FirstWarning(Warning::Parameter, name)) {
        std::string why =
            index < 0 ? "does not exist" : std::string("is a ") + TypeName(bound_->parameters()[size_t(index)].type);
        Log::Warning("Animator on '" + this->name() + "': " + getter + "(\"" + std::string(name) + "\"): parameter " +
                     why + " (" + bound_->source() + ")");
    }
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, Type::Trigger, "SetTrigger")) p->on = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, Type::Trigger, "ResetTrigger")) p->on = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, Type::Bool, "SetBool")) p->on = value;
}
bool Animator::GetBool(std::string_view name) const {
    if (EnsureBound()) {
        int index = bound_->FindParameter(name);
        // A trigger may be read as a bool. It shows whether the trigger is still waiting to be
        // used, and reading does not clear it.
        if (index >= 0 && bound_->parameters()[size_t(index)].type == Type::Trigger) return params_[size_t(index)].on;
    }
    const Parameter* p = FindParameter(name, Type::Bool, "GetBool");
    return p && p->on;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(name, Type::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(name, Type::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, Type::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(name, Type::Int, "GetInteger");
    return p ? p->i : 0;
}
// Asks the assigned controller directly, so it neither binds nor warns.
bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- states

const AnimationClip* Animator::ClipOf(int state) const {
    int clip = bound_->states()[size_t(state)].clip;
    return clip < 0 ? nullptr : &bound_->clips()[size_t(clip)];
}

float Animator::StateLength(int state) const {
    const AnimationClip* clip = ClipOf(state);
    return clip ? clip->length : kEmptyStateLength;
}

bool Animator::StateLoops(int state) const { return bound_->states()[size_t(state)].loop; }
float Animator::StateSpeed(int state) const { return bound_->states()[size_t(state)].speed; }

// State clocks run on past the clip's end; this maps them into the clip. For a 2 s clip, 5 s
// becomes 1 s when looping and 2 s when not.
float Animator::ClipTime(int state, double seconds) const {
    double length = StateLength(state);
    return float(StateLoops(state) ? std::fmod(seconds, length) : std::min(seconds, length));
}

AnimatorStateInfo Animator::InfoOf(int state, double seconds) const {
    AnimatorStateInfo info;
    if (!bound_ || state < 0) return info;
    const AnimatorState& s = bound_->states()[size_t(state)];
    info.name = s.name;
    info.index = state;
    info.length = StateLength(state);
    // Not wrapped, so the whole part counts finished passes: 5 s into a 2 s state is 2.5.
    info.normalizedTime = float(seconds / info.length);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

std::string_view Animator::currentStateName() const {
    return EnsureBound() && current_ >= 0 ? std::string_view(bound_->states()[size_t(current_)].name)
                                          : std::string_view();
}

bool Animator::IsInState(std::string_view stateName) const {
    return EnsureBound() && current_ >= 0 && currentStateName() == stateName;
}

float Animator::normalizedTime() const { return EnsureBound() ? InfoOf(current_, time_).normalizedTime : 0.0f; }

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return EnsureBound() ? InfoOf(current_, time_) : AnimatorStateInfo{};
}

int Animator::FindStateOrWarn(std::string_view stateName) const {
    int s = bound_->FindState(stateName);
    if (s < 0 && bound_->FirstWarning(Warning::State, stateName))
        Log::Warning("Animator on '" + name() + "': no state named '" + std::string(stateName) + "' (" +
                     bound_->source() + ")");
    return s;
}

// Playing the state that is already current restarts it, with its exit and enter callbacks.
void Animator::Play(std::string_view stateName, float normalizedTime) { CrossFade(stateName, 0, normalizedTime); }

void Animator::CrossFade(std::string_view stateName, float seconds, float normalizedTime) {
    if (!EnsureBound()) return;
    int s = FindStateOrWarn(stateName);
    if (s < 0) return;
    // Only one request is held, so the last one made during a callback wins. Outside Advance
    // nothing applies it at once: a Play from an OnStateEnter that gameplay code's own Play set
    // off waits for the next Advance.
    if (callbackDepth_ > 0) {
        pendingState_ = s;
        pendingFade_ = seconds;
        pendingTime_ = normalizedTime;
        return;
    }
    if (seconds > 0)
        StartFade(s, seconds, normalizedTime);
    else
        Cut(s, normalizedTime);
}

void Animator::ApplyPendingPlay() {
    while (pendingState_ >= 0 && callbackDepth_ == 0) {
        int s = pendingState_;
        // Emptied before switching, because the enter and exit callbacks may store a new request.
        // The loop goes on until a switch brings none.
        pendingState_ = -1;
        if (pendingFade_ > 0)
            StartFade(s, pendingFade_, pendingTime_);
        else
            Cut(s, pendingTime_);
    }
}

// Makes the state current and starts its clock. The offset is a fraction of the state's length:
// 0.25 on a 2 s state starts at 0.5 s.
void Animator::EnterState(int state, float normalizedOffset) {
    current_ = state;
    time_ = double(normalizedOffset) * StateLength(state);
    // Event and exit-time windows leave out their start, so without this flag an event at exactly
    // the entry time would be missed.
    includeStart_ = true;
    // Lets Advance and FireEvents notice that a state was entered while they were calling out.
    ++generation_;
    AnimatorStateInfo info = InfoOf(state, time_);
    ++callbackDepth_;
    for (int i = behaviourStart_[size_t(state)]; i < behaviourStart_[size_t(state) + 1]; ++i)
        behaviours_[size_t(i)]->OnStateEnter(*this, info);
    --callbackDepth_;
}

// The time is passed in because the source of a fade and the current state run on separate clocks.
void Animator::ExitState(int state, double seconds) {
    AnimatorStateInfo info = InfoOf(state, seconds);
    ++callbackDepth_;
    for (int i = behaviourStart_[size_t(state)]; i < behaviourStart_[size_t(state) + 1]; ++i)
        behaviours_[size_t(i)]->OnStateExit(*this, info);
    --callbackDepth_;
}

void Animator::Cut(int destination, float normalizedOffset) {
    // Ends the running fade first, so its source gets OnStateExit before the current state does.
    if (source_ >= 0) FinishFade();
    if (current_ >= 0) ExitState(current_, time_);
    EnterState(destination, normalizedOffset);
}

// Makes the current state the source and enters the destination at once; the source exits only
// when the fade finishes. If Jump interrupts a fade from Idle to Run, Idle exits now, the pose is
// frozen, and Run becomes the source and exits at the end of the fade to Jump.
void Animator::StartFade(int destination, float seconds, float normalizedOffset) {
    if (source_ >= 0) {
        // Interrupted: the pose of this moment stands in for both states of the old fade.
        TakeSnapshot();
        int old = source_;
        source_ = -1;
        ExitState(old, sourceTime_);
        sourceFrozen_ = true;
    } else {
        sourceFrozen_ = false;
    }
    // Copied before EnterState overwrites current_ and time_.
    source_ = current_;
    sourceTime_ = time_;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0;
    EnterState(destination, normalizedOffset);
}

// Copies the last written pose and marks the bindings that the interrupted fade was driving,
// through either clip or through an earlier snapshot. Unmarked bindings stay untouched by the
// frozen source in ApplyPose.
void Animator::TakeSnapshot() {
    const AnimationClip* cur = ClipOf(current_);
    const AnimationClip* src = sourceFrozen_ || source_ < 0 ? nullptr : ClipOf(source_);
    for (size_t b = 0; b < value_.size(); ++b) {
        bool has =
            (cur && cur->CurveFor(int(b))) || (sourceFrozen_ ? snapshotHas_[b] != 0 : src && src->CurveFor(int(b)));
        snapshotHas_[b] = has ? 1 : 0;
        snapshot_[b] = value_[b];
    }
}

void Animator::FinishFade() {
    // A frozen source stands for the state the interrupted fade was heading to: it exits now.
    int old = source_;
    source_ = -1;
    sourceFrozen_ = false;
    ExitState(old, sourceTime_);
}

// ---------------------------------------------------------------- per-frame

void Animator::Advance(float seconds) {
    if (!isActiveAndEnabled() || !EnsureBound() || current_ < 0) return;
    // A negative product becomes 0, so the animator's speed can pause playback but not reverse it.
    // At 0 the transitions are still tried.
    const float step = std::max(0.0f, seconds * speed);
    const double from = time_;
    // Taken and cleared up front, so the entry time is included in the first window only, and a
    // state entered later in this update can set the flag afresh for the next one.
    const bool includeFrom = includeStart_;
    includeStart_ = false;
    time_ += double(step) * StateSpeed(current_);
    if (source_ >= 0) {
        if (!sourceFrozen_) sourceTime_ += double(step) * StateSpeed(source_);
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fadeDuration_) FinishFade();
    }

    // A transition started in this update fades from here: it has not used any of `step`.
    const uint32_t generation = generation_;
    FireEvents(current_, from, time_, includeFrom);
    ApplyPendingPlay();
    // Event handlers and behaviours can switch the object off; no pose is written then.
    if (!isActiveAndEnabled()) return;
    // After a switch, from and time_ belong to different states and would make a meaningless
    // window, so transitions wait for the next update.
    if (generation == generation_) TryTransitions(from, time_, includeFrom);
    ApplyPendingPlay();
    ApplyPose();
    // Checked again because the pose itself may drive the active flag of this object or the
    // enabled flag of this component.
    if (!isActiveAndEnabled()) return;
    CallStateUpdates();
    ApplyPendingPlay();
}

void Animator::FireEvents(int state, double from, double to, bool includeFrom) {
    const AnimationClip* clip = ClipOf(state);
    if (!clip || clip->events.empty() || to < from) return;
    const uint32_t generation = generation_;
    auto inWindow = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    if (!StateLoops(state)) {
        // Stops as soon as a state has been entered from inside a handler, since the remaining
        // events belong to the old playback.
        for (size_t i = 0; i < clip->events.size() && generation == generation_; ++i)
            if (inWindow(clip->events[i].time)) FireEvent(clip->events[i]);
        return;
    }
    const double length = clip->length;
    double firstLoop = std::floor(from / length);
    // Counting the first pass, at most eight are visited, which bounds the work after a long frame
    // on a very short clip.
    double lastLoop = std::min(std::floor(to / length), firstLoop + kMaxEventLoopsPerUpdate - 1);
    for (double loop = firstLoop; loop <= lastLoop; ++loop)
        for (size_t i = 0; i < clip->events.size() && generation == generation_; ++i) {
            const AnimationEvent& e = clip->events[i];
            // An event at the clip's very end and one at its start are both met once per loop.
            if (inWindow(loop * length + e.time)) FireEvent(e);
        }
}

void Animator::FireEvent(const AnimationEvent& e) {
    SceneObject* o = sceneObject();
    bool handled = false;
    // While this is raised, a Play or CrossFade from a handler is stored instead of carried out.
    ++callbackDepth_;
    // By index: a handler may add components to the object.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (AnimationEventRegistry::Dispatch(*c, e)) handled = true;
        if (auto* listener = dynamic_cast<AnimationEventListener*>(c)) {
            listener->OnAnimationEvent(e);
            // A listener counts as a receiver whatever it does with the event, so having one on
            // the object silences the warning below.
            handled = true;
        }
    }
    --callbackDepth_;
    if (!handled && bound_->FirstWarning(Warning::Event, e.function))
        Log::Warning("Animator on '" + name() + "': animation event '" + e.function + "' has no receiver (" +
                     bound_->source() + ")");
}

// All conditions must hold, and a transition without conditions passes. Greater and Less are
// strict: a value equal to the threshold satisfies neither.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter& p = params_[size_t(c.parameter)];
        const bool isInt = bound_->parameters()[size_t(c.parameter)].type == Type::Int;
        const float v = isInt ? float(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case Mode::If:
                holds = p.on;
                break;
            case Mode::IfNot:
                holds = !p.on;
                break;
            case Mode::Greater:
                holds = v > c.threshold;
                break;
            case Mode::Less:
                holds = v < c.threshold;
                break;
            case Mode::Equals:
                // The threshold is rounded to the nearest integer rather than cut off, so 2.9996
                // is compared as 3.
                holds = p.i == int(std::lround(c.threshold));
                break;
            case Mode::NotEqual:
                holds = p.i != int(std::lround(c.threshold));
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Tells whether playback crossed the exit time within this update, measured in lengths of the
// current state. An exit time below 1 comes round on every pass, while one of 1 or more is a
// single point counted from entry.
bool Animator::ExitTimePassed(const AnimatorTransition& t, double from, double to, bool includeFrom) const {
    if (!t.hasExitTime) return true;
    const double length = StateLength(current_);
    const double a = from / length, b = to / length, e = t.exitTime;
    auto passed = [&](double mark) { return (mark > a || (includeFrom && mark == a)) && mark <= b; };
    if (e >= 1) return passed(e);
    // The last mark e + n at or below b; an earlier one is in the window only if this one is.
    double n = std::floor(b - e);
    // For exit time 0.75 on a 2 s state moving from 3.4 s to 3.6 s, the window is 1.7 to 1.8, n is
    // 1 and the mark 1.75 lies inside. A negative n means the first mark is still ahead.
    return n >= 0 && passed(e + n);
}

// Takes at most one transition per call: any-state ones come first, then the current state's own,
// both in list order. A running fade does not block this, so a transition out of the destination
// can interrupt it.
bool Animator::TryTransitions(double from, double to, bool includeFrom) {
    for (const AnimatorTransition& t : bound_->anyStateTransitions()) {
        // Without this test, an any-state transition on a bool that stays true would restart its
        // own destination at each update.
        if (t.destination == current_ && !t.canTransitionToSelf) continue;
        if (!ExitTimePassed(t, from, to, includeFrom) || !ConditionsHold(t)) continue;
        StartTransition(t);
        return true;
    }
    for (const AnimatorTransition& t : bound_->states()[size_t(current_)].transitions) {
        if (!ExitTimePassed(t, from, to, includeFrom) || !ConditionsHold(t)) continue;
        StartTransition(t);
        return true;
    }
    return false;
}

void Animator::StartTransition(const AnimatorTransition& t) {
    // Uses up only the triggers this transition tests; others stay set. This is done before the
    // state is entered, so a trigger set in an enter or exit callback is not wiped.
    for (const AnimatorCondition& c : t.conditions)
        if (bound_->parameters()[size_t(c.parameter)].type == Type::Trigger) params_[size_t(c.parameter)].on = false;
    if (t.duration > 0)
        StartFade(t.destination, t.duration, t.offset);
    else
        Cut(t.destination, t.offset);
}

// Works out a value per binding and writes it. A binding that neither side drives is skipped and
// keeps what it had; one driven by a single side takes that side's value at full weight.
void Animator::ApplyPose() {
    const auto& bindings = bound_->bindings();
    const bool fading = source_ >= 0;
    // The share of the destination: 0.1 s into a 0.4 s fade gives 0.25, leaving 0.75 for the
    // source.
    const float w = fading && fadeDuration_ > 0 ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
    const AnimationClip* dest = ClipOf(current_);
    const AnimationClip* src = fading && !sourceFrozen_ ? ClipOf(source_) : nullptr;
    const float tDest = ClipTime(current_, time_);
    const float tSrc = src ? ClipTime(source_, sourceTime_) : 0.0f;
    for (size_t b = 0; b < bindings.size(); ++b) {
        const AnimationCurve* dc = dest ? dest->CurveFor(int(b)) : nullptr;
        bool srcHas = false;
        Vec4 srcValue;
        if (fading && sourceFrozen_) {
            srcHas = snapshotHas_[b] != 0;
            srcValue = snapshot_[b];
        } else if (const AnimationCurve* sc = src ? src->CurveFor(int(b)) : nullptr) {
            srcHas = true;
            srcValue = sc->Sample(tSrc);
        }
        if (!dc && !srcHas) continue;
        Vec4 v;
        if (!dc) {
            v = srcValue;
        } else {
            v = dc->Sample(tDest);
            // Switched channels take the destination's value from the start of the fade, as half
            // an active flag has no meaning.
            if (srcHas && !IsDiscrete(bindings[b].channel)) v = Blend(bindings[b].channel, srcValue, v, w);
        }
        // Stored even if Write skips it, so snapshots and GetTargetLocalPose work with
        // writeTransforms off.
        value_[b] = v;
        Write(b, v);
    }
}

void Animator::Write(size_t index, const Vec4& v) {
    const Target& t = targets_[index];
    if (!t.bound) return;
    SceneObject* o = t.object.Get();
    // The object was found at bind time and may have been destroyed since.
    if (!o) return;
    const AnimationBinding& b = bound_->bindings()[index];
    switch (b.channel) {
        case AnimatedChannel::LocalPosition:
            if (writeTransforms) o->transform().SetLocalPosition(v.xyz());
            break;
        case AnimatedChannel::LocalRotation:
            if (writeTransforms) o->transform().SetLocalRotation(ToQuat(v));
            break;
        case AnimatedChannel::LocalScale:
            if (writeTransforms) o->transform().SetLocalScale(v.xyz());
            break;
        case AnimatedChannel::Active:
            // Called only on a change, so a held value does not switch the object again at each
            // update.
            if (o->activeSelf() != (v.x > kOnThreshold)) o->SetActive(v.x > kOnThreshold);
            break;
        case AnimatedChannel::ComponentEnabled:
            if (Component* c = t.component.Get(); c && c->enabled() != (v.x > kOnThreshold))
                c->SetEnabled(v.x > kOnThreshold);
            break;
        case AnimatedChannel::Float:
            // animatable points at the same object as component, so testing component first guards
            // its use.
            if (t.component) t.animatable->SetAnimatedFloat(b.property, v.x);
            break;
    }
}

// Runs after the pose is written, so behaviours see this update's transforms. The current state
// comes first, then the source of a fade; a frozen source gets no updates because its clock stands
// still.
void Animator::CallStateUpdates() {
    ++callbackDepth_;
    const int state = current_;
    AnimatorStateInfo info = InfoOf(state, time_);
    for (int i = behaviourStart_[size_t(state)]; i < behaviourStart_[size_t(state) + 1]; ++i)
        behaviours_[size_t(i)]->OnStateUpdate(*this, info);
    if (source_ >= 0 && !sourceFrozen_) {
        const int src = source_;
        AnimatorStateInfo srcInfo = InfoOf(src, sourceTime_);
        for (int i = behaviourStart_[size_t(src)]; i < behaviourStart_[size_t(src) + 1]; ++i)
            behaviours_[size_t(i)]->OnStateUpdate(*this, srcInfo);
    }
    --callbackDepth_;
}

// ---------------------------------------------------------------- bone poses

int Animator::FindBoneBinding(const Transform& bone, AnimatedChannel channel) const {
    if (!bound_) return -1;
    const auto& bindings = bound_->bindings();
    for (size_t b = 0; b < bindings.size(); ++b) {
        if (bindings[b].channel != channel || !targets_[b].bound) continue;
        SceneObject* o = targets_[b].object.Get();
        if (o && &o->transform() == &bone) return int(b);
    }
    return -1;
}

// Gives the pose the animation wants for a bone, which may differ from the bone's actual pose when
// writeTransforms is off. A channel without a binding is filled from the bone itself; false means
// neither is bound. It does not bind, so it also fails before the first binding.
bool Animator::GetTargetLocalPose(const Transform& bone, Vec3& localPosition, Quat& localRotation) const {
    int p = FindBoneBinding(bone, AnimatedChannel::LocalPosition);
    int r = FindBoneBinding(bone, AnimatedChannel::LocalRotation);
    if (p < 0 && r < 0) return false;
    localPosition = p >= 0 ? value_[size_t(p)].xyz() : bone.localPosition();
    localRotation = r >= 0 ? ToQuat(value_[size_t(r)]) : bone.localRotation();
    return true;
}

bool Animator::GetTargetLocalPose(std::string_view bone, Vec3& localPosition, Quat& localRotation) const {
    if (!bound_) return false;
    // A name with a slash must equal the whole binding path. Without one, only the last segment
    // counts: "Head" finds "Hips/Spine/Head", and the first match whose object still exists is
    // used.
    const bool byPath = bone.find('/') != std::string_view::npos;
    const auto& bindings = bound_->bindings();
    for (size_t b = 0; b < bindings.size(); ++b) {
        if (bindings[b].channel != AnimatedChannel::LocalPosition &&
            bindings[b].channel != AnimatedChannel::LocalRotation)
            continue;
        if (byPath ? bindings[b].path != bone : LastSegment(bindings[b].path) != bone) continue;
        SceneObject* o = targets_[b].object.Get();
        if (o) return GetTargetLocalPose(o->transform(), localPosition, localRotation);
    }
    return false;
}

// Only the controller is marked required: without one EnsureBound fails and Advance does nothing.
void Animator::RegisterType() {
    Reflect<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Required()
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Field("writeTransforms", &Animator::writeTransforms)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

}  // namespace engine
