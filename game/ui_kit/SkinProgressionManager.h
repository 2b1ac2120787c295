// The skin progression screen: after a won level a bar fills from the old progress towards
// the next skin to the new one while a percentage counts up; a completed bar reveals the new
// skin with a button to get it by a rewarded video and one to pass it over, otherwise a
// continue button fades in. It only presents: the game decides what to show (through the
// hub) and handles the get and lose buttons. It lives and leaves with the level complete
// popup, whose continue button leads on while it is up; its own continue leads on the same
// way when it is shown alone.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Sprite;
class Text;
class UIGroup;
class UIImage;
class UIRect;
}  // namespace engine

class SkinProgressionManager : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kPulseScale = 1.25f;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr const char* kLosePlayTrigger = "play";

    engine::Ref<engine::SceneObject> emoticonsContainer;  // decoration shown with the bar
    engine::Ref<engine::UIImage> fillable;                // the bar; its parent's group is `background`
    engine::Ref<engine::UIRect> skinContainer;            // frame of the revealed skin
    engine::Ref<engine::UIImage> skinPreview;
    engine::Ref<engine::Button> buttonContinue;  // with a UIGroup
    engine::Ref<engine::Button> buttonGet;       // with a UIGroup
    engine::Ref<engine::Button> buttonLoseSkin;  // with an Animator that has a "play" trigger
    engine::Ref<engine::Text> Precentage;
    float delay = 0.5f;     // seconds
    float duration = 0.5f;  // seconds of each fade and of the pulse
    // Found at creation.
    engine::UIGroup* group = nullptr;
    engine::UIGroup* background = nullptr;
    engine::UIGroup* continueGroup = nullptr;
    engine::UIGroup* getGroup = nullptr;

    void ShowProgression(float from, float to, const engine::Sprite* skin);
    void HideProgression();
    // Gone at once (a new level is up).
    void Clear();
    void HideSkinProcedure();
    void ContinueState(bool on);
    void GetState(bool on);
    void TestShowProgression();
    void TestHideProgression();
    bool IsShown() const { return shown_; }
    // The percentage as the counter writes it: value x 100 to the nearest integer (halves to
    // the even one) and "%".
    static std::string PercentText(float value);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowSkin(const engine::Sprite* skin);
    void HideBackground();
    void Fill(float to, const engine::Sprite* skin);
    void OnGet();
    void OnLose();
    void OnContinue();
    void OnPopupShown(int stars);
    void OnPopupHidden();
    void UpdateContinueVisibility();

    bool shown_ = false;
    bool popupUp_ = false;  // the level complete popup is up: its continue leads on
    engine::RoutineHandle reveal_;
};
