/*
 * Loads a screen template by path and instantiates it under the parent's scene object; a failed
 * load is logged and gives null, which callers must check.
 */
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

engine::SceneObject* InstantiateScreen(std::string_view resourcePath, engine::Transform& parent) {
    engine::TemplateHandle screen = engine::Resources::Load(resourcePath);
    if (!screen) {
        engine::Log::Error("KUI: cannot build the screen " + std::string(resourcePath) + "; it is skipped");
        return nullptr;
    }
    return screen.Instantiate(parent.sceneObject());
}

}  // namespace KUI
