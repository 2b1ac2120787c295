// A screen-capture switch: hides the listed objects (and everything below them) and turns
// its own button see-through, so a capture shows the game alone; a press on the same spot
// brings them back.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
class UIImage;
}  // namespace engine

class ToggleHideUI : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> images;
    bool state = true;
    engine::Ref<engine::UIImage> img;
    engine::Ref<engine::Text> txt;

    void OnStart() override;
    void Toggle();

    static void RegisterType();
};
