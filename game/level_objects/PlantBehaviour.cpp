/*
 * Dresses a plant or removes it when the Themeable on the same object runs the callback installed
 * on enabling.
 */
#include "game/level_objects/PlantBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

void PlantBehaviour::OnEnable() {
    if (auto* themeable = Get<Themeable>())
        themeable->Apply = [this](const ThemeObject& t, const BackgroundObject* b) { ApplyTheme(t, b); };
}

void PlantBehaviour::ApplyTheme(const ThemeObject& theme, const BackgroundObject*) {
    if (!theme.PlantMaterial) {
        // No branch here switches the object back on, so a later theme with a plant material
        // changes only the material.
        sceneObject()->SetActive(false);
        return;
    }
    if (auto* renderer = Get<engine::MeshRenderer>()) renderer->SetSharedMaterial(theme.PlantMaterial);
}

void PlantBehaviour::RegisterType() { engine::Reflect<PlantBehaviour>("PlantBehaviour"); }
