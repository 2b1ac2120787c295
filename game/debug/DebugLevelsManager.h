// The panel's level tools: skip, complete, replay, and a level field filled from its digit
// keys. GameManager answers the four events; each tool closes the panel.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "game/debug/DebugComponent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Korvel {

class DebugLevelsManager : public DebugComponent {
public:
    static constexpr size_t kMaxDigits = 5;

    engine::Slot<> SetSkipAction;
    engine::Slot<> SetCompletedAction;
    engine::Slot<int> SetLevelAction;  // a 0-based level number
    engine::Slot<> SetReplayAction;
    engine::Ref<engine::Button> SetLevelButton;
    engine::Ref<engine::Text> SetLevelText;

    void Init() override;
    void Skip();
    void Completed();
    void Replay();
    // Loads the typed level when the field holds a whole number; closes the panel either way.
    void SetLevel();
    void CloseDebug();
    // The digit keys of the level field.
    void TypeDigit(int digit);
    void EraseDigit();

    static void RegisterType();
};

}  // namespace Korvel
