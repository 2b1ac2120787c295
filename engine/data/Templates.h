// Templates: trees of objects written in data/templates/, data/resources/, data/levels/
// (the format: engine/data/DataFormat.md). Each file is parsed once into a
// compiled form; instancing builds the objects from it without reading JSON again.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
struct TemplateEntry;

// A loaded template (or an empty one: a file that could not be loaded, already reported).
class TemplateHandle {
public:
    TemplateHandle() = default;

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    // The data path it was loaded from ("templates/Enemy"); "" for a default handle.
    const std::string& path() const;
    // Objects one instance holds (nested instances included).
    size_t objectCount() const;

    // A new live instance under parent (or a root of the active scene), keeping the
    // template's local transform. OnCreate of all its components runs, then OnEnable.
    // An empty handle logs an error and gives nullptr.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;
    // The same, placed at a world position and rotation.
    SceneObject* Instantiate(SceneObject* parent, const Vec3& position, const Quat& rotation) const;
    // A new instance that is not live yet (no callbacks ran): hand it to Engine::Adopt.
    std::unique_ptr<SceneObject> Build() const;

    bool operator==(const TemplateHandle& o) const { return entry_ == o.entry_; }

private:
    friend class TemplateLibrary;
    friend class TemplateRef;
    explicit TemplateHandle(const TemplateEntry* entry) : entry_(entry) {}
    const TemplateEntry* entry_ = nullptr;
};

// A field that names a template ({"template": "templates/Projectile"}); the template is
// loaded on first use and kept.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string_view path);

    bool empty() const { return entry_ == nullptr; }
    const std::string& path() const;
    // Loads the template (once) and returns it; an empty handle when it cannot be loaded.
    TemplateHandle Get() const;
    SceneObject* Instantiate(SceneObject* parent = nullptr) const { return Get().Instantiate(parent); }
    SceneObject* Instantiate(SceneObject* parent, const Vec3& position, const Quat& rotation) const {
        return Get().Instantiate(parent, position, rotation);
    }

    bool operator==(const TemplateRef& o) const { return entry_ == o.entry_; }

private:
    TemplateEntry* entry_ = nullptr;
};

class Templates {
public:
    // "templates/Enemy" -> data/templates/Enemy.json (any path under data/). Loaded once; a
    // file that cannot be loaded is reported once and gives an empty handle.
    static TemplateHandle Load(std::string_view path);
};

class Resources {
public:
    // "KUI/Pause/PauseMenu" -> the template data/resources/KUI/Pause/PauseMenu.json.
    static TemplateHandle Load(std::string_view path);
};

}  // namespace engine
