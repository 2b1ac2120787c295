// The testers' slide-in panel of a development build. In a release build its object is
// destroyed when first started, so nothing on it can be reached. F1 (Key::DebugToggle) or
// holding a finger still on the top-right corner of the screen for two seconds opens and
// closes it; the panel rises from below the screen while it fades in.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"

namespace engine {
class UIGroup;
class UIRect;
}  // namespace engine

namespace Korvel {

class DebugUIManager : public Singleton<DebugUIManager> {
public:
    static constexpr float kHiddenFraction = 0.93f;  // of the canvas height, below its place
    static constexpr float kSlideSeconds = 0.5f;
    // The touch gesture: a press held this long, in real time, inside the top-right square
    // whose side is this fraction of the screen width, without leaving it.
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kCornerFraction = 0.12f;

    engine::Ref<engine::UIRect> debugPanel;
    engine::Ref<engine::UIGroup> group;
    bool isVisible = false;
    float offset = 0;  // anchored y of the hidden panel

    void OnStart() override;
    void OnUpdate() override;

    void ToggleShow();
    void SetShow(bool visible);
    void Show();
    void Hide();

    static void RegisterType();

private:
    void Slide(float alpha, float y);
    bool CornerHoldCompleted();

    engine::Tween fade_, slide_;
    double holdStart_ = -1;  // real time the corner press began; -1 when none is held
    bool holdFired_ = false;
};

}  // namespace Korvel
