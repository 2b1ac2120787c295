/*
 * Scrolls the background layers by writing texture offsets into their materials. A theme callback,
 * handed to the Themeable at creation, fills the active flag and parallax factor of each layer;
 * the frame update then reads them back. All flags start false, so nothing scrolls until a theme
 * has been applied. Both paths reach a layer through the same slot lookup, which keeps its
 * renderer, factor and flag together.
 */
#include "game/level_objects/BackgroundParallaxBehaviour.h"

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/BackgroundObject.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

namespace {

// The layer must be 1 to 4: it is lowered by one to index the array, as in the two helpers below.
const engine::Material* LayerMaterial(const BackgroundObject& b, int layer) {
    const engine::Material* materials[] = {b.Layer1Material, b.Layer2Material, b.Layer3Material, b.Layer4Material};
    return materials[layer - 1];
}
engine::Vec2 LayerOffset(const ThemeObject& t, int layer) {
    const engine::Vec2 offsets[] = {t.Layer1Offset, t.Layer2Offset, t.Layer3Offset, t.Layer4Offset};
    return offsets[layer - 1];
}
engine::Vec2 LayerParallax(const ThemeObject& t, int layer) {
    const engine::Vec2 parallax[] = {t.Layer1Parallax, t.Layer2Parallax, t.Layer3Parallax, t.Layer4Parallax};
    return parallax[layer - 1];
}

}  // namespace

// The result points into the component's own fields, so what is written through it outlasts the
// returned struct. Numbers other than 1 to 3 select layer 4.
BackgroundParallaxBehaviour::LayerSlots BackgroundParallaxBehaviour::Slots(int layer) {
    switch (layer) {
        case 1:
            return {*Layer1, &_layer1Parallax, &_layer1Active};
        case 2:
            return {*Layer2, &_layer2Parallax, &_layer2Active};
        case 3:
            return {*Layer3, &_layer3Parallax, &_layer3Active};
        default:
            return {*Layer4, &_layer4Parallax, &_layer4Active};
    }
}

engine::Camera* BackgroundParallaxBehaviour::MainCamera() {
    // A disabled camera counts as gone too. The result can still be null, and both callers check
    // for it.
    if (!mainCamera_ || !mainCamera_->isActiveAndEnabled()) mainCamera_ = engine::Camera::main();
    return mainCamera_.Get();
}

void BackgroundParallaxBehaviour::OnCreate() {
    // Without a camera here the start position stays zero, and the vertical scroll is then
    // measured from height 0.
    if (engine::Camera* cam = MainCamera()) _initialCameraPos = cam->transform().position();
    if (auto* themeable = Get<Themeable>())
        themeable->Apply = [this](const ThemeObject& t, const BackgroundObject* b) { ApplyTheme(t, b); };
}

void BackgroundParallaxBehaviour::ApplyTheme(const ThemeObject& theme, const BackgroundObject* background) {
    for (int n = 1; n <= kLayerCount; ++n) {
        LayerSlots layer = Slots(n);
        const engine::Material* material = background ? LayerMaterial(*background, n) : nullptr;
        *layer.active = material != nullptr;
        layer.renderer.sceneObject()->SetActive(*layer.active);
        // A switched-off layer keeps its earlier parallax factor, which the update does not read
        // while the flag is false.
        if (!*layer.active) continue;
        layer.renderer.SetSharedMaterial(material);
        engine::Vec2 offset = LayerOffset(theme, n);
        layer.renderer.material().SetVector("_InitialOffset", {offset.x, offset.y, 0, 0});
        *layer.parallax = LayerParallax(theme, n);
    }
}

void BackgroundParallaxBehaviour::OnUpdate() {
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    engine::Vec3 camPos = cam->transform().position();
    // Horizontal scroll follows the absolute x, vertical scroll the height gained. A camera at x
    // 40 and 5 above its start gives 1.0 and 0.05, so a layer with parallax (0.5, 2) gets the
    // offset (0.5, 0.1).
    MasterHorizontal = camPos.x * kHorizontalFactor;
    MasterVertical = (camPos.y - _initialCameraPos.y) * kVerticalFactor;
    for (int n = 1; n <= kLayerCount; ++n) {
        LayerSlots layer = Slots(n);
        if (!*layer.active) continue;
        layer.renderer.material().SetVector(
            "_Offset", {MasterHorizontal * layer.parallax->x, MasterVertical * layer.parallax->y, 0, 0});
    }
}

void BackgroundParallaxBehaviour::RegisterType() {
    engine::Reflect<BackgroundParallaxBehaviour>("BackgroundParallaxBehaviour")
        .Field("Layer4", &BackgroundParallaxBehaviour::Layer4)
        .Required()
        .Field("Layer3", &BackgroundParallaxBehaviour::Layer3)
        .Required()
        .Field("Layer2", &BackgroundParallaxBehaviour::Layer2)
        .Required()
        .Field("Layer1", &BackgroundParallaxBehaviour::Layer1)
        .Required()
        .Field("Definitions", &BackgroundParallaxBehaviour::Definitions);
}
