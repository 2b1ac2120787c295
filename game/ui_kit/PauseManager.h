// The pause menu: a pause button in a screen corner that opens a small drawer holding the
// restart button, the vibration switch and, when the style asks for it, the sounds switch.
// The switches live in the preference store ("vibrationIsON", "KUIisSoundON"; absent = on);
// the sounds switch mutes the sound manager. Opening inhibits aiming through the slots the
// player controller follows; the game clock keeps running. Built by the Pause builder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "game/ui_kit/KUIPauseResources.h"
#include "game/ui_kit/Pause.h"

namespace engine {
class Animator;
class Button;
class Sprite;
}  // namespace engine

namespace KUI {

class PauseManager : public engine::Component {
public:
    static void RegisterType();

    enum class SPRITE : int32_t {
        PAUSE_UP = 0,
        PAUSE_DOWN = 1,
        VIBRATION_ON = 2,
        VIBRATION_OFF = 3,
        RELOAD_UP = 4,
        RELOAD_DOWN = 5,
        SOUNDS_ON = 6,
        SOUNDS_OFF = 7
    };

    static constexpr const char* kVibrationKey = "vibrationIsON";
    static constexpr const char* kSoundKey = "KUIisSoundON";
    static constexpr float kCloseSeconds = 0.1f;    // game time before a closing drawer counts as closed
    static constexpr float kRestartSeconds = 0.15f;  // game time between the restart press and the restart

    // Shared by every pause menu.
    static inline bool isVibrationOn = true;
    static inline bool isSoundOn = true;
    static inline bool opened = false;
    static inline engine::Slot<> OnRestarted;  // the restart button asks for the level again

    std::vector<KUIPauseResources*> resourcesList;  // one set per menu colour, at least 4
    int indexResourcesToUse = 3;
    std::vector<engine::Ref<engine::Button>> buttonPause;      // open or close the drawer
    std::vector<engine::Ref<engine::Button>> buttonResume;     // inside the drawer: close it
    std::vector<engine::Ref<engine::Button>> buttonVibration;  // switches
    std::vector<engine::Ref<engine::Button>> buttonRefresh;    // restart the level
    std::vector<engine::Ref<engine::Button>> buttonSounds;     // switches
    engine::Ref<engine::Animator> animator;  // the drawer's; its object is the visible menu
    bool soundsFeature = false;
    std::string triggerOpen = "open";
    std::string triggerClose = "close";

    // Called once by the builder right after the menu is made.
    void Initialize(Pause::MENU_COLOR color, bool soundsON);

    void ShowLobby();
    void HideLobby();
    void PauseOpen();
    void PauseClose();
    void HideOnShowLevelComplete(int stars);
    void ChangeVibrationStatus();
    void ChangeSoundStatus();
    void Restart();

    const engine::Sprite* GetSprite(SPRITE spriteToGet) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    // Esc on a desktop, the back key on a phone: what a press on the pause button would do,
    // while that button can be pressed.
    void OnUpdate() override;

private:
    void SetVibrationButtonImage();
    void SetSoundImage();
    void ApplySoundVolume() const;
    void SetPauseImages(SPRITE sprite);
    void SetClosed();
    void RestartLevel();
    void OnPausePressed();
    void OnResumePressed();
    void OnRestartPressed();
    void OnVibrationPressed();
    void OnSoundsPressed();
    engine::Routine CloseAfterDelay();
    engine::Routine RestartAfterDelay();

    engine::RoutineHandle closing_;
};

}  // namespace KUI
