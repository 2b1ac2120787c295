// The four-layer parallax background: a theme's background gives each layer its material (or
// switches it off), and each frame every active layer's material is offset by the camera's
// movement times the layer's parallax.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine
class ThemeObject;
class BackgroundObject;

class BackgroundParallaxBehaviour : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kHorizontalFactor = 0.025f;  // texture offset per world unit of camera x
    static constexpr float kVerticalFactor = 0.01f;     // per world unit of camera rise since creation
    static constexpr int kLayerCount = 4;

    engine::Ref<engine::MeshRenderer> Layer4;  // farthest (editor-set)
    engine::Ref<engine::MeshRenderer> Layer3;
    engine::Ref<engine::MeshRenderer> Layer2;
    engine::Ref<engine::MeshRenderer> Layer1;    // nearest
    float MasterHorizontal = 0;                  // computed each frame
    float MasterVertical = 0;                    // computed each frame
    std::vector<BackgroundObject*> Definitions;  // editor-set, not read
    int _currentIndex = 0;                       // not read
    engine::Vec3 _initialCameraPos{};            // the main camera's position at creation
    engine::Vec2 _layer1Parallax{}, _layer2Parallax{}, _layer3Parallax{}, _layer4Parallax{};
    bool _layer1Active = false, _layer2Active = false, _layer3Active = false, _layer4Active = false;

    void ApplyTheme(const ThemeObject& theme, const BackgroundObject* background);

    void OnCreate() override;
    void OnUpdate() override;

private:
    struct LayerSlots {
        engine::MeshRenderer& renderer;
        engine::Vec2* parallax;
        bool* active;
    };
    LayerSlots Slots(int layer);  // layer 1..4
    engine::Camera* MainCamera();

    // The main camera, found again only when it goes away: finding it walks the scene.
    engine::Ref<engine::Camera> mainCamera_;
};
