// The numbered tutorial hint screens (0 shoot, 1 jump, 2 shoot in the air), shown and hidden
// on the class-wide requests the game flow raises. The requests stay heard while the screens'
// root is hidden by the video tutorial, so a hint asked for meanwhile is up when it returns.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Korvel::GameUI {

class UITutorialScreens : public engine::Component {
public:
    static void RegisterType();

    static inline engine::Slot<int> OnShow;
    static inline engine::Slot<int> OnHide;

    std::vector<engine::Ref<engine::SceneObject>> screens;  // by hint number

    void Show(int idx);
    void Hide(int idx);

    ~UITutorialScreens() override { Unsubscribe(); }
    void OnEnable() override;
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe();
    void SetShown(int idx, bool shown);

    bool subscribed_ = false;
};

}  // namespace Korvel::GameUI
