/*
 * Listens for the UI kit's tutorial-hide action only while enabled, and shows the hint graphic
 * when it is raised. Add and Remove must name the same object and method.
 */
#include "game/enemies/AvoidArrow.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/ui_kit/KUIActions.h"

void AvoidArrow::RegisterType() {
    engine::Reflect<AvoidArrow>("AvoidArrow")
        .Field("container", &AvoidArrow::container)
        .Required()
        .Method("Show", &AvoidArrow::Show);
}

void AvoidArrow::Show() { container->SetActive(true); }
void AvoidArrow::OnEnable() { KUI::KUIActions::TutorialHideAction.Add(this, &AvoidArrow::Show); }
void AvoidArrow::OnDisable() { KUI::KUIActions::TutorialHideAction.Remove(this, &AvoidArrow::Show); }
