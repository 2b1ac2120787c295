/*
 * Turns template paths into handles and handles into object trees. Loading looks up the library's
 * entry for a path, compiles it and wraps it in a handle; a TemplateRef holds just the entry and
 * compiles when Get() is called. Both Instantiate overloads go through Build, which makes a
 * detached tree, and then pass its ownership to Engine::Adopt, which makes it live.
 */
#include "engine/data/Templates.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/internal/CompiledTemplate.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

constexpr std::string_view kResourcesDir = "resources/";

// Null both for an empty handle and for an entry without a compiled form; Build looks at entry_
// again to tell them apart in its error.
const CompiledTemplate* CompiledOf(const TemplateEntry* entry) { return entry ? entry->compiled.get() : nullptr; }

}  // namespace

bool TemplateHandle::IsValid() const { return CompiledOf(entry_) != nullptr; }

const std::string& TemplateHandle::path() const {
    static const std::string kNone;
    return entry_ ? entry_->path : kNone;
}

size_t TemplateHandle::objectCount() const {
    const CompiledTemplate* t = CompiledOf(entry_);
    return t ? t->shape.size() : 0;
}

std::unique_ptr<SceneObject> TemplateHandle::Build() const {
    const CompiledTemplate* t = CompiledOf(entry_);
    if (!t || t->forest) {
        Log::Error(!entry_ ? std::string("Instantiate: the template handle is empty")
                   : t     ? "Instantiate: '" + entry_->path + "' is a scene; load it with LoadScene"
                           : "Instantiate: template '" + entry_->path + "' couldn't be loaded");
        return nullptr;
    }
    // Scratch for the table: one allocation per instance, reentrancy-safe.
    std::vector<SceneObject*> table(t->shape.size(), nullptr);
    std::vector<std::unique_ptr<SceneObject>> roots;
    // One slot is enough: forests were refused above, so the build is expected to leave a single
    // root, which front() takes below.
    roots.reserve(1);
    t->Build(table.data(), roots);
    return std::move(roots.front());
}

SceneObject* TemplateHandle::Instantiate(SceneObject* parent) const {
    std::unique_ptr<SceneObject> root = Build();
    return root ? Engine::Get().Adopt(std::move(root), parent, false) : nullptr;
}

// The pose has to be set before Adopt. With an unrotated, unscaled parent at (10, 0, 0) and
// position (12, 0, 0), the root ends up with local position (2, 0, 0).
SceneObject* TemplateHandle::Instantiate(SceneObject* parent, const Vec3& position, const Quat& rotation) const {
    std::unique_ptr<SceneObject> root = Build();
    if (!root) return nullptr;
    // Adopt with keepWorld reads the local pose as the wanted world pose.
    root->transform().SetLocalPosition(position);
    root->transform().SetLocalRotation(rotation);
    return Engine::Get().Adopt(std::move(root), parent, true);
}

// Only fetches the entry; compiling waits for Get().
TemplateRef::TemplateRef(std::string_view path) : entry_(TemplateLibrary::Get().Entry(path)) {}

const std::string& TemplateRef::path() const {
    static const std::string kNone;
    return entry_ ? entry_->path : kNone;
}

TemplateHandle TemplateRef::Get() const {
    if (!entry_) return {};
    TemplateLibrary::Get().Compile(entry_, nullptr);
    return TemplateLibrary::Handle(entry_);
}

TemplateHandle Templates::Load(std::string_view path) {
    TemplateEntry* entry = TemplateLibrary::Get().Entry(path);
    TemplateLibrary::Get().Compile(entry, nullptr);
    return TemplateLibrary::Handle(entry);
}

TemplateHandle Resources::Load(std::string_view path) {
    return Templates::Load(std::string(kResourcesDir) + DataPaths::Normalize(path));
}

}  // namespace engine
