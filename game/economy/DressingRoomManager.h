// The dressing room: one stand-alone character on a turning stand, dressed in each skin of
// the set in turn, with the skin's number and preview picture; a drag turns the stand.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
class UIImage;
}  // namespace engine

class DressingRoomManager : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::SceneObject> Character;  // the character that is dressed
    engine::Ref<engine::SceneObject> Dolly;      // the stand it turns on
    float RotationSpeed = 0.35f;                 // degrees per pixel of drag
    engine::Ref<engine::Text> IndexText;
    engine::Ref<engine::UIImage> SkinPreview;

    void OnStart() override;
    void OnUpdate() override;

    void LoadNextSkin();
    void LoadPreviousSkin();
    int CurrentIndex() const { return index_; }

private:
    void Show();
    static int SkinCount();

    int index_ = 0;
    float dragStartX_ = 0;
    engine::Quat dragStartRotation_;
};
