// The level label overlay: "LEVEL 07" at the top of the play screen, faded in at each level
// start. It keeps its own level counter in the preference store, which the game advances
// after every won or skipped level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"
#include "game/ui_kit/KUILevel.h"

namespace engine {
class Text;
}
class SharedBool;

namespace KUI {

class KUILevelManager : public engine::Component {
public:
    static void RegisterType();
    static constexpr const char* kLevelKey = "KUILevel2";

    std::vector<engine::Color> colorsText;  // indexed by COLOR_LEVEL - 1
    engine::Ref<engine::Text> textLevel;
    int currentLevel = 1;
    float speedAnimation = 0.3f;  // seconds of a fade
    SharedBool* challengeMode = nullptr;  // optional; followed while enabled: no label in a challenge

    // Called once by the builder right after the screen is made; the label starts invisible.
    void SetSettings(KUILevel::COLOR_LEVEL colorLevel);
    void UpdateTextUI();
    void Show();
    void Hide();
    void UpdateLevel();
    void ForceLevel(int level);
    void Reset();
    void OnChallengeModeHandler(bool isChallenge);

    static std::string LabelFor(int level);

    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeTo(float alpha);

    engine::SlotToken challengeToken_ = 0;
};

}  // namespace KUI
