/*
 * Holds the GLSL sources and turns them into linked programs with their uniform locations looked
 * up. Build() needs a current OpenGL context and must succeed before anything is drawn; it also
 * fixes which texture unit each sampler reads, so drawing code only binds textures to those units.
 * BindInstanceAttributes() describes the per-instance record that the mesh and depth vertex
 * shaders read, so the slot numbers in the shaders, the Attribute enum and the float offsets there
 * have to change together.
 */
#include "engine/render/gl/GlPrograms.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// The shadow lookup position is pushed along the normal by uNormalBias before projection, which
// keeps a surface from shadowing itself through depth rounding. uShadowMatrix has to end in the
// 0..1 range rather than -1..1, because the fragment shader uses the result directly as texture
// coordinates and depth.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iMainTexST;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalBias;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
flat out vec3 vEmission;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vNormal = normalize(iNormal * aNormal);
    vUv = aUv * iMainTexST.xy + iMainTexST.zw;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * uNormalBias, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit. Shadow dims only the directional part: with ndl 0.5,
// a fully shadowed sample and strength 0.8, mix gives 0.2 and the light adds 0.5 * 0.2 = 0.1 of
// its colour to the ambient. Back faces flip the normal so both sides are lit properly, and
// emission is added last so it shows in the dark.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
flat in vec3 vEmission;
uniform sampler2D uMainTex;
uniform bool uTextured;
uniform bool uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform float uShadowStrength;
out vec4 fragColor;
// One lookup: the map's linear filter already compares and blends the four nearest texels.
float ShadowSample() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    return texture(uShadowMap, p);
}
void main() {
    vec4 base = uTextured ? texture(uMainTex, vUv) * vColor : vColor;
    vec3 rgb = base.rgb;
    if (uLit) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        float ndl = max(dot(n, -uLightDir), 0.0);
        float shadow = uShadows && ndl > 0.0 ? mix(1.0, ShadowSample(), uShadowStrength) : 1.0;
        rgb = base.rgb * (uAmbient + uLightColor * ndl * shadow);
    }
    fragColor = vec4(rgb + vEmission, base.a);
}
)";

// There is no model matrix: effect vertices must already be in world space when they are uploaded.
constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * vColor * uColor; }
)";

// One triangle that covers the screen at the far plane; vScreen runs 0..1 from the bottom-left.
// Drawn after the opaque pass with a depth test, so only pixels nothing covers are shaded.
constexpr const char* kBackgroundVertex = R"(#version 330 core
out vec2 vScreen;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vScreen = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Layers are composed back to front ("over"), premultiplied. Offsets move the sampled point,
// so a growing x offset slides a picture left (the world seen moving right) and a growing y
// offset slides it down.
constexpr const char* kBackgroundFragment = R"(#version 330 core
in vec2 vScreen;
uniform int uLayerCount;
uniform sampler2D uLayers[4];
uniform vec4 uScroll[4];
uniform vec4 uTint[4];
out vec4 fragColor;
vec4 Over(vec4 c, sampler2D layer, vec4 scroll, vec4 tint) {
    vec2 t = vScreen * scroll.xy + scroll.zw;
    vec4 s = texture(layer, vec2(t.x, 1.0 - t.y)) * tint;
    return vec4(s.rgb * s.a, s.a) + c * (1.0 - s.a);
}
void main() {
    // Samplers may only be indexed by constants, hence the unrolled layers.
    vec4 c = Over(vec4(0.0), uLayers[0], uScroll[0], uTint[0]);
    if (uLayerCount > 1) c = Over(c, uLayers[1], uScroll[1], uTint[1]);
    if (uLayerCount > 2) c = Over(c, uLayers[2], uScroll[2], uTint[2]);
    if (uLayerCount > 3) c = Over(c, uLayers[3], uScroll[3], uTint[3]);
    fragColor = c;
}
)";

// Pixels map to clip space with y = 0 at the bottom: on a screen 800 wide, x = 200 becomes 200 /
// 800 * 2 - 1 = -0.5.
constexpr const char* kUIVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUIFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

// Reads the same position and model slots as the mesh program, so shadow casters can use the same
// vertex layout and instance records.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the depth written by the rasterizer is the whole output.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

#ifdef __EMSCRIPTEN__
// WebGL2's GLSL ES 3.00 compiles the same shaders under its own first line, with the default
// precisions it wants stated.
constexpr std::string_view kDesktopVersionLine = "#version 330 core\n";
// GLSL ES gives fragment shaders no default float precision and sampler2DShadow none at all, so
// sources without these lines would not compile.
constexpr std::string_view kEsPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";

// A #version directive must come before everything else, so the desktop line is cut off rather
// than left below the preamble.
std::string ForGlEs(std::string_view source) {
    if (source.starts_with(kDesktopVersionLine)) source.remove_prefix(kDesktopVersionLine.size());
    return std::string(kEsPreamble) + std::string(source);
}
#endif

GLuint Compile(GLenum stage, const char* source, const char* name) {
    GLuint shader = glCreateShader(stage);
#ifdef __EMSCRIPTEN__
    // Must outlive the glShaderSource call below, since source then points into this string.
    std::string es = ForGlEs(source);
    source = es.c_str();
#endif
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    Log::Error(std::string("renderer: the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

GLuint Link(const char* name, const char* vs, const char* fs) {
    // Both stages are compiled before either result is checked, so one run logs the errors of
    // both.
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program, so no shader ids need
    // to be kept.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    Log::Error(std::string("renderer: the ") + name + " program does not link: " + log);
    glDeleteProgram(program);
    return 0;
}

}  // namespace

bool Programs::Build() {
    auto at = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    MeshProgram& m = mesh;
    // All five are linked before the check, so each broken program gets its log line. After a
    // failure those that did link keep their ids until Release().
    m.id = Link("mesh", kMeshVertex, kMeshFragment);
    effect.id = Link("effect", kEffectVertex, kEffectFragment);
    background.id = Link("background", kBackgroundVertex, kBackgroundFragment);
    ui.id = Link("ui", kUIVertex, kUIFragment);
    depth.id = Link("depth", kDepthVertex, kDepthFragment);
    if (!m.id || !effect.id || !background.id || !ui.id || !depth.id) return false;
    m.viewProj = at(m.id, "uViewProj");
    m.shadowMatrix = at(m.id, "uShadowMatrix");
    m.normalBias = at(m.id, "uNormalBias");
    m.mainTex = at(m.id, "uMainTex");
    m.lit = at(m.id, "uLit");
    m.lightDir = at(m.id, "uLightDir");
    m.lightColor = at(m.id, "uLightColor");
    m.ambient = at(m.id, "uAmbient");
    m.shadowMap = at(m.id, "uShadowMap");
    m.shadows = at(m.id, "uShadows");
    m.shadowStrength = at(m.id, "uShadowStrength");
    m.textured = at(m.id, "uTextured");
    effect.viewProj = at(effect.id, "uViewProj");
    effect.color = at(effect.id, "uColor");
    effect.mainTex = at(effect.id, "uMainTex");
    background.layerCount = at(background.id, "uLayerCount");
    // Elements of a uniform array are looked up by their full name; raising kMaxLayersPerPass
    // needs new rows here and more unrolled layers in the background shader.
    static constexpr const char* kLayerUniforms[kMaxLayersPerPass][3] = {
        {"uLayers[0]", "uScroll[0]", "uTint[0]"},
        {"uLayers[1]", "uScroll[1]", "uTint[1]"},
        {"uLayers[2]", "uScroll[2]", "uTint[2]"},
        {"uLayers[3]", "uScroll[3]", "uTint[3]"},
    };
    for (int i = 0; i < kMaxLayersPerPass; ++i) {
        background.textures[i] = at(background.id, kLayerUniforms[i][0]);
        background.scroll[i] = at(background.id, kLayerUniforms[i][1]);
        background.tint[i] = at(background.id, kLayerUniforms[i][2]);
    }
    ui.screen = at(ui.id, "uScreen");
    ui.mainTex = at(ui.id, "uMainTex");
    depth.lightViewProj = at(depth.id, "uLightViewProj");

    // Sampler units are stored in the program, so setting them once is enough, but glUniform1i
    // writes to the program in use, hence the glUseProgram before each group. The shadow map's
    // unit 4 lies past the background's 0..3, so binding layers does not displace it.
    glUseProgram(m.id);
    glUniform1i(m.mainTex, kMainTexUnit);
    glUniform1i(m.shadowMap, kShadowUnit);
    glUseProgram(effect.id);
    glUniform1i(effect.mainTex, kMainTexUnit);
    glUseProgram(background.id);
    for (int i = 0; i < kMaxLayersPerPass; ++i) glUniform1i(background.textures[i], kMainTexUnit + i);
    glUseProgram(ui.id);
    glUniform1i(ui.mainTex, kMainTexUnit);
    glUseProgram(0);
    return true;
}

// OpenGL 3.3 has no base-instance draw call, so a batch that starts at a later record is reached
// by moving the pointers. A record is 37 floats, 148 bytes: with first = 10 the base is 1480 and
// the colour, at float 25, starts at byte 1580. The caller must have bound the vertex array; only
// pointers are set here, not the enables or divisors.
void BindInstanceAttributes(GLuint instanceBuffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    GLsizei stride = kInstanceFloats * sizeof(float);
    size_t base = first * size_t(stride);
    auto slot = [&](GLuint index, GLint count, int floatOffset) {
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + size_t(floatOffset) * sizeof(float)));
    };
    // A matrix attribute takes one slot per column. The 16 model floats and 9 normal floats put
    // the colour at 25, then emission at 29 and tiling at 33, ending at 37 = kInstanceFloats.
    for (GLuint c = 0; c < 4; ++c) slot(kInstanceModel + c, 4, int(c) * 4);
    for (GLuint c = 0; c < 3; ++c) slot(kInstanceNormal + c, 3, 16 + int(c) * 3);
    slot(kInstanceColor, 4, 25);
    slot(kInstanceEmission, 4, 29);
    slot(kInstanceTexST, 4, 33);
}

// Zeroed ids make a second call harmless. The uniform locations keep their old values until the
// next Build().
void Programs::Release() {
    for (GLuint* p : {&mesh.id, &effect.id, &background.id, &ui.id, &depth.id}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
}

}  // namespace engine::gl
