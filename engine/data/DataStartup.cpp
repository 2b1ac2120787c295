/*
 * Points the data layer at a root, loads the project settings and gives the engine a function that
 * compiles a scene's template and adopts the objects built from it. InitData needs the Engine to
 * exist, since it fills that engine's settings.
 */
#include "engine/data/DataStartup.h"

#include <cassert>

#include "engine/data/DataPaths.h"
#include "engine/data/ProjectLoader.h"
#include "engine/data/internal/CompiledTemplate.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {
constexpr std::string_view kScenesDir = "scenes/";
}

bool InitData(const std::filesystem::path& root, std::vector<DataError>* errors) {
    assert(Engine::Exists() && "InitData: create the Engine first");
    DataPaths::SetRoot(root);
    DataErrorCollector collector;
    bool ok = LoadProjectSettings(Engine::Get().project());
    // Installed even when the settings failed to load; only the result tells the caller.
    Engine::Get().SetSceneLoader(&BuildSceneFromData);
    if (errors) *errors = collector.errors();
    // A load that returned true still counts as failed if an error was collected.
    return ok && collector.empty();
}

bool BuildSceneFromData(Scene& scene) {
    TemplateLibrary& library = TemplateLibrary::Get();
    const CompiledTemplate* t = library.Compile(library.Entry(std::string(kScenesDir) + scene.name()), nullptr);
    if (!t) return false;
    std::vector<SceneObject*> table(t->shape.size(), nullptr);
    std::vector<std::unique_ptr<SceneObject>> roots;
    t->Build(table.data(), roots);
    // Root by root: each hierarchy gets OnCreate for all its components, then OnEnable.
    for (auto& root : roots) Engine::Get().Adopt(std::move(root), nullptr);
    return true;
}

}  // namespace engine
