/*
 * Prepares an invisible level limit: creation sets the tag and hides the mesh, and the theme
 * callback installed on enabling changes only the material.
 */
#include "game/level_objects/LimitController.h"

#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

namespace {
constexpr const char* kLimitTag = "Limit";
}  // namespace

void LimitController::OnCreate() {
    // The tag does not depend on the renderer, so a limit without a mesh is still tagged.
    sceneObject()->SetTag(kLimitTag);
    if (auto* renderer = Get<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void LimitController::OnEnable() {
    if (auto* themeable = Get<Themeable>())
        themeable->Apply = [this](const ThemeObject& t, const BackgroundObject* b) { ApplyTheme(t, b); };
}

// The renderer stays off: a limit is never drawn in play, whatever the theme.
void LimitController::ApplyTheme(const ThemeObject& theme, const BackgroundObject*) {
    if (auto* renderer = Get<engine::MeshRenderer>()) renderer->SetSharedMaterial(theme.SideWallMaterial);
}

void LimitController::RegisterType() { engine::Reflect<LimitController>("LimitController"); }
