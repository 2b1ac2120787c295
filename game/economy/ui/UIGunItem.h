// One owned gun in the collection: its icon, and for the equipped gun a highlight and the
// bullets label. A tap equips the gun and raises updateUIEvent, on which the collection
// refreshes every item and writes the save.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine
class GameData;
class GameSignal;
class GunObject;
class GunSet;

class UIGunItem : public engine::Component {
public:
    static void RegisterType();

    GameSignal* updateUIEvent = nullptr;  // raised after a selection
    engine::Ref<engine::UIImage> icon_IM;
    engine::Ref<engine::UIImage> highlight_IM;
    engine::Ref<engine::Button> button;  // the item's touch area
    GunObject* gunObject = nullptr;      // set by UpdateUI from the catalogue
    GunSet* gunSet = nullptr;
    GameData* gameData = nullptr;
    engine::Ref<engine::Text> textBullets;
    engine::Ref<engine::SceneObject> bulletsGO;    // optional badge around textBullets
    engine::Ref<engine::SceneObject> currentMark;  // optional "equipped" tag
    int itemIndex = 0;  // catalogue index shown

    void OnEnable() override;
    void OnDisable() override;

    void Init(int index);
    void UpdateUI();
    bool IsCurrent() const;
    void SelectItem();
};
