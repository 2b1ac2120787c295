// The renderer's GLSL programs and their uniform locations (internal to engine/render).
#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

// Vertex attribute slots shared by every program.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };
// Up to kMaxLayersPerPass background layers composed in one full-screen pass.
constexpr int kMaxLayersPerPass = 4;
// Texture units: the background pass uses kMainTexUnit .. kMainTexUnit + kMaxLayersPerPass - 1.
enum TextureUnit : GLint { kMainTexUnit = 0, kShadowUnit = kMaxLayersPerPass };

struct MeshProgram {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, viewProj = -1, shadowMatrix = -1, mainTexST = -1, normalBias = -1;
    GLint color = -1, mainTex = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1, emission = -1;
    GLint shadowMap = -1, shadows = -1, shadowStrength = -1, shadowTexel = -1;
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
    GLint lightViewProj = -1, model = -1;
};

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
