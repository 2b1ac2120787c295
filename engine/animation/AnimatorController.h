// AnimatorController: the data of an animator's state machine, loaded from a JSON file under
// data/animations/ and shared (read-only) by every animator that uses it.
//
// File format (every member not marked optional is required; unknown members are errors):
//
// {
//   "type": "AnimatorController",                      optional
//   "parameters": [                                    optional
//     {"name": "hide", "type": "trigger"},
//     {"name": "IsOpen", "type": "bool", "default": false},      default optional (false / 0)
//     {"name": "Speed", "type": "float", "default": 1.5},
//     {"name": "Variant", "type": "int", "default": 2}
//   ],
//   "defaultState": "Show",                            optional: the first state
//   "states": [
//     {"name": "Show",
//      "clip": "show",                                 optional: a state without clip animates nothing
//      "speed": 1,                                     optional, >= 0, default 1
//      "loop": false,                                  optional, default: the clip's "loop"
//      "behaviours": [{"type": "StabNotifier", "mortalOnEnter": true}],   optional, see StateBehaviour.h
//      "transitions": [ TRANSITION, ... ]}             optional, tried in order
//   ],
//   "anyStateTransitions": [ TRANSITION, ... ],        optional, tried before the current state's
//   "clips": {                                         optional
//     "show": {
//       "length": 0.5,                                 optional seconds, default the last key or event
//                                                      time (a clip keyed at 0 only lasts 1 s)
//       "loop": false,                                 optional, default false
//       "curves": [ CURVE, ... ],                      optional
//       "events": [{"time": 0.4, "function": "Footstep",
//                   "float": 1, "int": 2, "string": "left"}]   arguments optional
//     }
//   }
// }
//
// TRANSITION: {"to": "Hide",
//              "conditions": [{"parameter": "hide"},                       mode "if" by default
//                             {"parameter": "IsOpen", "mode": "ifNot"},
//                             {"parameter": "Speed", "mode": "greater", "threshold": 0.1}],
//              "exitTime": 0.9,            optional: normalized time of the state at which it may fire
//              "duration": 0.25,           optional crossfade seconds, default 0 (a cut)
//              "offset": 0,                optional normalized start time in the destination
//              "canTransitionToSelf": false}   optional, any-state transitions only
//   Modes: "if" (trigger set / bool true), "ifNot" (bool false), "greater" and "less" (float,
//   int), "equals" and "notEqual" (int). A transition needs conditions, an exit time or both.
//   With an exit time below 1 the transition may fire in the update where the state's
//   normalized time passes exitTime + n (n = 0, 1, ...: once per loop); from 1 up, only where
//   it passes exitTime. Every condition must hold; the triggers it tests are then consumed.
//   Any-state transitions are tried first, then the current state's, in order; at most one
//   transition starts per update. A transition started during a crossfade interrupts it: the
//   pose of that moment fades into the new state.
//
// CURVE: {"path": "Armature/Hips/Spine",       below the animator's object; "" is the object
//         "property": P, "keys": [[time, values...], ...], "interpolation": "linear" | "step"}
//   P = "localPosition" | "localScale" (3 values), "localRotation" (quaternion x y z w),
//       "localEulerAngles" (3 values, degrees), "active" (0 or 1, stepped),
//       "enabled" with "component": "<registered type>" (0 or 1, stepped),
//       or any other name: a float property of an engine::Animatable component on the object
//       ("alpha"), optionally restricted with "component": "<registered type>".
//   Key times are seconds, ascending.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct AnimatorParameter {
    enum class Type : uint8_t { Trigger, Bool, Float, Int };
    std::string name;
    Type type = Type::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0;
    int defaultInt = 0;
};

struct AnimatorCondition {
    enum class Mode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;  // seconds
    float offset = 0;    // normalized
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorBehaviourData {
    std::string type;
    nlohmann::json fields;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // into clips(), -1: none
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorBehaviourData> behaviours;
};

class AnimatorController {
public:
    // The controller of a data file, loaded once and kept for the program's life. `path` is
    // relative to the data folder, with or without ".json" ("animations/Enemy"), or absolute.
    // A file that cannot be loaded is reported (one line per problem: file, JSON pointer,
    // what is wrong) and gives nullptr, every time it is asked for, reported only once.
    static const AnimatorController* Load(std::string_view path);
    // Builds a controller from JSON; nullptr with the problems appended to errors.
    static std::unique_ptr<AnimatorController> Parse(const nlohmann::json& data, std::string_view source,
                                                     std::vector<std::string>& errors);
    static std::unique_ptr<AnimatorController> ParseText(std::string_view text, std::string_view source,
                                                         std::vector<std::string>& errors);
    static void ClearCache();
    // The folder relative paths start from instead of the data root (DataPaths::Root); "": that.
    static void SetDataRoot(std::string root);
    static std::string ResolvePath(std::string_view path);

    const std::string& source() const { return source_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }
    int defaultState() const { return defaultState_; }

    // -1 when absent.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // True the first time this controller is asked about (kind, name), false after: callers
    // warn once per controller and unknown name, building the message only when it is shown.
    enum class Warning : uint8_t { Parameter, State, Event, Binding, Count };
    bool FirstWarning(Warning kind, std::string_view name) const;

private:
    friend class AnimatorControllerParser;

    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimationBinding> bindings_;
    int defaultState_ = 0;
    mutable std::set<std::string, std::less<>> warned_[size_t(Warning::Count)];
};

// For the data checker: true when the file loads as a controller; otherwise the problems are
// appended to errors, one line each ("data/animations/x.json: /states/1/clip: ...").
bool ValidateAnimatorFile(std::string_view path, std::vector<std::string>& errors);

}  // namespace engine
