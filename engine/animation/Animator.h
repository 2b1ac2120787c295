// Animator: plays an AnimatorController's state machine (file format: AnimatorController.h) on
// its object's hierarchy. Each frame
// (step 7, through AnimatorSystem) it advances the current state's clip, fires the clip's
// events, tries the transitions, and writes the sampled pose: bone transforms (crossfaded,
// rotations slerped), active flags and component switches (stepped), Animatable floats.
//
// Properties a state does not animate keep the value they last had. Parameters are set by
// name; an unknown name is reported once per controller and name and otherwise ignored.
// Disabling the component (SetEnabled(false)) holds the pose and the state; deactivating the
// object resets the animator to its default state and parameter defaults when it comes back
// (unless keepStateOnDisable), so a screen shown by activating its object starts its show
// state afresh. Every per-frame path is allocation-free once the controller is bound.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/BonePoseSource.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

class Animatable;
class SceneObject;

class Animator : public Component, public BonePoseSource {
public:
    static void RegisterType();
    enum class UpdateMode : uint8_t { Normal, UnscaledTime };

    // The state machine (an asset: AnimatorController::Load). Changing it rebinds the animator
    // and restarts it in the new controller's default state.
    const AnimatorController* controller = nullptr;
    // Normal: game (scaled) time; UnscaledTime: real time, so it plays on while the game is
    // paused or in slow motion.
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;  // multiplies every state's speed; >= 0
    // False: transform curves are only sampled (GetTargetLocalPose), not written, so something
    // else (a ragdoll) can own the bones. Active flags, switches and floats are still written.
    bool writeTransforms = true;
    // True: deactivating the object keeps the state and the parameters.
    bool keepStateOnDisable = false;

    ~Animator() override;

    // --- parameters
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also: is the trigger set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // --- states
    // Jumps to the state at once (a cut), at the given normalized time. Called from a state
    // behaviour or an animation event, it takes effect at the end of that update.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Fades from the current pose into the state over `seconds` (animator time).
    void CrossFade(std::string_view stateName, float seconds, float normalizedTime = 0);
    // The state being played (the destination while a crossfade runs); "" without controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const;
    bool IsInTransition() const { return source_ >= 0; }
    // Seconds in the current state / its clip length; whole loops count (2.25 = third loop).
    float normalizedTime() const;
    AnimatorStateInfo GetCurrentStateInfo() const;

    // Advances by `seconds` of the animator's clock and applies the pose. AnimatorSystem calls
    // it each frame with the delta of updateMode; tests may call it directly.
    void Advance(float seconds);
    // Resolves the controller's paths again (after the hierarchy changed) and restarts.
    void Rebind();

    // Registers a method that animation events may call by name (AnimationEventRegistry).
    template <class T, class Method>
    static void RegisterEventMethod(std::string function, Method method) {
        AnimationEventRegistry::Register<T>(std::move(function), method);
    }

    // --- BonePoseSource
    bool GetTargetLocalPose(const Transform& bone, Vec3& localPosition, Quat& localRotation) const override;
    bool GetTargetLocalPose(std::string_view bone, Vec3& localPosition, Quat& localRotation) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Target {
        Ref<SceneObject> object;
        Ref<Component> component;
        Animatable* animatable = nullptr;  // the component, seen as Animatable (Float only)
        bool bound = false;
    };
    struct Parameter {
        bool on = false;  // bools and triggers
        float f = 0;
        int i = 0;
    };

    bool EnsureBound();
    bool EnsureBound() const;
    void Bind();
    void BindTarget(size_t binding);
    Vec4 ReadTarget(size_t binding) const;
    void ResetToDefault();
    Parameter* FindParameter(std::string_view name, AnimatorParameter::Type type, const char* setter);
    const Parameter* FindParameter(std::string_view name, AnimatorParameter::Type type, const char* getter) const;

    float StateLength(int state) const;
    const AnimationClip* ClipOf(int state) const;
    bool StateLoops(int state) const;
    float StateSpeed(int state) const;
    float ClipTime(int state, double seconds) const;
    AnimatorStateInfo InfoOf(int state, double seconds) const;

    void FireEvents(int state, double from, double to, bool includeFrom);
    void FireEvent(const AnimationEvent& e);
    bool TryTransitions(double from, double to, bool includeFrom);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimePassed(const AnimatorTransition& t, double from, double to, bool includeFrom) const;
    void StartTransition(const AnimatorTransition& t);
    void StartFade(int destination, float seconds, float normalizedOffset);
    void Cut(int destination, float normalizedOffset);
    void EnterState(int state, float normalizedOffset);
    void ExitState(int state, double seconds);
    void FinishFade();
    void TakeSnapshot();
    void ApplyPose();
    void Write(size_t binding, const Vec4& v);
    void CallStateUpdates();
    void ApplyPendingPlay();
    int FindStateOrWarn(std::string_view name) const;
    int FindBoneBinding(const Transform& bone, AnimatedChannel channel) const;

    const AnimatorController* bound_ = nullptr;
    std::vector<Parameter> params_;
    std::vector<Target> targets_;
    std::vector<Vec4> value_;     // per binding: the value last sampled (held when nothing animates it)
    std::vector<Vec4> snapshot_;  // per binding: the pose an interrupted crossfade starts from
    std::vector<uint8_t> snapshotHas_;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours_;
    std::vector<int> behaviourStart_;  // per state, into behaviours_ (one extra at the end)

    int current_ = -1;
    double time_ = 0;  // clip seconds in the current state (speed applied)
    bool includeStart_ = true;
    int source_ = -1;  // the state fading out, -1 when no crossfade runs
    double sourceTime_ = 0;
    bool sourceFrozen_ = false;  // the source is snapshot_, not a playing state
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    uint32_t generation_ = 0;  // bumped on every state entry
    int callbackDepth_ = 0;
    int pendingState_ = -1;
    float pendingFade_ = 0;
    float pendingTime_ = 0;
    bool needsReset_ = false;
};

template <>
struct EnumNames<Animator::UpdateMode> {
    static constexpr EnumName<Animator::UpdateMode> values[] = {{Animator::UpdateMode::Normal, "Normal"},
                                                                {Animator::UpdateMode::UnscaledTime, "UnscaledTime"}};
};

}  // namespace engine
