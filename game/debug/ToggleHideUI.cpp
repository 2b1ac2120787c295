/*
 * Flips one flag and applies it to the listed objects by activity and to its own image and text by
 * colour. OnStart looks up those two, so it has to run before Toggle can recolour them.
 */
#include "game/debug/ToggleHideUI.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace {
void SetActiveDeep(engine::SceneObject& object, bool active) {
    object.SetActive(active);
    for (const auto& child : object.children()) SetActiveDeep(*child, active);
}
}  // namespace

void ToggleHideUI::RegisterType() {
    engine::Reflect<ToggleHideUI>("ToggleHideUI")
        .Field("images", &ToggleHideUI::images)
        .Field("state", &ToggleHideUI::state)
        .Method("Toggle", &ToggleHideUI::Toggle);
}

void ToggleHideUI::OnStart() {
    img = sceneObject()->Get<engine::UIImage>();
    txt = sceneObject()->GetInChildren<engine::Text>(true);
}

void ToggleHideUI::Toggle() {
    state = !state;
    // The button's own object is skipped: once inactive, it could not take the press that restores
    // the rest.
    for (const auto& object : images)
        if (object && object.Get() != sceneObject()) SetActiveDeep(*object, state);
    engine::Color clear{0, 0, 0, 0};
    if (img) img->color = state ? engine::Color::White() : clear;
    if (txt) txt->color = state ? engine::Color{0, 0, 0, 1} : clear;
}
