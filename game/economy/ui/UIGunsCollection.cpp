/*
 * Shows the unlocked guns on a strip of pages and slides the strip to the page wanted. Open holds
 * the input, then SetUnlockedGuns fills the pages in unlock order and puts the strip at the
 * equipped gun's page without a tween. NextPage and PrevPage change the page number and leave the
 * rest to Animate. At rest the strip's x equals -pageWidth * page.
 */
#include "game/economy/ui/UIGunsCollection.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/Settings.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "game/economy/ui/UIGunItem.h"
#include "game/player/input/InputManager.h"

namespace {

engine::Button* ButtonOf(const engine::Ref<engine::SceneObject>& o) { return o ? o->Get<engine::Button>() : nullptr; }

}  // namespace

void UIGunsCollection::OnCreate() {
    if (container) container->SetActive(false);
}

void UIGunsCollection::OnStart() {
    if (engine::Button* next = ButtonOf(buttonNextPage)) next->clicked.Add(this, &UIGunsCollection::NextPage);
    if (engine::Button* prev = ButtonOf(buttonPrevButton)) prev->clicked.Add(this, &UIGunsCollection::PrevPage);
}

bool UIGunsCollection::IsOpen() const { return container && container->activeSelf(); }

void UIGunsCollection::Open() {
    // A second Open would store its own hold in inputWasInhibited_, and Close would then leave the
    // input held for good.
    if (IsOpen()) return;
    InputManager* input = InputManager::Instance();
    inputWasInhibited_ = input->inhibited;
    input->inhibited = true;
    container->SetActive(true);
    if (textBalance) textBalance->text = std::to_string(gameData->Coins);
    SetUnlockedGuns();
}

void UIGunsCollection::Close() {
    if (!IsOpen()) return;
    container->SetActive(false);
    // Puts back the earlier value instead of false, so a hold that was there before Open stays in
    // force.
    InputManager::Instance()->inhibited = inputWasInhibited_;
}

// Lays the slots out row by row in a grid centred on the page. With 6 items, 2 columns and a step
// of 400 by 330 there are 3 rows: slot 0 lands at (-200, 330) and slot 5 at (200, -330).
void UIGunsCollection::PlaceItem(engine::SceneObject& item, int slot) const {
    engine::UIRect* rect = item.Get<engine::UIRect>();
    if (!rect) return;
    int cols = columns > 0 ? columns : 1;
    int rows = (numOfItemsInAPage + cols - 1) / cols;
    int col = slot % cols, row = slot / cols;
    rect->anchoredPosition = {(float(col) - float(cols - 1) / 2) * cellStep.x,
                              (float(rows - 1) / 2 - float(row)) * cellStep.y};
}

void UIGunsCollection::SetUnlockedGuns() {
    const std::vector<int32_t>& unlocked = gameData->UnlockedGunsIndexesOrderedList;
    if (unlocked.empty()) return;
    // s starts at -1 because the loop advances it before use. With 6 items a page, the seventh gun
    // takes s to 6, which turns into page 1, slot 0.
    int p = 0, s = -1, currentPage = 0;
    for (int32_t index : unlocked) {
        if (++s >= numOfItemsInAPage) {
            ++p;
            s = 0;
        }
        // Guns that find no page container are left out, and so are those after them.
        if (size_t(p) >= pagesContainerList.size() || !pagesContainerList[size_t(p)]) break;
        engine::SceneObject& pageObject = *pagesContainerList[size_t(p)];
        // Items are matched by child position, so a page object should hold nothing but gun items;
        // a new one is made only when that position is still empty.
        engine::SceneObject* item = size_t(s) < pageObject.children().size() ? pageObject.children()[size_t(s)].get()
                                                                               : itemGunTemplate.Instantiate(&pageObject);
        if (!item) break;
        PlaceItem(*item, s);
        if (UIGunItem* view = item->Get<UIGunItem>()) {
            view->itemIndex = index;
            view->UpdateUI();
        }
        if (index == gameData->CurrentGun) currentPage = p;
    }
    // A page move still running would drag the strip away from the position set next. Paging is
    // switched back on below because that move had locked it.
    engine::Tweens::KillTarget(this);
    if (engine::UIRect* strip = pagesContainer->Get<engine::UIRect>())
        strip->anchoredPosition.x = -pageWidth * float(currentPage);
    page = currentPage;
    SetPagingInteractable(true);
    UpdateNavigation();
}

std::vector<UIGunItem*> UIGunsCollection::Items() const {
    std::vector<UIGunItem*> items;
    for (const auto& pageObject : pagesContainerList)
        if (pageObject) pageObject->GetAllInChildren<UIGunItem>(items, true);
    return items;
}

void UIGunsCollection::UpdateItems() {
    for (UIGunItem* item : Items()) item->UpdateUI();
    // The choice survives a restart; the item itself only sets the record.
    SaveManager::Instance()->Save();
}

// Zero-based: with 6 items a page, 6 guns give 0 and 7 give 1. An empty list gives -1 / 6, which
// truncates to 0.
int UIGunsCollection::LastPage() const {
    int count = int(gameData->UnlockedGunsIndexesOrderedList.size());
    return numOfItemsInAPage > 0 ? (count - 1) / numOfItemsInAPage : 0;
}

void UIGunsCollection::UpdateNavigation() {
    int last = LastPage();
    buttonNextPage->SetActive(false);
    buttonPrevButton->SetActive(false);
    for (size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        // With a single page the dots are made transparent, not deactivated.
        dots[i]->color = last > 0 ? engine::Color::White() : engine::Color::Clear();
        dots[i]->sprite = int(i) == page ? DotSpriteON : DotSpriteOFF;
    }
    if (page == 0) {
        if (last > 0) buttonNextPage->SetActive(true);
    } else {
        if (page < last) buttonNextPage->SetActive(true);
        buttonPrevButton->SetActive(true);
    }
}

void UIGunsCollection::NextPage() {
    // Only keeps page inside the container list; stopping at the last page that has guns is up to
    // UpdateNavigation, which hides the button there.
    if (size_t(page + 1) >= pagesContainerList.size()) return;
    ++page;
    Animate();
}

void UIGunsCollection::PrevPage() {
    if (page - 1 < 0) return;
    --page;
    Animate();
}

void UIGunsCollection::SetPagingInteractable(bool on) {
    if (engine::Button* next = ButtonOf(buttonNextPage)) next->interactable = on;
    if (engine::Button* prev = ButtonOf(buttonPrevButton)) prev->interactable = on;
}

void UIGunsCollection::Animate() {
    UpdateNavigation();
    engine::UIRect* strip = pagesContainer->Get<engine::UIRect>();
    if (!strip) return;
    // Taps are locked until the tween completes, so the page cannot change halfway. The lock comes
    // after the strip check, as without a strip nothing would release it.
    SetPagingInteractable(false);
    engine::Tweens::KillTarget(this);
    // For page 2 and a width of 1080 the strip ends at x = -2160.
    engine::Tweens::To([strip] { return strip->anchoredPosition.x; }, [strip](float x) { strip->anchoredPosition.x = x; },
                       -pageWidth * float(page), kPageMoveSeconds)
        .SetTarget(this)
        .OnComplete([this] { SetPagingInteractable(true); });
}

void UIGunsCollection::RegisterType() {
    using C = UIGunsCollection;
    engine::Reflect<C>("UIGunsCollection")
        .Field("pagesContainerList", &C::pagesContainerList)
        .Field("dots", &C::dots)
        .Field("pagesContainer", &C::pagesContainer)
        .Required()
        .Field("buttonNextPage", &C::buttonNextPage)
        .Required()
        .Field("buttonPrevButton", &C::buttonPrevButton)
        .Required()
        .Field("DotSpriteON", &C::DotSpriteON)
        .Field("DotSpriteOFF", &C::DotSpriteOFF)
        .Field("itemGunTemplate", &C::itemGunTemplate)
        .Field("gameData", &C::gameData)
        .Required()
        .Field("settings", &C::settings)
        .Field("pageWidth", &C::pageWidth)
        .Field("numOfItemsInAPage", &C::numOfItemsInAPage)
        .Field("columns", &C::columns)
        .Field("cellStep", &C::cellStep)
        .Field("container", &C::container)
        .Required()
        .Field("textBalance", &C::textBalance)
        .Method("Open", &C::Open)
        .Method("Close", &C::Close)
        .Method("SetUnlockedGuns", &C::SetUnlockedGuns)
        .Method("UpdateItems", &C::UpdateItems)
        .Method("NextPage", &C::NextPage)
        .Method("PrevPage", &C::PrevPage);
}
