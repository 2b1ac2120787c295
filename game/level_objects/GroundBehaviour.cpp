/*
 * Switches a piece of ground between its two models each time a theme arrives, using a callback
 * installed on the Themeable beside it.
 */
#include "game/level_objects/GroundBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

void GroundBehaviour::OnEnable() {
    // The callback holds a bare pointer to this component, so it is valid only while the component
    // lives.
    if (auto* themeable = Get<Themeable>())
        themeable->Apply = [this](const ThemeObject& t, const BackgroundObject* b) { ApplyTheme(t, b); };
}

void GroundBehaviour::ApplyTheme(const ThemeObject& theme, const BackgroundObject*) {
    const engine::Material* material = theme.GroundMaterial;
    // The two conditions are opposites, so one model is always shown.
    MeshRegular->sceneObject()->SetActive(material != nullptr);
    MeshSquared->sceneObject()->SetActive(material == nullptr);
    if (material) MeshRegular->SetSharedMaterial(material);
}

void GroundBehaviour::RegisterType() {
    engine::Reflect<GroundBehaviour>("GroundBehaviour")
        .Field("MeshRegular", &GroundBehaviour::MeshRegular)
        .Required()
        .Field("MeshSquared", &GroundBehaviour::MeshSquared)
        .Required();
}
