// One-line notices over the game: no rewarded video to watch, or not enough coins. A notice
// stays up for showSeconds of real time; a second request while one is up is ignored.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Text;
}

class UIMessagesSettings;

class UIMessages : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::SceneObject> container;
    UIMessagesSettings* settings = nullptr;
    engine::Ref<engine::Text> text;
    float showSeconds = 2;

    void ShowVideoNotAvailable();
    void ShowNotEnoughCoins();

private:
    void ShowMessage(const std::string& message);
    engine::Routine HideLater();
};
