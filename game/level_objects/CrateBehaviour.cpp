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
    if (BoxRegular) BoxRegular->sceneObject()->SetActive(material != nullptr);
    if (BoxChallenge) BoxChallenge->sceneObject()->SetActive(material == nullptr);
    if (BoxRegular && material) BoxRegular->SetSharedMaterial(material);
}

void CrateBehaviour::RegisterType() {
    engine::Reflect<CrateBehaviour>("CrateBehaviour")
        .Field("BoxRegular", &CrateBehaviour::BoxRegular)
        .Field("BoxChallenge", &CrateBehaviour::BoxChallenge);
}
