// What every screen builder of the kit does: load a screen template by resource path, make it
// a child of the kit root and find the screen component on its top object. A template that
// cannot be loaded, or lacks the component, is reported and that screen is skipped, so the
// later screens are still built.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/Templates.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/TypeName.h"

namespace KUI {

// The new screen object, or nullptr (reported) when the template cannot be loaded.
engine::SceneObject* InstantiateScreen(std::string_view resourcePath, engine::Transform& parent);

// The screen's component of type T, or nullptr (reported) when it cannot be built.
template <class T>
T* BuildScreen(std::string_view resourcePath, engine::Transform& parent) {
    engine::SceneObject* screen = InstantiateScreen(resourcePath, parent);
    if (!screen) return nullptr;
    T* component = screen->Get<T>();
    if (!component)
        engine::Log::Error("KUI: the screen template " + std::string(resourcePath) + " has no " +
                           QualifiedTypeName<T>() + " on its top object");
    return component;
}

}  // namespace KUI
