// The rounded and squared fill bars of the UI kit: the fill and a marker riding its edge move
// towards currentScore / scoreToReach as points are added; points past the target are dropped.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/ui_kit/Progressbar.h"

namespace engine {
class Animator;
class ParticleSystem;
class Sprite;
class UIImage;
}  // namespace engine

namespace KUI {

class ProgressbarManager : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::UIImage> progressContainerImage;
    engine::Ref<engine::UIImage> progressImageFill;  // filled type
    std::vector<const engine::Sprite*> containersSprites;  // by COLOR_BASE
    std::vector<const engine::Sprite*> fillbarSprites;     // by COLOR_BAR
    // The bar's ends and the marker, by their objects; positions are their local ones.
    engine::Ref<engine::SceneObject> startPointSpike;
    engine::Ref<engine::SceneObject> endPointSpike;
    engine::Ref<engine::SceneObject> particleTransform;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Animator> animator;  // optional, trigger "out"; without it a hide deactivates the container
    float speedPointsAnimation = 0.3f;
    float offsetStartXSpike = 0;
    float fillAmountSinglePoint = 0;
    float xSpikeAmountSinglePoint = 0;
    int scoreToReach = 0;
    int currentScore = 0;
    engine::Vec3 posStart;

    // Called once by the builder right after the screen is made.
    void SetSettings(Progressbar::COLOR_BAR colorBar, Progressbar::COLOR_BASE colorBase);
    // A target of 0 or less is refused: the bar keeps its run.
    void SetValues(int target);
    void Show(int target);
    void AddPoints(int pointsToAdd);
    void Hide();
    void Reset();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowAction(int target);
    void OnHideAction();
    void StopParticles();
    void FillTo(float amount);
};

}  // namespace KUI
