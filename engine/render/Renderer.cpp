/*
 * Draws one frame of the scene into the window's back buffer through OpenGL, once for each enabled
 * camera in depth order, then puts the UI quads on top. For a camera, Collect sorts the registered
 * renderers into pass lists, SortAndNumber orders them and writes the instance records, and
 * UploadGeometry sends both vertex streams to the GPU. Only after that may the passes run: shadow
 * map, opaque, background, transparent, additive. The lists and buffers are shared members that
 * the next camera overwrites, so nothing in them outlives one RenderCamera call. GPU objects
 * belong to one window context and are rebuilt when its generation number changes.
 */
#include "engine/render/Renderer.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/gl/DepthCopy.h"
#include "engine/render/gl/GlPrograms.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/UIPass.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

constexpr int kEffectFloatsPerVertex = 9;  // position 3, uv 2, colour 4
constexpr int kParticleTextureSize = 64;
// Floor for the public shadowMapSize setting, so a zero or negative value still gives a usable
// map.
constexpr int kMinShadowMapSize = 64;
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 2.0f;
// Caps the list of shader names already reported. Beyond it unknown shaders still draw magenta,
// but no longer log.
constexpr int kMaxReportedShaders = 64;
constexpr float kSideShade = 0.35f;

// Removes the first match and keeps the order of the rest, which matters because registry position
// breaks ties when sorting. One match is enough since Register refuses duplicates, and a value
// that is absent changes nothing.
template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

// A soft round spot: the default look of particles, and across the width of trails and lines.
const Image& ParticleImage() {
    static const Image image = [] {
        Image img(kParticleTextureSize, kParticleTextureSize);
        float half = kParticleTextureSize * 0.5f;
        for (int y = 0; y < kParticleTextureSize; ++y)
            for (int x = 0; x < kParticleTextureSize; ++x) {
                // Sampling at pixel centres keeps the spot symmetric: column 0 gives (0.5 - 32) /
                // 32 = -0.984 and column 63 gives +0.984. In the corners the distance exceeds 1,
                // and the clamp below makes them fully transparent.
                float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
                float a = Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                uint8_t* p = img.Pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                // The smoothstep curve flattens both the centre and the rim, so no hard edge
                // shows. Halfway out a is 0.5 and alpha is 0.5; at a = 0.25 alpha is only about
                // 0.16.
                p[3] = Image::ToByte(a * a * (3.0f - 2.0f * a));
            }
        img.version = 1;
        return img;
    }();
    return image;
}

const Image& WhiteImage() {
    static const Image image = [] {
        Image img(1, 1);
        img.Fill(Color::White());
        return img;
    }();
    return image;
}

// GL_FALSE means no transpose, so the data has to be column by column, which is how m[column][row]
// is indexed throughout.
void SetMatrix(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.Data()); }
void SetColor(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

// Signed volume scale of the upper 3x3 part; a negative result means the matrix turns triangles
// inside out. A scale of (-1, 1, 1) gives -1, while (-1, -1, 1) gives +1 because two mirrored axes
// cancel.
float Determinant3x3(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

Color MainColor(const Material& m) { return m.GetColor("_Color") * m.GetColor("_Tint"); }

// Planes of a view-projection matrix, normals inwards (as Camera::FrustumPlanes).
std::array<Plane, 6> PlanesOf(const Mat4& m) {
    // Gathers a row across the four columns, since the matrix is indexed column first.
    auto row = [&](int i) { return Vec4(m.m[0][i], m.m[1][i], m.m[2][i], m.m[3][i]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space. For the left side x >= -w becomes
    // (r3 + r0) dot p >= 0, which is already a plane equation; the other five follow in the same
    // way.
    Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        // Dividing by the normal's length turns the plane's result into a true distance. The lower
        // bound avoids a division by zero for a degenerate matrix.
        float len = std::max(raw[i].xyz().Length(), kEpsilon);
        planes[size_t(i)] = {raw[i].xyz() / len, raw[i].w / len};
    }
    return planes;
}

}  // namespace

// One thing to draw for the current camera. The pointers are borrowed and the index fields point
// into buffers that the next Collect refills, so an item must not be kept beyond its camera.
struct Renderer::DrawItem {
    const RenderComponent* renderer = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;    // nullptr: effect geometry
    const Image* image = nullptr;  // _MainTex, or nullptr for the default
    ShaderInfo shader;
    float depth = 0;  // along the camera's forward
    int sortingOrder = 0;
    bool mirrored = false;  // the model matrix flips winding
    uint32_t instance = 0;  // record in the instance buffer (meshes)
    uint32_t order = 0;     // position in the registry: the tie-breaker of every sort
    GLint firstVertex = 0;  // range in the effect buffer (effects)
    GLsizei vertexCount = 0;
};

// Opaque meshes that may share one instanced draw: same mesh, texture and switches.
bool Renderer::SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.image == b.image && a.shader.lit == b.shader.lit && a.mirrored == b.mirrored &&
           a.renderer->receiveShadows == b.renderer->receiveShadows;
}

// Sorts by each property SameBatch compares, so that items which can share a draw end up next to
// each other. A property added there has to be added here too, or batches break into pieces.
// Colour is left out on purpose: it travels in the instance record, so a red and a blue crate
// still share one draw.
bool Renderer::BatchOrder(const DrawItem& a, const DrawItem& b) {
    if (!a.mesh || !b.mesh) return a.mesh && !b.mesh;  // effects after meshes
    if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
    if (a.image != b.image) return std::less<const Image*>()(a.image, b.image);
    if (a.shader.lit != b.shader.lit) return a.shader.lit;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    if (a.renderer->receiveShadows != b.renderer->receiveShadows) return a.renderer->receiveShadows;
    return a.order < b.order;
}

namespace {

// One instance record: model, its inverse transpose, colour, emission, texture scale/offset.
void AppendInstance(std::vector<float>& out, const Mat4& model, const Material* m) {
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: a model
    // stretched by 2 along x has its normals' x multiplied by 0.5.
    Mat4 it = model.Inverse().Transposed();
    Color c = m ? MainColor(*m) : Color::White();
    Color e = m ? m->GetColor("_EmissionColor", Color::Black()) : Color::Black();
    Vec4 st = m ? m->GetVector("_MainTex_ST", {1, 1, 0, 0}) : Vec4{1, 1, 0, 0};
    const float* md = model.Data();
    out.insert(out.end(), md, md + 16);
    for (int col = 0; col < 3; ++col) out.insert(out.end(), {it.m[col][0], it.m[col][1], it.m[col][2]});
    // The 0 pads emission to four floats. A record is 16 + 9 + 12 = 37 floats, and its order and
    // length must agree with what gl::BindInstanceAttributes sets up.
    out.insert(out.end(), {c.r, c.g, c.b, c.a, e.r, e.g, e.b, 0, st.x, st.y, st.z, st.w});
}

}  // namespace

struct Renderer::Gpu {
    gl::Programs programs;
    gl::GpuCache cache;
    gl::ShadowMap shadow;
    gl::DepthCopy depth;
    gl::UIPass ui;
    // emptyVao has no attributes; it exists because a core profile context refuses to draw without
    // a bound vertex array.
    GLuint effectVao = 0, effectVbo = 0, emptyVao = 0;
    GLuint repeatSampler = 0, clampSampler = 0;
    GLuint layerSampler = 0;  // background layers: magnified, wrapping, no mipmaps
    // Context generation these objects were created in. Their names mean nothing in another
    // context, so it is compared before they are used or deleted.
    uint32_t generation = 0;
    GLuint instanceVbo = 0;
    // Stays false when set-up fails, which EnsureGpu then remembers for this context.
    bool ok = false;
    std::vector<float> effectScratch;
    std::vector<float> instances;
};

// Reserves room up front so that ordinary scenes do not make these vectors grow during a frame.
// Clearing them later keeps the capacity.
Renderer::Renderer() {
    renderers_.reserve(256);
    lights_.reserve(4);
    cameras_.reserve(4);
    for (auto* list : {&background_, &opaque_, &transparent_, &additive_}) list->reserve(256);
    casters_.reserve(256);
    effectVertices_.reserve(4096);
}

Renderer::~Renderer() { ReleaseGpu(); }

// Stands in for unknown shaders and placeholder meshes. Resolve uses its shader info without
// checking it again, so the shader named here has to be a known one.
const Material& Renderer::ErrorMaterial() {
    static const Material m = [] {
        Material e("Unlit", "error");
        e.SetColor(Color::Magenta());
        return e;
    }();
    return m;
}

// ---------------------------------------------------------------- registration

void Renderer::Register(RenderComponent* r) {
    // A second registration is ignored, otherwise the object would be drawn twice. The list holds
    // plain pointers that Collect dereferences, so a component must unregister before it is
    // destroyed.
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void Renderer::Unregister(RenderComponent* r) { EraseValue(renderers_, r); }
void Renderer::Register(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void Renderer::Unregister(Light* l) { EraseValue(lights_, l); }

// ---------------------------------------------------------------- GPU set-up

bool Renderer::EnsureGpu() {
    // The usual path on each frame. A failed set-up also returns here, with false, so it is
    // neither retried nor logged again until a new context appears.
    if (gpu_ && gpu_->generation == Window::contextGeneration()) return gpu_->ok;
    gpu_.reset();  // a context that went away took its objects with it
    gpu_ = std::make_unique<Gpu>();
    gpu_->generation = Window::contextGeneration();
    Gpu& g = *gpu_;
    if (!g.programs.Build() || !g.ui.Create()) {
        Log::Error("renderer: cannot set up OpenGL; nothing will be drawn");
        return false;
    }
    glGenVertexArrays(1, &g.effectVao);
    glGenBuffers(1, &g.effectVbo);
    glBindVertexArray(g.effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo);
    // The stride is 9 * 4 = 36 bytes, with position at byte 0, uv at 12 and colour at 20.
    // UploadGeometry has to pack its floats in this same order.
    GLsizei stride = kEffectFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(gl::kPosition);
    glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(gl::kUv);
    glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(gl::kColor);
    glVertexAttribPointer(gl::kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glGenVertexArrays(1, &g.emptyVao);
    glBindVertexArray(0);
    glGenBuffers(1, &g.instanceVbo);
    g.instances.reserve(size_t(gl::kInstanceFloats) * 512);
    // A bound sampler object overrides the filtering and wrapping stored in the texture, so one
    // cached texture can serve meshes, layers and UI differently. The mipmap filter here requires
    // textures with a full mip chain.
    glGenSamplers(1, &g.repeatSampler);
    glSamplerParameteri(g.repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(g.repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g.repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(g.repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenSamplers(1, &g.layerSampler);
    glSamplerParameteri(g.layerSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(g.layerSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g.layerSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(g.layerSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Clamping stops linear filtering at a quad's border from mixing in texels from the opposite
    // edge.
    glGenSamplers(1, &g.clampSampler);
    glSamplerParameteri(g.clampSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(g.clampSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g.clampSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(g.clampSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.effectScratch.reserve(size_t(effectVertices_.capacity()) * kEffectFloatsPerVertex);
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    gpuDescription_ = text(GL_RENDERER) + " | " + text(GL_VERSION);
    g.ok = true;
    return true;
}

void Renderer::ReleaseGpu() {
    if (!gpu_) return;
    // Objects of a context that is gone (or not current) must not be deleted through another.
    if (gpu_->generation == Window::contextGeneration() && Window::Current()) {
        Gpu& g = *gpu_;
        g.programs.Release();
        g.cache.Release();
        g.shadow.Release();
        g.depth.Release();
        g.ui.Release();
        // After a failed set-up these names are still 0, which the glDelete calls silently ignore.
        GLuint vaos[2] = {g.effectVao, g.emptyVao};
        glDeleteVertexArrays(2, vaos);
        glDeleteBuffers(1, &g.effectVbo);
        glDeleteBuffers(1, &g.instanceVbo);
        GLuint samplers[3] = {g.repeatSampler, g.clampSampler, g.layerSampler};
        glDeleteSamplers(3, samplers);
    }
    gpu_.reset();
}

// ---------------------------------------------------------------- the frame

void Renderer::Render() {
    Window* window = Window::Current();
    if (!window || !EnsureGpu()) return;
    // Advanced once, before any cache use, because the same number accompanies each texture lookup
    // made during this frame.
    ++frame_;
    gpu_->cache.Collect(frame_);
    stats_ = {};
    area_ = window->safeArea();
    // Cameras and UI work with the size of the safe area, which can be smaller than the window.
    Vec2 screen = area_.size;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GatherCameras();
    // Beside a portrait area (a wide window) the sides take a dark shade of the scene's colour.
    Color side = cameras_.empty() ? Color::Black() : cameras_.front()->backgroundColor * kSideShade;
    // This clear covers the whole window, sides included, as the scissor test is off here. With no
    // camera the picture is black, plus the UI.
    glClearColor(side.r, side.g, side.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetAreaViewport();
    for (size_t i = 0; i < cameras_.size(); ++i) RenderCamera(*cameras_[i], i == 0, screen);
    DrawUI(screen);
    window->MarkFrameRendered();
    rendered_ = true;
}

// Limits drawing to the safe area. The scissor box is only stored here; RenderCamera switches the
// test on around its own clear.
void Renderer::SetAreaViewport() const {
    GLint x = GLint(area_.origin.x), y = GLint(area_.origin.y);
    GLsizei w = GLsizei(area_.size.x), h = GLsizei(area_.size.y);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

uint32_t Renderer::depthTexture() const { return gpu_ ? gpu_->depth.texture() : 0; }

// Without GPU state or a current window this returns false before touching the outputs.
bool Renderer::CaptureDepth(std::vector<float>& out, int& width, int& height) const {
    return gpu_ && Window::Current() && gpu_->depth.Read(out, width, height);
}

void Renderer::GatherCameras() {
    // Rebuilt each frame by walking the scene, so cameras need no registration and the pointers
    // are good for this frame only.
    cameras_.clear();
    Engine::Get().ForEachObject([&](SceneObject* o) {
        for (const auto& c : o->components())
            if (auto* cam = dynamic_cast<const Camera*>(c.get()); cam && cam->isActiveAndEnabled())
                cameras_.push_back(cam);
    });
    // Few cameras: an insertion sort keeps equal depths in scene order and allocates nothing
    // (std::stable_sort takes a buffer from the heap).
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    stats_.cameras = int(cameras_.size());
}

void Renderer::RenderCamera(const Camera& camera, bool first, Vec2 screen) {
    const Light* light = mainLight();
    ShadowFrame shadow;
    std::array<Plane, 6> lightPlanes;
    // Tested left to right, so the shadow map is created or resized only when a light really wants
    // shadows. If that fails, the frame goes on unshadowed.
    bool shadows = light && light->shadows && light->shadowStrength > 0 &&
                   gpu_->shadow.Ensure(std::max(shadowMapSize, kMinShadowMapSize));
    if (shadows) {
        shadow = FitDirectionalShadow(camera, light->direction(), light->shadowDistance, gpu_->shadow.size());
        lightPlanes = PlanesOf(shadow.lightViewProj);
    }
    Collect(camera, shadows ? &lightPlanes : nullptr);
    UploadGeometry();
    // With no caster inside the light's volume the depth pass is skipped, and DrawOpaque gets a
    // null frame and treats surfaces as unshadowed.
    shadows = shadows && !casters_.empty();
    if (shadows) {
        DrawShadowMap(shadow);
        // The shadow pass left its own target bound, so the window's framebuffer and viewport have
        // to come back before anything visible is drawn.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SetAreaViewport();
    }
    bool layersCover = !background_.empty() && camera.clearWithBackgroundLayers;
    Color clear = layersCover ? Color::Black() : camera.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    // Clearing depth obeys the depth mask, so writing must be on first or old depth would remain.
    glDepthMask(GL_TRUE);
    // A clear ignores the viewport: the scissor keeps it off the sides of a wide window.
    glEnable(GL_SCISSOR_TEST);
    // Later cameras clear depth alone: their objects go on top of the earlier picture without
    // being hidden by it.
    glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    // Off again, so that the next frame's first clear in Render reaches the sides of the window.
    glDisable(GL_SCISSOR_TEST);
    DrawOpaque(camera, light, shadows ? &shadow : nullptr);
    // Among the passes into the window only the opaque one writes depth, so the copy holds solid
    // geometry without layers, particles or glass.
    if (camera.renderDepthTexture)
        gpu_->depth.Copy(int(area_.origin.x), int(area_.origin.y), int(screen.x), int(screen.y));
    if (first) DrawBackground();  // a later camera draws over the picture, not over the layers
    DrawBlended(transparent_, camera, false);
    DrawBlended(additive_, camera, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Picks the material to draw with and fills info to match. A null result is valid: it means a
// known default shader without a material, which later code draws as plain white.
const Material* Renderer::Resolve(const RenderComponent& rc, ShaderInfo& info) {
    const Material* m = rc.drawnMaterial();
    info = m ? m->shaderInfo() : FindShader(rc.defaultShader());
    if (info.known) return m;
    const std::string& name = m ? m->shader() : std::string(rc.defaultShader());
    // Each name is logged once, not on each frame for each camera. The magenta fallback below
    // applies either way.
    if (std::find(reportedShaders_.begin(), reportedShaders_.end(), name) == reportedShaders_.end() &&
        reportedShaders_.size() < kMaxReportedShaders) {
        reportedShaders_.push_back(name);
        Log::Error("renderer: unknown shader \"" + name + "\" (material \"" + (m ? m->name : "") +
                   "\"); drawing magenta");
    }
    info = ErrorMaterial().shaderInfo();
    return &ErrorMaterial();
}

void Renderer::Collect(const Camera& camera, const std::array<Plane, 6>* lightPlanes) {
    for (auto* list : {&background_, &opaque_, &transparent_, &additive_}) list->clear();
    casters_.clear();
    effectVertices_.clear();
    const Transform& ct = camera.transform();
    ViewInfo view{ct.position(), ct.right(), ct.up(), ct.forward()};
    std::array<Plane, 6> planes = camera.FrustumPlanes();
    for (size_t index = 0; index < renderers_.size(); ++index) {
        const RenderComponent* rc = renderers_[index];
        // Layer 3 tests bit value 8 of the mask. Layers must lie in 0 to 31, since shifting a
        // 32-bit value further is undefined.
        if (!(camera.cullingMask & (1u << uint32_t(rc->sceneObject()->layer())))) continue;
        DrawItem item;
        item.renderer = rc;
        item.order = uint32_t(index);
        item.material = Resolve(*rc, item.shader);
        item.sortingOrder = rc->sortingOrder;
        // Layers fill the screen, so they skip culling and leave the mesh, image and depth fields
        // at their defaults; DrawBackground reads the material directly.
        if (item.shader.pass == RenderPass::Background) {
            background_.push_back(item);
            continue;
        }
        item.mesh = rc->drawnMesh();
        Bounds b = rc->bounds();
        // Must come before the camera's culling test: a crate just outside the view can still
        // throw its shadow into it. The light's planes decide instead.
        if (lightPlanes && item.mesh && rc->castShadows && item.shader.pass == RenderPass::Opaque &&
            TestPlanesAABB(*lightPlanes, b))
            casters_.push_back(rc);
        if (!TestPlanesAABB(planes, b)) {
            ++stats_.culled;
            continue;
        }
        // Distance along the view direction, measured to the centre of the bounds. With the camera
        // at the origin facing +z, a centre at (3, 0, 10) has depth 10, not its straight-line
        // distance of 10.4.
        item.depth = Dot(b.center - view.position, view.forward);
        if (item.mesh && item.mesh->placeholder) {
            item.material = &ErrorMaterial();
            item.shader = ErrorMaterial().shaderInfo();
        }
        item.image = item.material ? item.material->GetTexture("_MainTex") : nullptr;
        if (item.mesh) {
            item.mirrored = Determinant3x3(rc->transform().localToWorldMatrix()) < 0;
        } else {
            // Effects append to one shared array and remember their slice. If 120 vertices are
            // already there and this one adds 30, it draws from 120 with a count of 30.
            item.firstVertex = GLint(effectVertices_.size());
            rc->AppendGeometry(view, effectVertices_);
            item.vertexCount = GLsizei(effectVertices_.size()) - item.firstVertex;
            // An effect with nothing alive would only cost an empty draw call.
            if (item.vertexCount == 0) continue;
        }
        switch (item.shader.pass) {
            case RenderPass::Opaque:
                opaque_.push_back(item);
                break;
            case RenderPass::Transparent:
                transparent_.push_back(item);
                break;
            default:
                additive_.push_back(item);
                break;
        }
    }
    SortAndNumber();
    // Added rather than assigned, because each camera builds its own effect geometry and the total
    // is for the frame.
    stats_.effectVertices += int(effectVertices_.size());
}

// Sorts the passes and gives every mesh its instance record, in drawing order, so that a run
// of batchable opaque meshes is a run of records.
void Renderer::SortAndNumber() {
    // Ties fall back to registration order, so plain std::sort (no heap buffer) is stable enough.
    auto backToFront = [](const DrawItem& a, const DrawItem& b) {
        // An explicit sorting order beats distance. Items given as (order, depth) of (0, 5), (1,
        // 20) and (0, 9) draw as (0, 9), (0, 5), (1, 20).
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    };
    std::sort(background_.begin(), background_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
    });
    std::sort(opaque_.begin(), opaque_.end(), BatchOrder);
    std::sort(transparent_.begin(), transparent_.end(), backToFront);
    std::sort(additive_.begin(), additive_.end(), backToFront);
    // Brings equal meshes together, so DrawShadowMap can draw each group at once.
    std::sort(casters_.begin(), casters_.end(), [](const RenderComponent* a, const RenderComponent* b) {
        return a->drawnMesh()->id() < b->drawnMesh()->id();
    });
    std::vector<float>& out = gpu_->instances;
    out.clear();
    uint32_t next = 0;
    for (auto* list : {&opaque_, &transparent_, &additive_})
        for (DrawItem& item : *list)
            if (item.mesh) {
                // Effects take no number. In the opaque list they sort behind the meshes, so
                // neighbouring meshes there have consecutive records.
                item.instance = next++;
                AppendInstance(out, item.renderer->transform().localToWorldMatrix(), item.material);
            }
    // Casters get records of their own after the visible ones, because some are culled from the
    // view and their order differs. With 5 visible meshes and 3 casters, records 0 to 4 are
    // visible ones and 5 to 7 casters, so the base is 5.
    casterBase_ = next;
    for (const RenderComponent* rc : casters_) AppendInstance(out, rc->transform().localToWorldMatrix(), nullptr);
}

uint32_t Renderer::TextureOf(const Image* image, bool effect) {
    // An absent or empty image still needs something to sample: effects get the soft spot, other
    // surfaces plain white, which leaves their colour unchanged.
    if (!image || image->IsEmpty()) image = effect ? &ParticleImage() : &WhiteImage();
    return gpu_->cache.TextureFor(*image, frame_);
}

uint32_t Renderer::TextureOf(const Material* material, bool effect) {
    return TextureOf(material ? material->GetTexture("_MainTex") : nullptr, effect);
}

// ---------------------------------------------------------------- passes

void Renderer::DrawShadowMap(const ShadowFrame& frame) {
    Gpu& g = *gpu_;
    g.shadow.BindForWriting();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin and open meshes cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the light, more on steep slopes, so that a lit
    // surface does not shadow itself through rounding.
    glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    glUseProgram(g.programs.depth.id);
    SetMatrix(g.programs.depth.lightViewProj, frame.lightViewProj);
    // Walks runs of equal meshes: for meshes A, A, B the first draw has two instances starting at
    // caster 0, the second has one starting at caster 2.
    for (size_t i = 0; i < casters_.size();) {
        const Mesh* mesh = casters_[i]->drawnMesh();
        size_t j = i + 1;
        while (j < casters_.size() && casters_[j]->drawnMesh() == mesh) ++j;
        const gl::GpuMesh& gpu = g.cache.MeshFor(*mesh);
        glBindVertexArray(gpu.vao);
        // An instanced draw of this kind counts from the first record the attributes point at, so
        // the start of the run has to be set through the attribute pointers.
        gl::BindInstanceAttributes(g.instanceVbo, casterBase_ + i);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
        ++stats_.drawCalls;
        stats_.shadowCasters += int(j - i);
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawBackground() {
    if (background_.empty()) return;
    Gpu& g = *gpu_;
    const gl::BackgroundProgram& p = g.programs.background;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // only where the opaque pass left the cleared far depth
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the shader composes premultiplied
    glUseProgram(p.id);
    glBindVertexArray(g.emptyVao);
    // Layers are composed in groups of at most kMaxLayersPerPass. Later groups blend over earlier
    // ones, so the sorted order holds across groups.
    for (size_t first = 0; first < background_.size(); first += gl::kMaxLayersPerPass) {
        int count = int(std::min(background_.size() - first, size_t(gl::kMaxLayersPerPass)));
        for (int i = 0; i < count; ++i) {
            const Material& m =
                background_[first + size_t(i)].material ? *background_[first + size_t(i)].material : ErrorMaterial();
            Vec4 st = m.GetVector("_MainTex_ST", {1, 1, 0, 0});
            Vec4 offset = m.GetVector("_InitialOffset") + m.GetVector("_Offset");
            // Tiling goes in the first two numbers and the summed scroll in the last two: an
            // initial offset of 0.2, a running offset of 0.5 and a texture offset of 0.1 give 0.8.
            glUniform4f(p.scroll[i], st.x, st.y, offset.x + st.z, offset.y + st.w);
            SetColor(p.tint[i], MainColor(m));
            // Each layer of a group has its own texture unit. The unit must be made active before
            // the bind below, which acts on whichever unit is active.
            glActiveTexture(GLenum(GL_TEXTURE0 + gl::kMainTexUnit + i));
            glBindSampler(GLuint(gl::kMainTexUnit + i), g.layerSampler);
            glBindTexture(GL_TEXTURE_2D, TextureOf(&m, false));
        }
        glUniform1i(p.layerCount, count);
        // The empty vertex array supplies no data, so the vertex shader has to make the three
        // corners itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }
    // Later passes bind their textures without choosing a unit, and rely on this one being active.
    glActiveTexture(GL_TEXTURE0 + gl::kMainTexUnit);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawOpaque(const Camera& camera, const Light* light, const ShadowFrame* shadow) {
    Gpu& g = *gpu_;
    const gl::MeshProgram& p = g.programs.mesh;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(p.id);
    SetMatrix(p.viewProj, camera.viewProjectionMatrix());
    // Without a light the direction is still a proper unit vector, and the black colour leaves
    // ambient light alone.
    Vec3 dir = light ? light->direction() : -Vec3::Up();
    Color lc = light ? light->color * light->intensity : Color::Black();
    glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
    glUniform3f(p.lightColor, lc.r, lc.g, lc.b);
    glUniform3f(p.ambient, ambientLight.r, ambientLight.g, ambientLight.b);
    // Maps the light's [-1, 1] cube to the shadow map's [0, 1] texture and depth range.
    Mat4 toTexture = Mat4::Translation({0.5f, 0.5f, 0.5f}) * Mat4::Scaling({0.5f, 0.5f, 0.5f});
    // Scaling applies first, then translation: -1 becomes -0.5 + 0.5 = 0 and 1 becomes 0.5 + 0.5 =
    // 1.
    SetMatrix(p.shadowMatrix, shadow ? toTexture * shadow->lightViewProj : Mat4::Identity());
    glUniform1f(p.shadowStrength, light ? Clamp01(light->shadowStrength) : 0.0f);
    // Grows with the world size of a shadow texel, because a coarser map needs a larger offset to
    // avoid self-shadowing.
    glUniform1f(p.normalBias, shadow && light ? light->shadowBias + shadow->texelSize : 0.0f);
    glActiveTexture(GL_TEXTURE0 + gl::kShadowUnit);
    // Sampler 0 hands control back to the shadow texture's own filtering and comparison settings.
    glBindSampler(gl::kShadowUnit, 0);
    glBindTexture(GL_TEXTURE_2D, shadow ? g.shadow.texture() : 0);
    glActiveTexture(GL_TEXTURE0 + gl::kMainTexUnit);
    glBindSampler(gl::kMainTexUnit, g.repeatSampler);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (size_t i = 0; i < opaque_.size();) {
        const DrawItem& item = opaque_[i];
        if (!item.mesh) {
            glUseProgram(g.programs.effect.id);
            SetMatrix(g.programs.effect.viewProj, camera.viewProjectionMatrix());
            DrawEffectItem(item);
            // Uniforms stay with their program, so going back to the mesh program needs none of
            // the values above set again.
            glUseProgram(p.id);
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < opaque_.size() && opaque_[j].mesh && SameBatch(item, opaque_[j])) ++j;
        // A run takes its switches from its first item, which is valid because SameBatch has
        // checked that the others agree.
        DrawMeshRun(item, j - i, item.shader.lit, shadow && item.renderer->receiveShadows);
        i = j;
    }
    // The last run may have been a mirrored one; this restores the usual winding for what follows.
    glFrontFace(GL_CW);
}

// Draws count consecutive instance records starting at first.instance. The caller must already
// have the mesh program in use with its view-projection set, the main texture unit active and the
// geometry uploaded.
void Renderer::DrawMeshRun(const DrawItem& first, size_t count, bool lit, bool shadows) {
    Gpu& g = *gpu_;
    const gl::MeshProgram& p = g.programs.mesh;
    glUniform1i(p.lit, lit ? 1 : 0);
    glUniform1i(p.shadows, shadows ? 1 : 0);
    // Without a usable image the shader is told not to sample, so whatever texture is still bound
    // does no harm.
    bool textured = first.image && !first.image->IsEmpty();
    glUniform1i(p.textured, textured ? 1 : 0);
    if (textured) glBindTexture(GL_TEXTURE_2D, TextureOf(first.image, false));
    // The view mirrors (see Camera.h), so front faces wind clockwise on screen, and a
    // mirroring model matrix flips them back.
    glFrontFace(first.mirrored ? GL_CCW : GL_CW);
    const gl::GpuMesh& mesh = g.cache.MeshFor(*first.mesh);
    glBindVertexArray(mesh.vao);
    gl::BindInstanceAttributes(g.instanceVbo, first.instance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++stats_.drawCalls;
    stats_.meshesDrawn += int(count);
}

// Draws one effect's slice of the shared vertex buffer. The caller must have the effect program in
// use with its view-projection set.
void Renderer::DrawEffectItem(const DrawItem& item) {
    Gpu& g = *gpu_;
    const Material* m = item.material;
    SetColor(g.programs.effect.color, m ? MainColor(*m) : Color::White());
    glBindTexture(GL_TEXTURE_2D, TextureOf(m, true));
    glBindVertexArray(g.effectVao);
    glDrawArrays(GL_TRIANGLES, item.firstVertex, item.vertexCount);
    ++stats_.drawCalls;
}

void Renderer::UploadGeometry() {
    Gpu& g = *gpu_;
    // Runs once per camera, after SortAndNumber. New storage is given each time, so the driver
    // need not wait for draws still reading the previous camera's data.
    if (!g.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.instances.size() * sizeof(float)), g.instances.data(),
                     GL_STREAM_DRAW);
    }
    if (effectVertices_.empty()) return;
    g.effectScratch.clear();
    // Copies field by field into tightly packed floats, so the buffer layout does not depend on
    // how EffectVertex is laid out in memory. 100 vertices become 900 floats, or 3600 bytes.
    for (const EffectVertex& v : effectVertices_) {
        float f[kEffectFloatsPerVertex] = {v.position.x, v.position.y, v.position.z, v.uv.x,   v.uv.y,
                                           v.color.r,    v.color.g,    v.color.b,    v.color.a};
        g.effectScratch.insert(g.effectScratch.end(), f, f + kEffectFloatsPerVertex);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.effectScratch.size() * sizeof(float)), g.effectScratch.data(),
                 GL_STREAM_DRAW);
}

void Renderer::DrawBlended(const std::vector<DrawItem>& items, const Camera& camera, bool additive) {
    if (items.empty()) return;
    Gpu& g = *gpu_;
    glEnable(GL_BLEND);
    // Additive light is scaled by alpha and summed. The other mode blends alpha separately to keep
    // the target opaque: drawing alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour
    // factors would give 0.25 + 0.5 = 0.75.
    if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Blended items are still hidden by solid ones in front, but must not write depth, or a near
    // one could cut holes in others drawn after it.
    glDepthMask(GL_FALSE);
    Mat4 viewProj = camera.viewProjectionMatrix();
    // 0 is never the name of a real program, so the first item always selects its program and sets
    // the matrix. After that a switch happens only where meshes and effects alternate.
    GLuint current = 0;
    for (const DrawItem& item : items) {
        GLuint program = item.mesh ? g.programs.mesh.id : g.programs.effect.id;
        if (program != current) {
            glUseProgram(program);
            SetMatrix(item.mesh ? g.programs.mesh.viewProj : g.programs.effect.viewProj, viewProj);
            current = program;
        }
        if (item.mesh) {
            glEnable(GL_CULL_FACE);
            // One mesh at a time, since merging equal meshes would break the back-to-front order.
            // Blended meshes are drawn unlit and without shadows.
            DrawMeshRun(item, 1, false, false);
        } else {
            // Flat effect geometry may show either side to the camera, so culling would make parts
            // of it vanish.
            glDisable(GL_CULL_FACE);
            DrawEffectItem(item);
        }
    }
    glFrontFace(GL_CW);
}

void Renderer::DrawUI(Vec2 screen) {
    if (!ui_ || ui_->quads.empty()) return;
    Gpu& g = *gpu_;
    // With no depth test the quads cover the scene whatever is there, and among themselves the
    // later one wins.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLuint white = g.cache.TextureFor(WhiteImage(), frame_);
    stats_.drawCalls += g.ui.Draw(*ui_, screen, area_.origin, g.programs.ui, g.cache, white, g.clampSampler, frame_);
    stats_.uiQuads = int(ui_->quads.size());
    glDisable(GL_BLEND);
    // Left writable because the depth clear at the start of the next frame obeys this mask.
    glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------- screenshots

bool Renderer::CaptureFrame(Image& out) {
    Window* window = Window::Current();
    // The back buffer is only defined between drawing and presenting, so the call has to come
    // after Render and while the window still reports a pending frame.
    if (!window || !rendered_ || !window->framePending()) {
        Log::Error("screenshot: no rendered frame to capture (is a window open and a frame rendered?)");
        return false;
    }
    int w = int(window->drawableSize().x), h = int(window->drawableSize().y);
    // Filled separately and moved into out at the end, so a failed capture leaves the caller's
    // image as it was.
    Image image(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(image.rgba.size());
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    size_t stride = size_t(w) * 4;
    // Flips the picture to top row first: with a height of 3, output row 0 comes from read row 2,
    // row 1 from 1 and row 2 from 0.
    for (int y = 0; y < h; ++y)  // GL reads bottom row first
        std::memcpy(&image.rgba[size_t(y) * stride], &rows[size_t(h - 1 - y) * stride], stride);
    // Blending can leave any alpha in the back buffer, which would make parts of a saved
    // screenshot see-through.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // Continues from the old image's version, so code that compares versions notices new pixels
    // when the same image is reused.
    image.version = out.version + 1;
    out = std::move(image);
    return true;
}

}  // namespace engine
