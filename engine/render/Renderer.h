// Renderer: the engine system that draws each frame (phase 9, windowed runs only) into the
// open Window with OpenGL 3.3 core. For every enabled camera, lowest depth first: the shadow
// map of the first enabled Light, the opaque renderers (instanced in batches of one mesh,
// texture and set of switches), then the background layers (materials with the
// "BackgroundLayer" shader: full screen behind everything, lowest sortingOrder farthest,
// composed in one pass where nothing opaque covers them), then transparent and additive
// renderers back to front; finally the UI draw list over everything.
// The first camera clears the frame with its background colour, unless background layers
// cover it; later cameras clear depth only and draw no background layers. Renderers whose
// bounds miss the camera's frustum, or whose object's layer is outside its culling mask, are
// skipped.
//
// Everything here is usable headless (registration, statistics, settings); GPU work starts
// only when a frame is rendered with a window open. A warm frame allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/platform/SafeArea.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Camera;
class Light;
struct Plane;
class RenderComponent;
struct ShadowFrame;

class Renderer final : public EngineSystem {
public:
    static constexpr int kOrder = 1000;  // after every other system's Render (the UI fills its list first)

    // Light that reaches every surface, shadowed or not.
    Color ambientLight{0.42f, 0.44f, 0.50f, 1.0f};
    // Shadow map side in texels (applied at the next frame).
    int shadowMapSize = 1024;

    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int meshesDrawn = 0;
        int culled = 0;
        int effectVertices = 0;
        int uiQuads = 0;
        int shadowCasters = 0;
    };

    Renderer();
    ~Renderer() override;
    int order() const override { return kOrder; }
    void Render() override;

    // The screen UI drawn last, in screen pixels; nullptr draws none. The list is read at
    // each Render and must stay alive while it is set.
    void SetUIDrawList(const UIDrawList* list) { ui_ = list; }
    const UIDrawList* uiDrawList() const { return ui_; }

    // Copies the frame rendered last (still in the back buffer: the window presents it at
    // the start of the next frame) into out, top row first. False, with a log line, when no
    // window is open or nothing was rendered since the last present.
    bool CaptureFrame(Image& out);

    // The depth texture of the last camera drawn with renderDepthTexture (an OpenGL texture
    // name, 0 when none), and its depths read back, bottom row first, 1 where nothing is drawn.
    uint32_t depthTexture() const;
    bool CaptureDepth(std::vector<float>& out, int& width, int& height) const;

    const FrameStats& stats() const { return stats_; }
    // The OpenGL renderer and version in use ("llvmpipe ... | 4.5 (Core Profile) Mesa ..."),
    // empty until a frame has been rendered.
    const std::string& gpuDescription() const { return gpuDescription_; }

    // Called by RenderComponent and Light as they are enabled and disabled.
    void Register(RenderComponent* renderer);
    void Unregister(RenderComponent* renderer);
    void Register(Light* light);
    void Unregister(Light* light);
    const std::vector<RenderComponent*>& renderComponents() const { return renderers_; }
    // The light used: the first enabled one, or nullptr.
    Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

    // A magenta unlit material: unknown shaders and placeholder meshes are drawn with it.
    static const Material& ErrorMaterial();

private:
    struct Gpu;
    struct DrawItem;
    static bool SameBatch(const DrawItem& a, const DrawItem& b);
    static bool BatchOrder(const DrawItem& a, const DrawItem& b);

    bool EnsureGpu();
    void ReleaseGpu();
    void GatherCameras();
    void RenderCamera(const Camera& camera, bool first, Vec2 screen);
    void Collect(const Camera& camera, const std::array<Plane, 6>* lightPlanes);
    void SortAndNumber();
    void UploadGeometry();
    void DrawShadowMap(const ShadowFrame& frame);
    void DrawBackground();
    void DrawOpaque(const Camera& camera, const Light* light, const ShadowFrame* shadow);
    void DrawBlended(const std::vector<DrawItem>& items, const Camera& camera, bool additive);
    void DrawMeshRun(const DrawItem& first, size_t count, bool lit, bool shadows);
    void DrawEffectItem(const DrawItem& item);
    void DrawUI(Vec2 screen);
    // Viewport and scissor on the window's safe area (the game's screen).
    void SetAreaViewport() const;
    uint32_t TextureOf(const Image* image, bool effect);
    uint32_t TextureOf(const Material* material, bool effect);
    const Material* Resolve(const RenderComponent& rc, ShaderInfo& info);

    std::vector<RenderComponent*> renderers_;
    std::vector<Light*> lights_;
    std::vector<const Camera*> cameras_;
    std::vector<DrawItem> background_, opaque_, transparent_, additive_;
    std::vector<const RenderComponent*> casters_;
    std::vector<EffectVertex> effectVertices_;
    std::vector<std::string> reportedShaders_;
    std::string gpuDescription_;
    const UIDrawList* ui_ = nullptr;
    SafeArea area_;  // of the frame being rendered
    std::unique_ptr<Gpu> gpu_;
    FrameStats stats_;
    uint64_t frame_ = 0;
    uint32_t casterBase_ = 0;  // first instance record of the shadow casters
    bool rendered_ = false;
};

}  // namespace engine
