#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataFileReader.h"
#include "engine/data/DataPaths.h"
#include "engine/data/ResourceLoaders.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

constexpr std::string_view kPrimitivePrefix = "primitives/";

bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& why) {
    JsonParseResult parsed = ParseJsonFile(file);
    std::vector<DataError> problems = JsonProblems(file, parsed);
    if (parsed.status == JsonParseResult::Status::Missing)
        why = "no such file";
    else if (!problems.empty())
        why = "expected " + problems.front().expected + ", found " + problems.front().found;
    out = std::move(parsed.value);
    return problems.empty();
}

const Mesh* LoadMesh(const std::string& path, std::string& why) {
    if (path.starts_with(kPrimitivePrefix)) {
        std::string_view name = std::string_view(path).substr(kPrimitivePrefix.size());
        struct Entry {
            std::string_view name;
            PrimitiveType type;
        };
        static constexpr Entry kPrimitives[] = {
            {"Box", PrimitiveType::Box},         {"Sphere", PrimitiveType::Sphere},
            {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
            {"Quad", PrimitiveType::Quad},       {"RoundedBox", PrimitiveType::RoundedBox}};
        for (const Entry& e : kPrimitives)
            if (e.name == name) return SharedPrimitive(e.type);
        why = "no such primitive (Box, Sphere, Capsule, Cylinder, Quad, RoundedBox)";
        return nullptr;
    }
    return LoadMeshAsset(DataPaths::ResolveJson(path).string());
}

// Materials live for the rest of the program, like every resource handed to data.
const Material* LoadMaterial(const std::string& path, std::string& why) {
    static std::map<std::string, std::unique_ptr<Material>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    nlohmann::json json;
    if (!ReadJsonFile(DataPaths::ResolveJson(path).string(), json, why)) return nullptr;
    auto material = std::make_unique<Material>();
    std::vector<std::string> errors;
    if (!ParseMaterialJson(json, DataPaths::DisplayJson(path), *material, errors, DataPaths::Root().string())) {
        why = errors.empty() ? "a broken material" : errors.front();
        return nullptr;
    }
    return (cache[path] = std::move(material)).get();
}

void ValidateJsonFolder(const std::string& dataPath, bool mesh) {
    if (!dataPath.ends_with(".json")) return;
    nlohmann::json json;
    std::vector<std::string> lines;
    std::string shown = "data/" + dataPath;
    DataFileErrors found(shown, &lines);
    if (!DataFileReader::ReadFile(DataPaths::Resolve(dataPath).string(), json, found, false)) {
        ReportValidatorLines(lines);
        return;
    }
    Material scratch;
    if (mesh)
        ValidateMeshJson(json, shown, lines);
    else
        ParseMaterialJson(json, shown, scratch, lines, DataPaths::Root().string());
    ReportValidatorLines(lines);
}

}  // namespace

void RegisterRenderTypes() {
    RegisterResourceLoader<Mesh>("mesh", &LoadMesh);
    RegisterResourceLoader<Material>("material", &LoadMaterial);
    Curve::RegisterType();
    Gradient::RegisterType();
    FloatRange::RegisterType();
    ColorRange::RegisterType();
    RenderComponent::RegisterType();
    MeshRenderer::RegisterType();
    SkinnedMeshRenderer::RegisterType();
    Light::RegisterType();
    ParticleSystem::RegisterType();
    TrailRenderer::RegisterType();
    LineRenderer::RegisterType();
    RegisterDataValidator("meshes", [](const std::string& p) { ValidateJsonFolder(p, true); });
    RegisterDataValidator("materials", [](const std::string& p) { ValidateJsonFolder(p, false); });
}

}  // namespace engine
