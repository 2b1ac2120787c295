// The start screen's strip of progress through the current world: one fill per level of the
// world (filled for finished levels, a marker on the current one) between the icons of the
// current and the next world. Fades in on Show and out on Hide.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
class UIGroup;
class UIImage;
class SceneObject;
}  // namespace engine

class WorldProgressionManagerUI : public engine::Component {
public:
    engine::Ref<engine::UIImage> nextPreview;     // the next world's icon (editor-set, required)
    engine::Ref<engine::UIImage> currentPreview;  // the current world's icon (editor-set, required)
    // One child per level of a world: a UIImage (the filled look) whose first child is the
    // current-level marker (editor-set, required).
    engine::Ref<engine::SceneObject> Fills;
    float delay = 0.5f;                  // seconds; not read
    float duration = 0.5f;               // seconds of each fade
    engine::Ref<engine::UIGroup> group;  // the canvas group on this object, found at creation

    // position: the level's place in its world (WorldManager::RelativeProgressionN).
    void Show(int position, const engine::Sprite* currentSprite, const engine::Sprite* nextSprite);
    void Hide();

    void OnCreate() override;

    static void RegisterType();

private:
    void FadeTo(float from, float to);
};
