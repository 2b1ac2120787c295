/*
 * Draws the progress strip by switching images and markers under Fills, then fades the whole group
 * through its alpha. Show fills in the content before it starts the fade, and Show and Hide share
 * FadeTo.
 */
#include "game/core/worlds/WorldProgressionManagerUI.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"

void WorldProgressionManagerUI::RegisterType() {
    using W = WorldProgressionManagerUI;
    engine::Reflect<W>("WorldProgressionManagerUI")
        .Field("nextPreview", &W::nextPreview)
        .Required()
        .Field("currentPreview", &W::currentPreview)
        .Required()
        .Field("Fills", &W::Fills)
        .Required()
        .Field("delay", &W::delay)
        .Field("duration", &W::duration)
        .Method("Hide", &W::Hide);
}

void WorldProgressionManagerUI::OnCreate() {
    group = Get<engine::UIGroup>();
    // The strip starts invisible and stays so until Show fades it in.
    if (group) group->alpha = 0;
}

void WorldProgressionManagerUI::Show(int position, const engine::Sprite* currentSprite,
                                     const engine::Sprite* nextSprite) {
    nextPreview->sprite = nextSprite;
    currentPreview->sprite = currentSprite;
    const auto& children = Fills->children();
    // With position 2 and five fills, 0 and 1 are filled, 2 has the marker, and 3 and 4 stay
    // empty. Each marker is switched off first, so none remains from an earlier Show.
    for (size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject* fill = children[i].get();
        engine::SceneObject* marker = fill->children().empty() ? nullptr : fill->children().front().get();
        if (marker) marker->SetActive(false);
        auto* image = fill->Get<engine::UIImage>();
        bool current = int(i) == position;
        if (current && marker) marker->SetActive(true);
        if (image) image->SetEnabled(int(i) < position);
    }
    FadeTo(0, 1);
}

void WorldProgressionManagerUI::Hide() { FadeTo(1, 0); }

void WorldProgressionManagerUI::FadeTo(float from, float to) {
    if (!group) return;
    engine::UIGroup* g = group.Get();
    // An unfinished fade would keep writing the same alpha, so it is ended first. SetTarget below
    // ties the new tween to the group, which lets the next call find it here.
    engine::Tweens::KillTarget(g);
    g->alpha = from;
    engine::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration).SetTarget(g);
}
