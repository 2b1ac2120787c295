/*
 * Turns an animator controller's JSON into a checked AnimatorController and keeps loaded
 * controllers in a cache keyed by file path. Text, files and ready documents all end in one parser
 * object, which works through parameters, clips, state names and state bodies in that order and
 * replaces names by indices into the controller's lists as it goes. Problems are collected in the
 * caller's error list with the JSON pointer of the spot, and parsing carries on where it can, so
 * one run may report several. One error from the parser is enough for no controller to be
 * returned. Load logs the errors and remembers the outcome, while ValidateAnimatorFile reads the
 * file afresh and leaves the cache alone.
 */
#include "engine/animation/AnimatorController.h"

#include <map>

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Json.h"

namespace engine {

using nlohmann::json;

namespace {

// A clip keyed at time 0 only (a pose) still needs a length for normalized time and exit times.
constexpr float kPoseClipLength = 1.0f;

// "" follows the data layer's root.
std::string& DataRoot() {
    // Created on the first call, so the root can be set or read at any point of start-up, whatever
    // the order in which static objects are built.
    static std::string root;
    return root;
}

}  // namespace

// ---------------------------------------------------------------- parser

class AnimatorControllerParser {
public:
    // Remembers how many errors the list already held, because the caller may pass a list with
    // messages from earlier files or from the JSON step. Only what is added after this point makes
    // the parse fail.
    AnimatorControllerParser(std::string_view source, std::vector<std::string>& errors)
        : source_(source), errors_(errors), errorsAtStart_(errors.size()) {}

    // Meant to be called once per parser: the clip lookup is filled as the document is read and is
    // not reset between runs.
    std::unique_ptr<AnimatorController> Run(const json& root);

private:
    bool failed() const { return errors_.size() > errorsAtStart_; }
    // For problems that the sentence itself explains. The pointer locates the value, as in
    // "/states/2/transitions/0/to"; "" stands for the whole document.
    void Error(const std::string& pointer, std::string_view what) {
        errors_.push_back(DataError{std::string(source_), pointer, "", "", std::string(what)}.ToString());
    }
    // For values of the wrong kind: the message names what was wanted and describes the JSON value
    // found instead.
    void Expected(const std::string& pointer, std::string_view what, const json& found) {
        errors_.push_back(DataError{std::string(source_), pointer, std::string(what), DescribeJson(found)}.ToString());
    }

    bool CheckMembers(const json& obj, const std::string& ptr, std::initializer_list<std::string_view> allowed);
    const json* Member(const json& obj, const std::string& ptr, const char* key, bool required);
    // The four scalar readers share one contract: false means a problem was reported, true means
    // the caller may go on. An absent optional member gives true and leaves `out` untouched, so
    // the default the caller put there stands.
    bool ReadString(const json& obj, const std::string& ptr, const char* key, std::string& out, bool required);
    bool ReadFloat(const json& obj, const std::string& ptr, const char* key, float& out, bool required);
    bool ReadBool(const json& obj, const std::string& ptr, const char* key, bool& out);
    bool ReadInt(const json& obj, const std::string& ptr, const char* key, int& out);
    // Null means absent or not an array. The second case has been reported by then, so callers
    // simply skip the section.
    const json* ReadArray(const json& obj, const std::string& ptr, const char* key);

    void ParseParameters(const json& list, const std::string& ptr);
    void ParseParameter(const json& p, const std::string& ptr);
    void ParseClips(const json& clips, const std::string& ptr);
    void ParseClip(const json& c, const std::string& ptr, AnimationClip& clip);
    bool ParseCurve(const json& c, const std::string& ptr, AnimationClip& clip, AnimationCurve& curve);
    bool ParseKeys(const json& keys, const std::string& ptr, AnimationCurve& curve, size_t valueCount);
    void ParseEvent(const json& e, const std::string& ptr, AnimationClip& clip);
    void ParseStateNames(const json& states, const std::string& ptr);
    void ParseState(const json& s, const std::string& ptr, AnimatorState& state);
    void ParseBehaviour(const json& b, const std::string& ptr, AnimatorState& state);
    void ParseTransitions(const json& list, const std::string& ptr, std::vector<AnimatorTransition>& out, bool any);
    bool ParseTransition(const json& t, const std::string& ptr, AnimatorTransition& out, bool any);
    bool ParseCondition(const json& c, const std::string& ptr, AnimatorCondition& out);
    // Finds or adds a binding in the controller's list, which all its clips share.
    int BindingIndex(AnimationBinding binding);

    // A view, not a copy: the caller's text must outlive the parser. The finished controller gets
    // its own string.
    std::string_view source_;
    std::vector<std::string>& errors_;
    size_t errorsAtStart_;
    // The controller being built. Run owns it through a unique_ptr, so this pointer is good only
    // while Run is working.
    AnimatorController* c_ = nullptr;
    // Clip name to index into the controller's clips, for states that refer to clips by name. A
    // clip enters it only if it parsed without an error.
    std::map<std::string, int, std::less<>> clipIndex_;
    std::set<std::string, std::less<>> badClips_;
};

// Reports each member that is not in `allowed`, which catches misspelt optional members that would
// otherwise quietly keep their defaults. Parsing goes on afterwards; the added errors are what
// make the enclosing clip, transition or document fail.
bool AnimatorControllerParser::CheckMembers(const json& obj, const std::string& ptr,
                                            std::initializer_list<std::string_view> allowed) {
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) {
            // The key is arbitrary text from the file, so it goes through JsonPointerToken before
            // it joins the path. The fixed member names used elsewhere are appended as they are.
            Error(ptr + "/" + JsonPointerToken(it.key()), "unknown member");
            ok = false;
        }
    }
    return ok;
}

// The result points into the parsed document and is valid as long as that document is. A member
// that is present but null counts as present, so "clip": null is reported as not being a string
// instead of being treated as left out.
const json* AnimatorControllerParser::Member(const json& obj, const std::string& ptr, const char* key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Error(ptr + "/" + key, "missing");
        return nullptr;
    }
    return &*it;
}

bool AnimatorControllerParser::ReadString(const json& obj, const std::string& ptr, const char* key, std::string& out,
                                          bool required) {
    const json* v = Member(obj, ptr, key, required);
    if (!v) return !required;
    if (!v->is_string()) {
        Expected(ptr + "/" + key, "a string", *v);
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool AnimatorControllerParser::ReadFloat(const json& obj, const std::string& ptr, const char* key, float& out,
                                         bool required) {
    const json* v = Member(obj, ptr, key, required);
    if (!v) return !required;
    // Whole numbers pass too, so "speed": 2 is as good as "speed": 2.0.
    if (!v->is_number()) {
        Expected(ptr + "/" + key, "a number", *v);
        return false;
    }
    out = v->get<float>();
    return true;
}

bool AnimatorControllerParser::ReadBool(const json& obj, const std::string& ptr, const char* key, bool& out) {
    const json* v = Member(obj, ptr, key, false);
    if (!v) return true;
    if (!v->is_boolean()) {
        Expected(ptr + "/" + key, "true or false", *v);
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool AnimatorControllerParser::ReadInt(const json& obj, const std::string& ptr, const char* key, int& out) {
    const json* v = Member(obj, ptr, key, false);
    if (!v) return true;
    // Stricter than ReadFloat: a number written as 2.0 is stored as floating point by the JSON
    // library and is rejected here.
    if (!v->is_number_integer()) {
        Expected(ptr + "/" + key, "an integer", *v);
        return false;
    }
    out = v->get<int>();
    return true;
}

const json* AnimatorControllerParser::ReadArray(const json& obj, const std::string& ptr, const char* key) {
    const json* v = Member(obj, ptr, key, false);
    if (v && !v->is_array()) {
        Expected(ptr + "/" + key, "an array", *v);
        return nullptr;
    }
    return v;
}

// The order of the steps matters, because conditions look up parameters, states look up clips and
// transitions look up states, each by name in a list that must be complete by then. The early
// returns cover cases where the later steps would have nothing sound to work on.
std::unique_ptr<AnimatorController> AnimatorControllerParser::Run(const json& root) {
    auto controller = std::make_unique<AnimatorController>();
    controller->source_ = std::string(source_);
    c_ = controller.get();
    if (!root.is_object()) {
        Expected("", "an object", root);
        return nullptr;
    }
    CheckMembers(root, "", {"type", "parameters", "defaultState", "states", "anyStateTransitions", "clips"});
    std::string type;
    // The type tag is optional, and an empty one is accepted like a missing one; any other text
    // must match exactly.
    if (ReadString(root, "", "type", type, false) && !type.empty() && type != "AnimatorController")
        Error("/type", "expected \"AnimatorController\", found \"" + type + "\"");
    if (const json* p = ReadArray(root, "", "parameters")) ParseParameters(*p, "/parameters");
    if (const json* clips = Member(root, "", "clips", false)) ParseClips(*clips, "/clips");

    const json* states = Member(root, "", "states", true);
    if (!states) return nullptr;
    if (!states->is_array() || states->empty()) {
        Expected("/states", "an array of at least one state", *states);
        return nullptr;
    }
    // Names go first, in a pass of their own, so that the default state and the transitions can
    // name a state that stands later in the array.
    ParseStateNames(*states, "/states");
    // ParseState relies on this stop: past it, every entry of the array is an object with a
    // unique, non-empty name. It also means that errors inside state bodies show up only once the
    // parameters, clips and names have none.
    if (failed()) return nullptr;
    std::string defaultName;
    if (ReadString(root, "", "defaultState", defaultName, false) && !defaultName.empty()) {
        c_->defaultState_ = c_->FindState(defaultName);
        if (c_->defaultState_ < 0) {
            Error("/defaultState", "no state is named \"" + defaultName + "\"");
            // Index 0 exists, since an empty array was refused above. It lets the pass over the
            // states go on and list further problems; the error just added still makes Run return
            // null.
            c_->defaultState_ = 0;
        }
    }
    // The name pass added one state per array entry, so index i means the same state in both
    // lists. No state is added during this loop, so the reference handed to ParseState stays
    // valid.
    for (size_t i = 0; i < states->size(); ++i)
        ParseState((*states)[i], "/states/" + std::to_string(i), c_->states_[i]);
    if (const json* any = ReadArray(root, "", "anyStateTransitions"))
        ParseTransitions(*any, "/anyStateTransitions", c_->anyState_, true);

    if (failed()) return nullptr;
    // Done last because every clip may add bindings, and each table must cover the final list:
    // CurveFor indexes it without a bounds check. If the first clip brings 3 bindings and the
    // second adds 2, both tables get 5 entries, with -1 where the clip has no curve.
    for (AnimationClip& clip : c_->clips_) {
        clip.curveOfBinding.assign(c_->bindings_.size(), -1);
        for (size_t k = 0; k < clip.curves.size(); ++k) clip.curveOfBinding[size_t(clip.curves[k].binding)] = int(k);
    }
    return controller;
}

void AnimatorControllerParser::ParseParameters(const json& list, const std::string& ptr) {
    for (size_t i = 0; i < list.size(); ++i) ParseParameter(list[i], ptr + "/" + std::to_string(i));
}

// Adds the parameter only when all of it is valid. A condition later stores the parameter's index
// in this list, so the order of the file is the order of the indices.
void AnimatorControllerParser::ParseParameter(const json& p, const std::string& ptr) {
    if (!p.is_object()) return Expected(ptr, "an object", p);
    CheckMembers(p, ptr, {"name", "type", "default"});
    AnimatorParameter param;
    std::string type;
    if (!ReadString(p, ptr, "name", param.name, true) || !ReadString(p, ptr, "type", type, true)) return;
    if (param.name.empty()) return Error(ptr + "/name", "must not be empty");
    // Lookups return the first match, so a second parameter of the same name could never be
    // reached.
    if (c_->FindParameter(param.name) >= 0)
        return Error(ptr + "/name", "a parameter \"" + param.name + "\" exists already");
    if (type == "trigger") {
        param.type = AnimatorParameter::Type::Trigger;
        // Reported even if the value is false: a trigger cannot start out set, so the member
        // itself is the mistake.
        if (p.contains("default")) return Error(ptr + "/default", "a trigger has no default");
    } else if (type == "bool") {
        param.type = AnimatorParameter::Type::Bool;
        if (!ReadBool(p, ptr, "default", param.defaultBool)) return;
    } else if (type == "float") {
        param.type = AnimatorParameter::Type::Float;
        if (!ReadFloat(p, ptr, "default", param.defaultFloat, false)) return;
    } else if (type == "int") {
        param.type = AnimatorParameter::Type::Int;
        if (!ReadInt(p, ptr, "default", param.defaultInt)) return;
    } else {
        return Error(ptr + "/type", "expected \"trigger\", \"bool\", \"float\" or \"int\", found \"" + type + "\"");
    }
    c_->parameters_.push_back(std::move(param));
}

// Clips are an object keyed by name, and the JSON library iterates objects in key order, so clip
// indices follow the sorted names and not their order in the file.
void AnimatorControllerParser::ParseClips(const json& clips, const std::string& ptr) {
    if (!clips.is_object()) return Expected(ptr, "an object of clips by name", clips);
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        AnimationClip clip;
        clip.name = it.key();
        // ParseClip returns nothing, so a grown error list is the sign that the clip is incomplete
        // and must not be stored.
        size_t before = errors_.size();
        ParseClip(it.value(), ptr + "/" + JsonPointerToken(it.key()), clip);
        if (errors_.size() != before) {
            badClips_.insert(clip.name);
            continue;
        }
        // The index is taken before the push, when the list's size is the position the clip is
        // about to get.
        clipIndex_[clip.name] = int(c_->clips_.size());
        c_->clips_.push_back(std::move(clip));
    }
}

// Fills curves and events, then settles the length, which may depend on both. A curve or event
// that fails does not stop the others from being checked.
void AnimatorControllerParser::ParseClip(const json& c, const std::string& ptr, AnimationClip& clip) {
    if (!c.is_object()) return Expected(ptr, "an object", c);
    CheckMembers(c, ptr, {"length", "loop", "curves", "events"});
    // The starting value -1 marks "not given" for the choice at the end. A written length of 0 or
    // less is told apart from that by looking for the member itself.
    float length = -1;
    if (!ReadFloat(c, ptr, "length", length, false) || !ReadBool(c, ptr, "loop", clip.loop)) return;
    if (c.contains("length") && length <= 0) return Error(ptr + "/length", "must be greater than 0");
    float lastTime = 0;
    if (const json* curves = ReadArray(c, ptr, "curves")) {
        for (size_t i = 0; i < curves->size(); ++i) {
            AnimationCurve curve;
            if (!ParseCurve((*curves)[i], ptr + "/curves/" + std::to_string(i), clip, curve)) continue;
            // Reading back() is fine here: ParseKeys refuses an empty key list, so a curve that
            // parsed has at least one time.
            lastTime = std::max(lastTime, curve.times.back());
            clip.curves.push_back(std::move(curve));
        }
    }
    if (const json* events = ReadArray(c, ptr, "events"))
        for (size_t i = 0; i < events->size(); ++i)
            ParseEvent((*events)[i], ptr + "/events/" + std::to_string(i), clip);
    // Events may stand in any order in the file, but the clip promises ascending times. The sort
    // is stable, so events at the same time keep their file order. It must come before the next
    // step, which takes the last element as the latest event.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (!clip.events.empty()) lastTime = std::max(lastTime, clip.events.back().time);
    // Without a written length the clip ends at its last key or event: keys up to 1.5 s and an
    // event at 2 s give 2 s. If everything is at time 0 the length becomes 1 s, which keeps it
    // above 0. With "length": 1, that same event at 2 s would be an error.
    if (length > 0) {
        if (lastTime > length)
            Error(ptr + "/length", "is shorter than the last key or event (" + std::to_string(lastTime) + " s)");
        clip.length = length;
    } else {
        clip.length = lastTime > 0 ? lastTime : kPoseClipLength;
    }
}

// The property name decides three things together: the channel, how the keys are read and how many
// numbers follow the time in each key. A name that is not one of the built-in ones is taken as a
// float property of an Animatable; whether a component really has it cannot be checked here.
bool AnimatorControllerParser::ParseCurve(const json& c, const std::string& ptr, AnimationClip& clip,
                                          AnimationCurve& curve) {
    if (!c.is_object()) {
        Expected(ptr, "an object", c);
        return false;
    }
    // An unknown member does not end the function early, so the final comparison with this count
    // is what turns it into a failure.
    size_t before = errors_.size();
    CheckMembers(c, ptr, {"path", "property", "component", "keys", "interpolation"});
    AnimationBinding b;
    std::string interpolation = "linear";
    if (!ReadString(c, ptr, "path", b.path, true) || !ReadString(c, ptr, "property", b.property, true) ||
        !ReadString(c, ptr, "component", b.component, false) ||
        !ReadString(c, ptr, "interpolation", interpolation, false))
        return false;
    if (interpolation != "linear" && interpolation != "step") {
        Error(ptr + "/interpolation", "expected \"linear\" or \"step\", found \"" + interpolation + "\"");
        return false;
    }
    curve.step = interpolation == "step";
    size_t valueCount = 3;
    // This is a reference to the binding's own string, which is cleared further down, so every
    // test of the name has to come before that.
    const std::string& p = b.property;
    if (p == "localPosition" || p == "localScale" || p == "localEulerAngles") {
        b.channel = p == "localPosition" ? AnimatedChannel::LocalPosition
                    : p == "localScale"  ? AnimatedChannel::LocalScale
                                         : AnimatedChannel::LocalRotation;
        curve.keys = p == "localEulerAngles" ? AnimationCurve::Keys::EulerAngles : AnimationCurve::Keys::Vector3;
    } else if (p == "localRotation") {
        b.channel = AnimatedChannel::LocalRotation;
        curve.keys = AnimationCurve::Keys::Quaternion;
        valueCount = 4;
    } else if (p == "active" || p == "enabled") {
        b.channel = p == "active" ? AnimatedChannel::Active : AnimatedChannel::ComponentEnabled;
        curve.keys = AnimationCurve::Keys::Scalar;
        // Overrides the interpolation read above, since a switch has no values in between;
        // "linear" on these two properties is accepted and has no effect.
        curve.step = true;
        valueCount = 1;
        if (p == "enabled" && b.component.empty()) {
            Error(ptr + "/component", "missing: \"enabled\" needs the registered type of the component to switch");
            return false;
        }
    } else if (p.empty()) {
        Error(ptr + "/property", "must not be empty");
        return false;
    } else {
        b.channel = AnimatedChannel::Float;
        curve.keys = AnimationCurve::Keys::Scalar;
        valueCount = 1;
    }
    if (b.channel != AnimatedChannel::Float && b.channel != AnimatedChannel::ComponentEnabled && !b.component.empty()) {
        Error(ptr + "/component", "only \"enabled\" and Animatable properties name a component");
        return false;
    }
    // For the built-in properties the channel already says everything. Clearing the name makes
    // "localRotation" and "localEulerAngles" compare equal, so two clips that key a rotation
    // differently share one binding, and one clip that uses both on the same object is caught
    // below.
    if (b.channel != AnimatedChannel::Float) b.property.clear();
    const json* keys = Member(c, ptr, "keys", true);
    // Keys are read before the binding is looked up, so a curve with bad keys adds no binding.
    if (!keys || !ParseKeys(*keys, ptr + "/keys", curve, valueCount)) return false;
    curve.binding = BindingIndex(std::move(b));
    // A clip's table holds a single curve index per binding, so a second curve for the same one
    // would replace the first there.
    for (const AnimationCurve& other : clip.curves)
        if (other.binding == curve.binding) {
            Error(ptr, "animates the same property of \"" + c_->bindings_[size_t(curve.binding)].path +
                           "\" as an earlier curve of this clip");
            return false;
        }
    return errors_.size() == before;
}

// A key is a flat array, the time followed by its values: [0.5, 1, 2, 3] is the vector (1, 2, 3)
// at 0.5 s. The first bad key ends the curve, so at most one key error is reported per curve.
bool AnimatorControllerParser::ParseKeys(const json& keys, const std::string& ptr, AnimationCurve& curve,
                                         size_t valueCount) {
    if (!keys.is_array() || keys.empty()) {
        Expected(ptr, "an array of at least one key", keys);
        return false;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        std::string kp = ptr + "/" + std::to_string(i);
        // The size test comes first and the loop stops at the first non-number, so once this
        // passes every element can be read as a float.
        bool numbers = k.is_array() && k.size() == valueCount + 1;
        for (size_t j = 0; numbers && j < k.size(); ++j) numbers = k[j].is_number();
        if (!numbers) {
            Expected(kp, "[time, " + std::to_string(valueCount) + (valueCount == 1 ? " value]" : " values]"), k);
            return false;
        }
        float t = k[0].get<float>();
        // Equal times are allowed, so 0, 0.5, 0.5, 1 passes and can express a jump at 0.5 s. Going
        // back in time or starting below 0 is not.
        if (t < 0 || (!curve.times.empty() && t < curve.times.back())) {
            Error(kp + "/0", "key times must be ascending from 0, found " + DescribeJson(k[0]));
            return false;
        }
        Vec4 v;
        for (size_t j = 0; j < valueCount; ++j)
            (j == 0 ? v.x : j == 1 ? v.y : j == 2 ? v.z : v.w) = k[j + 1].get<float>();
        if (curve.keys == AnimationCurve::Keys::Quaternion) {
            Quat q = Quat{v.x, v.y, v.z, v.w};
            // Dot(q, q) is the squared length. A quaternion this close to zero has no direction to
            // normalize, and the division would give unusable numbers.
            if (Dot(q, q) < kEpsilon) {
                Error(kp, "a rotation key must not be the zero quaternion");
                return false;
            }
            // Files may hold rotations of any length: (0, 0, 0, 2) is stored as (0, 0, 0, 1).
            // Euler keys are kept in degrees as written.
            q = q.Normalized();
            v = {q.x, q.y, q.z, q.w};
        }
        // Times and values grow together, which keeps the rule of one value per time.
        curve.times.push_back(t);
        curve.values.push_back(v);
    }
    return true;
}

// Arguments that are left out keep the defaults of AnimationEvent: 0, 0 and "". The function name
// is checked only for being non-empty, so a name nobody has registered still loads.
void AnimatorControllerParser::ParseEvent(const json& e, const std::string& ptr, AnimationClip& clip) {
    if (!e.is_object()) return Expected(ptr, "an object", e);
    CheckMembers(e, ptr, {"time", "function", "float", "int", "string"});
    AnimationEvent ev;
    if (!ReadFloat(e, ptr, "time", ev.time, true) || !ReadString(e, ptr, "function", ev.function, true) ||
        !ReadFloat(e, ptr, "float", ev.floatParameter, false) || !ReadInt(e, ptr, "int", ev.intParameter) ||
        !ReadString(e, ptr, "string", ev.stringParameter, false))
        return;
    if (ev.time < 0) return Error(ptr + "/time", "must not be negative");
    if (ev.function.empty()) return Error(ptr + "/function", "must not be empty");
    clip.events.push_back(std::move(ev));
}

// Adds an entry even for a state that was reported, which keeps the indices in step with the JSON
// array while the remaining names are checked.
void AnimatorControllerParser::ParseStateNames(const json& states, const std::string& ptr) {
    for (size_t i = 0; i < states.size(); ++i) {
        std::string sp = ptr + "/" + std::to_string(i);
        AnimatorState state;
        if (!states[i].is_object()) {
            Expected(sp, "an object", states[i]);
        } else if (ReadString(states[i], sp, "name", state.name, true)) {
            if (state.name.empty())
                Error(sp + "/name", "must not be empty");
            else if (c_->FindState(state.name) >= 0)
                Error(sp + "/name", "a state \"" + state.name + "\" exists already");
        }
        c_->states_.push_back(std::move(state));
    }
}

// Completes a state whose name is already in place. A missing or empty "clip" is accepted and
// leaves the state's clip index as it was.
void AnimatorControllerParser::ParseState(const json& s, const std::string& ptr, AnimatorState& state) {
    CheckMembers(s, ptr, {"name", "clip", "speed", "loop", "behaviours", "transitions"});
    std::string clipName;
    if (ReadString(s, ptr, "clip", clipName, false) && !clipName.empty()) {
        auto it = clipIndex_.find(clipName);
        if (it != clipIndex_.end()) {
            state.clip = it->second;
            // The clip's flag is the default for the state and is copied before the state's own
            // "loop" is read below, which then overrides it. Reversing the two would lose the
            // state's setting.
            state.loop = c_->clips_[size_t(state.clip)].loop;
        } else if (!badClips_.contains(clipName)) {  // a broken clip was reported already
            Error(ptr + "/clip", "no clip is named \"" + clipName + "\"");
        }
    }
    // A speed of 0 passes; only negative values are refused.
    if (ReadFloat(s, ptr, "speed", state.speed, false) && state.speed < 0)
        Error(ptr + "/speed", "must not be negative");
    ReadBool(s, ptr, "loop", state.loop);
    if (const json* behaviours = ReadArray(s, ptr, "behaviours"))
        for (size_t i = 0; i < behaviours->size(); ++i)
            ParseBehaviour((*behaviours)[i], ptr + "/behaviours/" + std::to_string(i), state);
    if (const json* transitions = ReadArray(s, ptr, "transitions"))
        ParseTransitions(*transitions, ptr + "/transitions", state.transitions, false);
}

// The controller keeps the type name and its settings, not a live object. The one created here
// serves to check the settings and is dropped on return. State behaviours must therefore be
// registered before a controller that uses them is parsed.
void AnimatorControllerParser::ParseBehaviour(const json& b, const std::string& ptr, AnimatorState& state) {
    if (!b.is_object()) return Expected(ptr, "an object", b);
    AnimatorBehaviourData entry;
    if (!ReadString(b, ptr, "type", entry.type, true)) return;
    std::unique_ptr<StateBehaviour> probe = StateBehaviour::Create(entry.type);
    if (!probe) return Error(ptr + "/type", "no state behaviour is registered as \"" + entry.type + "\"");
    entry.fields = b;
    // "type" chose the class and is not one of its settings, so Configure gets the object without
    // it.
    entry.fields.erase("type");
    std::string error;
    // Configure may refuse without giving a reason; the message then falls back to naming the
    // type.
    if (!probe->Configure(entry.fields, error)) return Error(ptr, error.empty() ? "rejected by " + entry.type : error);
    state.behaviours.push_back(std::move(entry));
}

// Valid transitions are kept in file order; one that fails is left out while the rest are still
// checked.
void AnimatorControllerParser::ParseTransitions(const json& list, const std::string& ptr,
                                                std::vector<AnimatorTransition>& out, bool any) {
    for (size_t i = 0; i < list.size(); ++i) {
        AnimatorTransition t;
        if (ParseTransition(list[i], ptr + "/" + std::to_string(i), t, any)) out.push_back(std::move(t));
    }
}

// Looks up the destination and the conditions by name, so the state names and the parameters must
// be complete. Success is judged by the error count, because most problems here are noted without
// leaving the function.
bool AnimatorControllerParser::ParseTransition(const json& t, const std::string& ptr, AnimatorTransition& out,
                                               bool any) {
    if (!t.is_object()) {
        Expected(ptr, "an object", t);
        return false;
    }
    size_t before = errors_.size();
    // "canTransitionToSelf" belongs to any-state transitions; in a state's own list it is reported
    // as an unknown member.
    if (any)
        CheckMembers(t, ptr, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    else
        CheckMembers(t, ptr, {"to", "conditions", "exitTime", "duration", "offset"});
    std::string to;
    if (!ReadString(t, ptr, "to", to, true)) return false;
    out.destination = c_->FindState(to);
    if (out.destination < 0) Error(ptr + "/to", "no state is named \"" + to + "\"");
    // Presence decides, not the value: "exitTime": 0 is a real exit time and is enough for a
    // transition without conditions.
    out.hasExitTime = t.contains("exitTime");
    if (ReadFloat(t, ptr, "exitTime", out.exitTime, false) && out.exitTime < 0)
        Error(ptr + "/exitTime", "must not be negative");
    if (ReadFloat(t, ptr, "duration", out.duration, false) && out.duration < 0)
        Error(ptr + "/duration", "must not be negative");
    if (ReadFloat(t, ptr, "offset", out.offset, false) && (out.offset < 0 || out.offset > 1))
        Error(ptr + "/offset", "must be between 0 and 1");
    ReadBool(t, ptr, "canTransitionToSelf", out.canTransitionToSelf);
    if (const json* conditions = ReadArray(t, ptr, "conditions")) {
        for (size_t i = 0; i < conditions->size(); ++i) {
            AnimatorCondition c;
            if (ParseCondition((*conditions)[i], ptr + "/conditions/" + std::to_string(i), c))
                out.conditions.push_back(c);
        }
    }
    // A transition with neither would have nothing to wait for. The check is skipped after other
    // errors, so a transition whose only condition was rejected does not draw a second, misleading
    // message.
    if (errors_.size() == before && out.conditions.empty() && !out.hasExitTime)
        Error(ptr, "a transition needs conditions, an exit time or both");
    return errors_.size() == before;
}

// A condition is valid only if its mode suits the parameter's type, so the type is looked up first
// and decides both the allowed modes and whether a threshold belongs there.
bool AnimatorControllerParser::ParseCondition(const json& c, const std::string& ptr, AnimatorCondition& out) {
    using Mode = AnimatorCondition::Mode;
    using Type = AnimatorParameter::Type;
    if (!c.is_object()) {
        Expected(ptr, "an object", c);
        return false;
    }
    CheckMembers(c, ptr, {"parameter", "mode", "threshold"});
    // The default suits triggers and bools. A float or int condition that leaves out "mode"
    // becomes an "if" and is refused further down.
    std::string name, mode = "if";
    if (!ReadString(c, ptr, "parameter", name, true) || !ReadString(c, ptr, "mode", mode, false)) return false;
    out.parameter = c_->FindParameter(name);
    if (out.parameter < 0) {
        Error(ptr + "/parameter", "no parameter is named \"" + name + "\"");
        return false;
    }
    static const std::pair<const char*, Mode> kModes[] = {{"if", Mode::If},           {"ifNot", Mode::IfNot},
                                                          {"greater", Mode::Greater}, {"less", Mode::Less},
                                                          {"equals", Mode::Equals},   {"notEqual", Mode::NotEqual}};
    bool known = false;
    for (const auto& [text, m] : kModes)
        if (mode == text) {
            out.mode = m;
            known = true;
        }
    if (!known) {
        Error(ptr + "/mode",
              "expected \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\", found \"" + mode + "\"");
        return false;
    }
    Type type = c_->parameters_[size_t(out.parameter)].type;
    bool fits = false;
    // Floats can be compared with "greater" and "less" but not tested for equality; ints accept
    // all four comparisons. A trigger can be tested for being set, not for being unset.
    switch (out.mode) {
        case Mode::If:
            fits = type == Type::Trigger || type == Type::Bool;
            break;
        case Mode::IfNot:
            fits = type == Type::Bool;
            break;
        case Mode::Greater:
        case Mode::Less:
            fits = type == Type::Float || type == Type::Int;
            break;
        case Mode::Equals:
        case Mode::NotEqual:
            fits = type == Type::Int;
            break;
    }
    // Indexed by the parameter type's numeric value, so the order must match
    // AnimatorParameter::Type.
    static const char* kTypeNames[] = {"trigger", "bool", "float", "int"};
    if (!fits) {
        Error(ptr + "/mode", "\"" + mode + "\" cannot test the " + kTypeNames[int(type)] + " \"" + name + "\"");
        return false;
    }
    bool needsThreshold = type == Type::Float || type == Type::Int;
    if (!needsThreshold && c.contains("threshold")) {
        Error(ptr + "/threshold", "a " + std::string(kTypeNames[int(type)]) + " condition has no threshold");
        return false;
    }
    // Numeric parameters must give a threshold, so "greater" without one is reported as missing.
    // For a bool or trigger the member is known to be absent here, and the call returns true with
    // the default kept.
    return ReadFloat(c, ptr, "threshold", out.threshold, needsThreshold);
}

// Two curves share a binding when path, channel, component and property all match as text.
// Existing entries are never moved or removed, so the indices already stored in curves stay right
// as the list grows.
int AnimatorControllerParser::BindingIndex(AnimationBinding binding) {
    auto& list = c_->bindings_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].path == binding.path && list[i].channel == binding.channel &&
            list[i].component == binding.component && list[i].property == binding.property)
            return int(i);
    list.push_back(std::move(binding));
    return int(list.size() - 1);
}

// ---------------------------------------------------------------- controller

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// Returns -1 for an unknown name; the parser depends on that both to reject duplicates and to
// detect bad references.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

// True the first time a name is seen for this kind of warning, false from then on. The record
// lives in the controller, so all animators that share it also share the record. The lookup comes
// first so that a repeated name needs no new string.
bool AnimatorController::FirstWarning(Warning kind, std::string_view name) const {
    auto& set = warned_[size_t(kind)];
    if (set.find(name) != set.end()) return false;
    set.emplace(name);
    return true;
}

// `source` serves to label messages and is copied into the controller; nothing is read from it as
// a path.
std::unique_ptr<AnimatorController> AnimatorController::Parse(const json& data, std::string_view source,
                                                              std::vector<std::string>& errors) {
    return AnimatorControllerParser(source, errors).Run(data);
}

namespace {

// The document of a parsed file or text, or its problems in the data layer's wording.
std::unique_ptr<AnimatorController> ParseParsed(const JsonParseResult& parsed, std::string_view source,
                                                std::vector<std::string>& errors) {
    // Messages about the JSON itself are added before the parser starts counting, so for a
    // document whose status is Ok they do not prevent a controller from being built.
    std::vector<DataError> problems = JsonProblems(std::string(source), parsed);
    for (const DataError& e : problems) errors.push_back(e.ToString());
    if (parsed.status != JsonParseResult::Status::Ok) return nullptr;
    return AnimatorController::Parse(parsed.value, source, errors);
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::ParseText(std::string_view text, std::string_view source,
                                                                  std::vector<std::string>& errors) {
    return ParseParsed(ParseJson(text), source, errors);
}

// Affects paths resolved from now on. The cache is keyed by the full path, so controllers loaded
// under the previous root stay there; an empty string goes back to the data layer's root.
void AnimatorController::SetDataRoot(std::string root) { DataRoot() = std::move(root); }

// Gives the various spellings of a path one cache key: "animations/Enemy" and
// "animations/Enemy.json" both become the root plus "/animations/Enemy.json". A path that starts
// with '/' is kept as it is, apart from the extension.
std::string AnimatorController::ResolvePath(std::string_view path) {
    std::string p(path);
    if (!p.ends_with(".json")) p += ".json";
    if (!p.empty() && p.front() == '/') return p;
    return (DataRoot().empty() ? DataPaths::Root().string() : DataRoot()) + "/" + p;
}

namespace {

struct Cache {
    // Owns the controllers. A null entry records a file that could not be loaded.
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> byPath;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::unique_ptr<AnimatorController> LoadFile(const std::string& file, std::vector<std::string>& errors) {
    return ParseParsed(ParseJsonFile(file), file, errors);
}

}  // namespace

const AnimatorController* AnimatorController::Load(std::string_view path) {
    std::string file = ResolvePath(path);
    Cache& cache = TheCache();
    // A hit may be null: a file that failed once is neither read nor logged again until the cache
    // is cleared, so callers have to handle null on every call.
    if (auto it = cache.byPath.find(file); it != cache.byPath.end()) return it->second.get();
    std::vector<std::string> errors;
    std::unique_ptr<AnimatorController> controller = LoadFile(file, errors);
    for (const std::string& e : errors) Log::Error(e);
    // The cache keeps ownership. The returned pointer stays valid while other files are loaded,
    // because the map holds each controller in its own allocation.
    return cache.byPath.emplace(file, std::move(controller)).first->second.get();
}

// Destroys every cached controller, so all pointers handed out by Load become invalid. Animator
// stores such a pointer, so none may still be in use on one of them.
void AnimatorController::ClearCache() { TheCache().byPath.clear(); }

bool ValidateAnimatorFile(std::string_view path, std::vector<std::string>& errors) {
    size_t before = errors.size();
    std::unique_ptr<AnimatorController> controller = LoadFile(AnimatorController::ResolvePath(path), errors);
    // Stricter than Load: any new message fails the file, even one from the JSON step that still
    // let a controller be built. The controller itself is discarded.
    return controller && errors.size() == before;
}

}  // namespace engine
