// A flat camera background instead of the level's backdrop, for clean captures.
#pragma once

#include "engine/core/Ref.h"
#include "game/debug/DebugComponent.h"

namespace engine {
class Camera;
class SceneObject;
struct Color;
}  // namespace engine

namespace Korvel {

class DebugBackgroundColor : public DebugComponent {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> background;

    void SetDefault();
    void SetBlue();
    void SetMagenta();
    void SetGreen();

    static void RegisterType();

private:
    void SetFlat(const engine::Color& colour);
};

}  // namespace Korvel
