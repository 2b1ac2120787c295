// The renderer's GLSL programs and their uniform locations (internal to engine/render).
#pragma once

#include <cstddef>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// Vertex attribute slots shared by every program. Meshes are drawn instanced: the slots from
// kInstanceModel on come from the per-instance buffer (one record of kInstanceFloats each).
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kInstanceModel = 4,   // mat4: 4..7
    kInstanceNormal = 8,  // mat3: 8..10, the model's inverse transpose
    kInstanceColor = 11,
    kInstanceEmission = 12,
    kInstanceTexST = 13,
};
constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 4;
// Up to kMaxLayersPerPass background layers composed in one full-screen pass.
constexpr int kMaxLayersPerPass = 4;
// Texture units: the background pass uses kMainTexUnit .. kMainTexUnit + kMaxLayersPerPass - 1.
enum TextureUnit : GLint { kMainTexUnit = 0, kShadowUnit = kMaxLayersPerPass };

struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, shadowMatrix = -1, normalBias = -1;
    GLint mainTex = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint shadowMap = -1, shadows = -1, shadowStrength = -1, textured = -1;
};

struct EffectProgram {
    GLuint id = 0;
    GLint viewProj = -1, color = -1, mainTex = -1;
};

struct BackgroundProgram {
    GLuint id = 0;
    GLint layerCount = -1;
    GLint textures[kMaxLayersPerPass] = {-1, -1, -1, -1};
    GLint scroll[kMaxLayersPerPass] = {-1, -1, -1, -1};  // xy tiling, zw offset
    GLint tint[kMaxLayersPerPass] = {-1, -1, -1, -1};
};

struct UIProgram {
    GLuint id = 0;
    GLint screen = -1, mainTex = -1;
};

struct DepthProgram {
    GLuint id = 0;
    GLint lightViewProj = -1;
};

// Points the instance slots of the bound vertex array at the instance buffer, from record
// `first` on.
void BindInstanceAttributes(GLuint instanceBuffer, size_t first);

struct Programs {
    MeshProgram mesh;
    EffectProgram effect;
    BackgroundProgram background;
    UIProgram ui;
    DepthProgram depth;

    // Compiles everything; logs the compiler's message and returns false on failure.
    bool Build();
    void Release();
};

}  // namespace engine::gl
