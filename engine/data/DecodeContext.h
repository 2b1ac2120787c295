// The state threaded through decoding one data file: the file and JSON pointer for error
// lines, and where references to scene objects go. Field codecs (FieldCodec<F>) receive it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/Json.h"

namespace engine {

class Component;
class SceneObject;
struct ProjectSettings;
class DecodeContext;

// Writes a resolved reference into the field's storage. component is the one the data named,
// or nullptr when it named none (the writer then picks the first fitting one). False when
// the target does not fit the field's type.
using RefWriter = bool (*)(void* location, SceneObject* object, Component* component);
// One step from an object to a part of it (a member, a vector element); nullptr if absent.
using LocatorStep = std::function<void*(void*)>;

struct SceneRefRequest {
    std::string path;       // relative to the root of the template the data is in
    std::string component;  // registered type name; empty: none named
    RefWriter writer = nullptr;
    std::string targetLabel;   // what the field holds, for error lines ("a Gun")
    bool wantsObject = false;  // the field holds a SceneObject (no component may be named)
};

// Receives the scene references of a template or scene being compiled.
class SceneRefSink {
public:
    virtual ~SceneRefSink() = default;
    virtual void AddSceneRef(const SceneRefRequest& request, DecodeContext& ctx) = 0;
};

class DecodeContext {
public:
    explicit DecodeContext(std::string file, SceneRefSink* sink = nullptr);

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const ProjectSettings& project() const;

    // Reports an error at the current JSON pointer (or at pointer() + suffix).
    void Error(std::string expected, const Json& found);
    void ErrorText(std::string expected, std::string found);
    void ErrorAt(std::string_view suffix, std::string expected, std::string found);
    int errorCount() const { return errorCount_; }

    // JSON pointer scopes: `DecodeContext::Key k(ctx, "speed");`
    class Key {
    public:
        Key(DecodeContext& ctx, std::string_view key);
        Key(DecodeContext& ctx, size_t index);
        ~Key() { ctx_.pointer_.resize(size_); }
        Key(const Key&) = delete;
        Key& operator=(const Key&) = delete;

    private:
        DecodeContext& ctx_;
        size_t size_;
    };

    // Location scopes: how to reach the value being decoded from the object that owns the field.
    class Step {
    public:
        Step(DecodeContext& ctx, LocatorStep step) : ctx_(ctx) { ctx_.location_.push_back(std::move(step)); }
        ~Step() { ctx_.location_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        DecodeContext& ctx_;
    };
    const std::vector<LocatorStep>& location() const { return location_; }

    // Scene references are allowed only inside templates and scenes, and only in plain fields
    // (a property is set through its setter, so there is no storage to write a resolved target to).
    void AddSceneRef(const SceneRefRequest& request);
    void BlockSceneRefs(std::string reason) { blockReason_ = std::move(reason); }
    const std::string& sceneRefsBlocked() const { return blockReason_; }

private:
    std::string file_;
    std::string pointer_;
    SceneRefSink* sink_;
    std::vector<LocatorStep> location_;
    std::string blockReason_;
    int errorCount_ = 0;
};

}  // namespace engine
