// The dotted progress bar of the UI kit: four dots light one per added point; the point after
// the last one empties the row in a ripple from the right and lights the first dot again.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/ui_kit/Progressbar.h"

namespace engine {
class Animator;
class Sprite;
class UIImage;
}  // namespace engine

namespace KUI {

class DotProgressbarManager : public engine::Component {
public:
    static void RegisterType();
    static constexpr int kDotsToReach = 4;

    engine::Ref<engine::UIImage> progressContainerImage;
    std::vector<const engine::Sprite*> containersSprites;  // by the colour SetSettings gets
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Animator> animator;  // optional, trigger "out"
    std::vector<engine::Ref<engine::SceneObject>> dots;  // left to right
    int currentDot = 0;
    float speedPointsAnimation = 0.3f;
    int dotsToReach = kDotsToReach;

    // Called once by the builder right after the screen is made.
    void SetSettings(Progressbar::COLOR_DOTTED colorDotted);
    void SetValues(int target);
    void Show(int target);
    void AddPoints(int pointsToAdd);
    void Hide();
    void Reset();
    void ShowOneDotAfterReset();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowAction(int target);
    void OnHideAction();
    void OnResetAction();
    void Grow(size_t index, float delay);
};

}  // namespace KUI
