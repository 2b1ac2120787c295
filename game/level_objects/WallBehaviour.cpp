/*
 * On enable the wall puts its ApplyTheme into the Themeable on the same object, and calling Apply
 * then themes the wall.
 */
#include "game/level_objects/WallBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

void WallBehaviour::OnEnable() {
    // Assigning replaces the earlier handler, so enabling again does not theme the wall twice.
    if (auto* themeable = Get<Themeable>())
        themeable->Apply = [this](const ThemeObject& t, const BackgroundObject* b) { ApplyTheme(t, b); };
}

void WallBehaviour::ApplyTheme(const ThemeObject& theme, const BackgroundObject*) {
    auto* renderer = Get<engine::MeshRenderer>();
    if (!renderer) return;
    if (theme.WallMaterial)
        renderer->SetSharedMaterial(theme.WallMaterial);
    else
        renderer->SetEnabled(false);
}

void WallBehaviour::RegisterType() { engine::Reflect<WallBehaviour>("WallBehaviour"); }
