#include "engine/render/RenderTypes.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Reflect.h"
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

template <>
struct EnumNames<SimulationSpace> {
    static constexpr EnumName<SimulationSpace> values[] = {{SimulationSpace::Local, "Local"},
                                                          {SimulationSpace::World, "World"}};
};
template <>
struct EnumNames<ParticleSystem::Shape> {
    static constexpr EnumName<ParticleSystem::Shape> values[] = {{ParticleSystem::Shape::Cone, "Cone"},
                                                                {ParticleSystem::Shape::Sphere, "Sphere"},
                                                                {ParticleSystem::Shape::Hemisphere, "Hemisphere"},
                                                                {ParticleSystem::Shape::Point, "Point"}};
};

namespace {

constexpr std::string_view kPrimitivePrefix = "primitives/";

bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "no such file";
        return false;
    }
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    return true;
}

const Mesh* LoadMesh(const std::string& path, std::string& why) {
    if (path.starts_with(kPrimitivePrefix)) {
        std::string_view name = std::string_view(path).substr(kPrimitivePrefix.size());
        struct Entry { std::string_view name; PrimitiveType type; };
        static constexpr Entry kPrimitives[] = {{"Box", PrimitiveType::Box},         {"Sphere", PrimitiveType::Sphere},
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
    std::string why;
    std::vector<std::string> lines;
    std::string shown = "data/" + dataPath;
    if (!ReadJsonFile(DataPaths::Resolve(dataPath).string(), json, why)) {
        lines.push_back(shown + ": " + why);
    } else if (mesh) {
        ValidateMeshJson(json, shown, lines);
    } else {
        Material scratch;
        ParseMaterialJson(json, shown, scratch, lines, DataPaths::Root().string());
    }
    ReportValidatorLines(lines);
}

void RegisterCurves() {
    Reflect<Curve::Key>("CurveKey").Field("time", &Curve::Key::time).Field("value", &Curve::Key::value);
    Reflect<Curve>("Curve").Field("keys", &Curve::keys).Field("constant", &Curve::constant);
    Reflect<Gradient::ColorKey>("GradientColorKey")
        .Field("time", &Gradient::ColorKey::time)
        .Field("color", &Gradient::ColorKey::color);
    Reflect<Gradient::AlphaKey>("GradientAlphaKey")
        .Field("time", &Gradient::AlphaKey::time)
        .Field("alpha", &Gradient::AlphaKey::alpha);
    Reflect<Gradient>("Gradient").Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
    Reflect<FloatRange>("FloatRange").Field("min", &FloatRange::min).Field("max", &FloatRange::max);
    Reflect<ColorRange>("ColorRange").Field("min", &ColorRange::min).Field("max", &ColorRange::max);
}

void RegisterParticles() {
    using P = ParticleSystem;
    Reflect<P::MainModule>("ParticleMain")
        .Field("duration", &P::MainModule::duration)
        .Field("loop", &P::MainModule::loop)
        .Field("playOnAwake", &P::MainModule::playOnAwake)
        .Field("startLifetime", &P::MainModule::startLifetime)
        .Field("startSpeed", &P::MainModule::startSpeed)
        .Field("startSize", &P::MainModule::startSize)
        .Field("startRotation", &P::MainModule::startRotation)
        .Field("startColor", &P::MainModule::startColor)
        .Field("gravityModifier", &P::MainModule::gravityModifier)
        .Field("simulationSpace", &P::MainModule::simulationSpace)
        .Field("maxParticles", &P::MainModule::maxParticles)
        .Field("useUnscaledTime", &P::MainModule::useUnscaledTime);
    Reflect<P::Burst>("ParticleBurst")
        .Field("time", &P::Burst::time)
        .Field("minCount", &P::Burst::minCount)
        .Field("maxCount", &P::Burst::maxCount)
        .Field("cycles", &P::Burst::cycles)
        .Field("interval", &P::Burst::interval);
    Reflect<P::EmissionModule>("ParticleEmission")
        .Field("enabled", &P::EmissionModule::enabled)
        .Field("rateOverTime", &P::EmissionModule::rateOverTime)
        .Field("bursts", &P::EmissionModule::bursts);
    Reflect<P::ShapeModule>("ParticleShape")
        .Field("enabled", &P::ShapeModule::enabled)
        .Field("shape", &P::ShapeModule::shape)
        .Field("radius", &P::ShapeModule::radius)
        .Field("angle", &P::ShapeModule::angle);
    Reflect<P::SizeOverLifetime>("ParticleSizeOverLifetime")
        .Field("enabled", &P::SizeOverLifetime::enabled)
        .Field("size", &P::SizeOverLifetime::size);
    Reflect<P::ColorOverLifetime>("ParticleColorOverLifetime")
        .Field("enabled", &P::ColorOverLifetime::enabled)
        .Field("color", &P::ColorOverLifetime::color);
    Reflect<P>("ParticleSystem")
        .Base<RenderComponent>()
        .Field("main", &P::main)
        .Field("emission", &P::emission)
        .Field("shape", &P::shape)
        .Field("sizeOverLifetime", &P::sizeOverLifetime)
        .Field("colorOverLifetime", &P::colorOverLifetime)
        .Field("randomSeed", &P::randomSeed);
}

}  // namespace

void RegisterRenderTypes() {
    RegisterResourceLoader<Mesh>("mesh", &LoadMesh);
    RegisterResourceLoader<Material>("material", &LoadMaterial);
    RegisterCurves();
    Reflect<RenderComponent>("RenderComponent")
        .Field("castShadows", &RenderComponent::castShadows)
        .Field("receiveShadows", &RenderComponent::receiveShadows)
        .Field("sortingOrder", &RenderComponent::sortingOrder)
        .Property("material", &RenderComponent::sharedMaterial, &RenderComponent::SetSharedMaterial);
    Reflect<MeshRenderer>("MeshRenderer").Base<RenderComponent>().Field("mesh", &MeshRenderer::mesh);
    Reflect<SkinnedMeshRenderer>("SkinnedMeshRenderer").Base<MeshRenderer>();
    Reflect<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance)
        .Field("shadowBias", &Light::shadowBias);
    RegisterParticles();
    Reflect<TrailRenderer>("TrailRenderer")
        .Base<RenderComponent>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("widthCurve", &TrailRenderer::widthCurve)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("colorGradient", &TrailRenderer::colorGradient)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("useUnscaledTime", &TrailRenderer::useUnscaledTime)
        .Field("maxPoints", &TrailRenderer::maxPoints);
    Reflect<LineRenderer>("LineRenderer")
        .Base<RenderComponent>()
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("loop", &LineRenderer::loop);
    RegisterDataValidator("meshes", [](const std::string& p) { ValidateJsonFolder(p, true); });
    RegisterDataValidator("materials", [](const std::string& p) { ValidateJsonFolder(p, false); });
}

}  // namespace engine
