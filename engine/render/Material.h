// Material: a shader name and named properties. Renderers share a material asset until
// something asks for their own instance (RenderComponent::material()), which copies it, so a
// change to one renderer's colour leaves every other renderer alone.
//
// Shaders and the properties they read (anything else is kept but unused):
//   "Lit"             opaque, lit by the light and ambient, shadowed: _Color, _Tint, _MainTex,
//                     _MainTex_ST (xy tiling, zw offset), _EmissionColor
//   "Unlit"           opaque, flat: _Color, _Tint, _MainTex, _MainTex_ST
//   "Transparent"     alpha blended, flat: as Unlit
//   "Additive"        added to the picture, flat: as Unlit
//   "Particle"        alpha blended effects (particles, trails, lines): _Color, _Tint, _MainTex
//                     (default: a soft round spot)
//   "ParticleAdditive" the same, added
//   "BackgroundLayer" a full-screen layer behind everything: _MainTex (wrapping) scrolled by
//                     _InitialOffset.xy + _Offset.xy (a whole unit is one picture width or
//                     height; x grows -> the picture slides left, y grows -> it slides down),
//                     tiled by _MainTex_ST.xy, tinted by _Color x _Tint
// Colours multiply: vertex colour x _Color x _Tint. Untextured materials sample nothing.
// An unknown shader name draws magenta and is reported once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace engine {

enum class RenderPass : uint8_t { Background, Opaque, Transparent, Additive };

struct ShaderInfo {
    std::string_view name;
    RenderPass pass = RenderPass::Opaque;
    bool lit = false;
    bool known = true;
};
// What the renderer knows of a shader name (unknown names give known = false, drawn opaque).
ShaderInfo FindShader(std::string_view name);

class Material {
public:
    enum class PropertyType : uint8_t { Float, Vector, Texture };
    struct Property {
        std::string name;
        PropertyType type = PropertyType::Float;
        Vec4 vector;  // floats use x
        const Image* texture = nullptr;
    };

    Material() = default;
    explicit Material(std::string shaderName, std::string materialName = "");

    std::string name;

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName);
    const ShaderInfo& shaderInfo() const { return info_; }

    // Colours and vectors share one kind of slot (a colour is r, g, b, a).
    void SetColor(std::string_view property, const Color& c) { SetVector(property, {c.r, c.g, c.b, c.a}); }
    Color GetColor(std::string_view property, const Color& fallback = Color::White()) const;
    void SetVector(std::string_view property, const Vec4& v);
    Vec4 GetVector(std::string_view property, const Vec4& fallback = {}) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property, float fallback = 0) const;
    // The image must outlive the material's use (images are assets or owned by their user).
    void SetTexture(std::string_view property, const Image* image);
    const Image* GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return Find(property) != nullptr; }
    const std::vector<Property>& properties() const { return properties_; }

    // The main colour (_Color), the one most callers mean.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

private:
    const Property* Find(std::string_view property) const;
    Property& Slot(std::string_view property, PropertyType type);

    std::string shader_ = "Lit";
    ShaderInfo info_ = FindShader("Lit");
    std::vector<Property> properties_;
};

}  // namespace engine
