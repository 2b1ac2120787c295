/*
 * Holds the table of known shaders and a material's list of named slots. Setters go through Slot,
 * which finds or adds an entry; getters go through Find and fall back when the name is absent or
 * holds another type.
 */
#include "engine/render/Material.h"

#include <array>

namespace engine {
namespace {

// The two flags are lit and known; only "Lit" is lit.
constexpr std::array<ShaderInfo, 7> kShaders = {{
    {"Lit", RenderPass::Opaque, true, true},
    {"Unlit", RenderPass::Opaque, false, true},
    {"Transparent", RenderPass::Transparent, false, true},
    {"Additive", RenderPass::Additive, false, true},
    {"Particle", RenderPass::Transparent, false, true},
    {"ParticleAdditive", RenderPass::Additive, false, true},
    {"BackgroundLayer", RenderPass::Background, false, true},
}};

}  // namespace

ShaderInfo FindShader(std::string_view name) {
    for (const ShaderInfo& s : kShaders)
        if (s.name == name) return s;
    return {"", RenderPass::Opaque, false, false};
}

Material::Material(std::string shaderName, std::string materialName) : name(std::move(materialName)) {
    SetShader(std::move(shaderName));
}

void Material::SetShader(std::string shaderName) {
    shader_ = std::move(shaderName);
    // Looks up shader_, as shaderName has been moved from. Setting both members here keeps name
    // and info in step.
    info_ = FindShader(shader_);
}

const Material::Property* Material::Find(std::string_view property) const {
    for (const Property& p : properties_)
        if (p.name == property) return &p;
    return nullptr;
}

Material::Property& Material::Slot(std::string_view property, PropertyType type) {
    for (Property& p : properties_)
        if (p.name == property) {
            // Only the tag changes: after SetFloat on a texture slot the old pointer stays, but
            // GetTexture returns null.
            p.type = type;
            return p;
        }
    properties_.push_back({std::string(property), type, {}, nullptr});
    // The next push_back may move the slots, so the setters write through this reference at once
    // and do not keep it.
    return properties_.back();
}

Color Material::GetColor(std::string_view property, const Color& fallback) const {
    const Property* p = Find(property);
    // A name last set with SetFloat gives the fallback here, not a colour with the float in red.
    if (!p || p->type != PropertyType::Vector) return fallback;
    return {p->vector.x, p->vector.y, p->vector.z, p->vector.w};
}

void Material::SetVector(std::string_view property, const Vec4& v) { Slot(property, PropertyType::Vector).vector = v; }

Vec4 Material::GetVector(std::string_view property, const Vec4& fallback) const {
    const Property* p = Find(property);
    return p && p->type == PropertyType::Vector ? p->vector : fallback;
}

void Material::SetFloat(std::string_view property, float v) {
    Slot(property, PropertyType::Float).vector = {v, 0, 0, 0};
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const Property* p = Find(property);
    return p && p->type == PropertyType::Float ? p->vector.x : fallback;
}

void Material::SetTexture(std::string_view property, const Image* image) {
    Slot(property, PropertyType::Texture).texture = image;
}

const Image* Material::GetTexture(std::string_view property) const {
    const Property* p = Find(property);
    return p && p->type == PropertyType::Texture ? p->texture : nullptr;
}

}  // namespace engine
