// The collection of owned guns, opened from the start screen's gun store button: pages of
// items in the order the guns were unlocked, page dots and paging buttons; the page holding
// the equipped gun is shown first. Items are made once and reused on every opening. While it
// is open the aiming input is held, so no touch reaches the level behind it.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Templates.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Sprite;
class Text;
class UIImage;
}  // namespace engine
class GameData;
class Settings;
class UIGunItem;

class UIGunsCollection : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kPageMoveSeconds = 0.3f;

    std::vector<engine::Ref<engine::SceneObject>> pagesContainerList;  // one per page, in order
    std::vector<engine::Ref<engine::UIImage>> dots;
    engine::Ref<engine::SceneObject> pagesContainer;  // the strip of pages, moved sideways
    engine::Ref<engine::SceneObject> buttonNextPage;
    engine::Ref<engine::SceneObject> buttonPrevButton;
    const engine::Sprite* DotSpriteON = nullptr;
    const engine::Sprite* DotSpriteOFF = nullptr;
    engine::TemplateRef itemGunTemplate;  // carries UIGunItem
    GameData* gameData = nullptr;
    Settings* settings = nullptr;
    float pageWidth = 1080;  // reference units between pages
    int numOfItemsInAPage = 6;
    int page = 0;
    // Where the items of a page sit: columns, and the step between cells (reference units).
    int columns = 2;
    engine::Vec2 cellStep{400, 330};
    engine::Ref<engine::SceneObject> container;  // the screen, hidden while closed
    engine::Ref<engine::Text> textBalance;       // the coins the player has

    bool IsOpen() const;
    void Open();
    void Close();
    void SetUnlockedGuns();
    void UpdateItems();  // every item again (after a selection); writes the save
    void NextPage();
    void PrevPage();

    void OnCreate() override;
    void OnStart() override;

private:
    int LastPage() const;
    void UpdateNavigation();
    void Animate();
    void SetPagingInteractable(bool on);
    void PlaceItem(engine::SceneObject& item, int slot) const;
    std::vector<UIGunItem*> Items() const;
    bool inputWasInhibited_ = false;
};
