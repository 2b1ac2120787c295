/*
 * Steps through the skin set and turns the stand by dragging. The two Load methods move index_
 * with wrap-around and then call Show, which dresses the character and refreshes the number and
 * the preview. OnUpdate handles the drag independently of the skin.
 */
#include "game/economy/DressingRoomManager.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/SkinManager.h"

void DressingRoomManager::RegisterType() {
    engine::Reflect<DressingRoomManager>("DressingRoomManager")
        .Field("Character", &DressingRoomManager::Character)
        .Required()
        .Field("Dolly", &DressingRoomManager::Dolly)
        .Required()
        .Field("RotationSpeed", &DressingRoomManager::RotationSpeed)
        .Field("IndexText", &DressingRoomManager::IndexText)
        .Field("SkinPreview", &DressingRoomManager::SkinPreview)
        .Method("LoadNextSkin", &DressingRoomManager::LoadNextSkin)
        .Method("LoadPreviousSkin", &DressingRoomManager::LoadPreviousSkin);
}

int DressingRoomManager::SkinCount() {
    SkinManager* skins = SkinManager::InstanceOrNull();
    return skins ? skins->SkinsInSet() : 0;
}

void DressingRoomManager::OnStart() { Show(); }

void DressingRoomManager::LoadNextSkin() {
    int count = SkinCount();
    // Wraps at the end: with 5 skins, index 4 gives 5 % 5 = 0. An empty set yields 0 instead of a
    // modulo by zero.
    index_ = count > 0 ? (index_ + 1) % count : 0;
    Show();
}

void DressingRoomManager::LoadPreviousSkin() {
    int count = SkinCount();
    // Adding count first keeps the dividend from going negative: with 5 skins, index 0 gives 4 % 5
    // = 4, while -1 % 5 would be -1.
    index_ = count > 0 ? (index_ + count - 1) % count : 0;
    Show();
}

void DressingRoomManager::Show() {
    SkinManager* skins = SkinManager::InstanceOrNull();
    if (skins && Character) skins->DressSkinOnTransform(index_, *Character);
    if (IndexText) IndexText->text = std::to_string(index_);
    if (SkinPreview && skins) {
        SkinPreview->sprite = skins->GetSkinPreview(index_);
        if (SkinPreview->sprite) SkinPreview->SizeToSprite();
    }
}

void DressingRoomManager::OnUpdate() {
    if (!Dolly) return;
    float x = engine::Input::mousePosition().x;
    if (engine::Input::GetMouseButtonDown(0)) {
        dragStartX_ = x;
        dragStartRotation_ = Dolly->transform().rotation();
    } else if (engine::Input::GetMouseButton(0)) {
        // Measured from where the drag began, not added up per frame: 100 pixels at 0.35 give 35
        // degrees from the starting rotation.
        float degrees = (x - dragStartX_) * RotationSpeed;
        Dolly->transform().SetRotation(engine::Quat::AngleAxis(degrees, {0, 1, 0}) * dragStartRotation_);
    }
}
