/*
 * Turns the panel's level buttons into events and edits the level field. Skip, Completed, Replay
 * and SetLevel raise their event first and then go through CloseDebug, which empties the field and
 * hides the panel.
 */
#include "game/debug/DebugLevelsManager.h"

#include <charconv>

#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugUIManager.h"

namespace Korvel {
namespace {
bool ParseWholeNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be used up: "12a" stops at the "a" and fails, as do an empty text and
    // a number too large for int.
    return !text.empty() && ec == std::errc() && ptr == end;
}
}  // namespace

void DebugLevelsManager::RegisterType() {
    using D = DebugLevelsManager;
    engine::Reflect<D>("DebugLevelsManager")
        .Base<DebugComponent>()
        .Field("SetLevelButton", &D::SetLevelButton)
        .Field("SetLevelText", &D::SetLevelText)
        .Method("Skip", &D::Skip)
        .Method("Completed", &D::Completed)
        .Method("Replay", &D::Replay)
        .Method("SetLevel", &D::SetLevel)
        .Method("TypeDigit", &D::TypeDigit)
        .Method("EraseDigit", &D::EraseDigit);
}

void DebugLevelsManager::Init() {
    if (SetLevelButton) SetLevelButton->clicked.Add(this, &DebugLevelsManager::SetLevel);
}

void DebugLevelsManager::Skip() {
    SetSkipAction.Raise();
    CloseDebug();
}

void DebugLevelsManager::Completed() {
    SetCompletedAction.Raise();
    CloseDebug();
}

void DebugLevelsManager::Replay() {
    SetReplayAction.Raise();
    CloseDebug();
}

void DebugLevelsManager::SetLevel() {
    int level = 0;
    // The text has to be read before CloseDebug clears it.
    if (SetLevelText && ParseWholeNumber(SetLevelText->text, level)) SetLevelAction.Raise(level);
    CloseDebug();
}

void DebugLevelsManager::CloseDebug() {
    if (SetLevelText) SetLevelText->text.clear();
    // ToggleShow flips the state, so calling it on a hidden panel would open it.
    if (manager && manager->isVisible) manager->ToggleShow();
}

void DebugLevelsManager::TypeDigit(int digit) {
    // A sixth digit is ignored, which keeps typed levels at 99999 or below.
    if (!SetLevelText || digit < 0 || digit > 9 || SetLevelText->text.size() >= kMaxDigits) return;
    SetLevelText->text += char('0' + digit);
}

void DebugLevelsManager::EraseDigit() {
    if (SetLevelText && !SetLevelText->text.empty()) SetLevelText->text.pop_back();
}

}  // namespace Korvel
