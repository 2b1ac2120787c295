/*
 * Swaps a crate between its two boxes whenever a theme is applied, through a callback given to the
 * Themeable on the same object on enabling.
 */
#include "game/level_objects/CrateBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

void CrateBehaviour::OnEnable() {
    if (auto* themeable = Get<Themeable>())
        themeable->Apply = [this](const ThemeObject& t, const BackgroundObject* b) { ApplyTheme(t, b); };
}

void CrateBehaviour::ApplyTheme(const ThemeObject& theme, const BackgroundObject*) {
    const engine::Material* material = theme.CrateMaterial;
    // Both boxes are set on every call, so exactly one ends up active and a later theme can switch
    // back.
    BoxRegular->sceneObject()->SetActive(material != nullptr);
    BoxChallenge->sceneObject()->SetActive(material == nullptr);
    if (material) BoxRegular->SetSharedMaterial(material);
}

void CrateBehaviour::RegisterType() {
    engine::Reflect<CrateBehaviour>("CrateBehaviour")
        .Field("BoxRegular", &CrateBehaviour::BoxRegular)
        .Required()
        .Field("BoxChallenge", &CrateBehaviour::BoxChallenge)
        .Required();
}
