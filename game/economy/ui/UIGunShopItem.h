// One card of the after-level gun shop: the gun's icon (or the sold-out picture for an empty
// slot), the equipped mark, the bullets badge and the price (coins) or video badge. Init
// rebuilds the card's tap from scratch on every proposal, so no stale handler survives.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Sprite;
class Text;
class UIImage;
}  // namespace engine
class GameData;
class GameSignal;
class GunObject;
class UIGunShop;

class UIGunShopItem : public engine::Component {
public:
    static void RegisterType();

    const engine::Sprite* soldOutSprite = nullptr;
    GameSignal* OnShopItemUpdate = nullptr;
    GameData* data = nullptr;
    engine::Ref<engine::UIImage> gunIcon;
    engine::Ref<engine::SceneObject> current;    // mark of the equipped gun
    engine::Ref<engine::SceneObject> pay;        // price badge
    engine::Ref<engine::SceneObject> free;       // video badge
    engine::Ref<engine::Text> prize;             // price label
    engine::Ref<engine::SceneObject> bulletsGO;  // bullets badge
    engine::Ref<engine::Text> textBullets;
    // What the card says under the icon: owned, sold out (a filled slot shows neither).
    engine::Ref<engine::SceneObject> owned;
    engine::Ref<engine::SceneObject> soldOut;
    int indexInList = -1;  // catalogue index; -1 for an empty slot
    int indexButton = 0;   // slot 0-2
    UIGunShop* shop = nullptr;

    void Init(GunObject* gun, bool isFree, engine::Button* button, engine::SceneObject* buttonImage, int index,
              int slot, UIGunShop* owner);
    bool IsUnlocked() const;
    bool IsCurrent() const;
    void UpdateItems();
};
