/*
 * Runs the pause drawer and its switches. A button press only raises a KUIActions signal and plays
 * a sound; the state changes in the methods subscribed to that signal, so code that raises the
 * same signal gets the same result. Initialize has to come first, because it picks the sprite set
 * and triggers and loads the stored switches. The opened flag is shared by all pause menus and
 * decides whether the pause button opens or closes. Closing and restarting finish in short
 * routines, so their last step comes after the signal has returned.
 */
#include "game/ui_kit/PauseManager.h"

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/services/SoundManager.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

namespace {

constexpr int kSwitchOn = 1;
constexpr int kSwitchOff = 0;
constexpr int kGreySet = 3;  // also the set of NULL and of unknown colours
constexpr const char* kButtonSound = "BT_small";
constexpr int kNoVariants = -1;

// The set order differs from the enum order, so the enum value can't serve as the index: PINK is 4
// in the enum but uses set 2, and BLUE is 1 but uses set 0.
int SetIndexFor(Pause::MENU_COLOR color) {
    switch (color) {
        case Pause::MENU_COLOR::BLUE:
            return 0;
        case Pause::MENU_COLOR::GREEN:
            return 1;
        case Pause::MENU_COLOR::PINK:
            return 2;
        case Pause::MENU_COLOR::GREY:
        case Pause::MENU_COLOR::NULL_:
            break;
    }
    return kGreySet;
}

// Empty references and buttons without an image are skipped. A null sprite is still assigned,
// which happens when GetSprite finds no set.
void SetImages(const std::vector<engine::Ref<engine::Button>>& buttons, const engine::Sprite* sprite) {
    for (const auto& button : buttons)
        if (button)
            if (auto* image = button->Get<engine::UIImage>()) image->sprite = sprite;
}

void PlayButtonSound() { Korvel::Audio::SoundManager::Instance()->PlaySound(kButtonSound, kNoVariants); }

// Takes a whole list because a menu may have several buttons of one kind, all leading to the same
// handler.
template <class Handler>
void Listen(PauseManager* menu, const std::vector<engine::Ref<engine::Button>>& buttons, Handler handler) {
    for (const auto& button : buttons)
        if (button) button->clicked.Add(menu, handler);
}

}  // namespace

void PauseManager::OnEnable() {
    KUIActions::ShowPauseAction.Add(this, &PauseManager::ShowLobby);
    KUIActions::HidePauseAction.Add(this, &PauseManager::HideLobby);
    KUIActions::PauseOpenAction.Add(this, &PauseManager::PauseOpen);
    KUIActions::PauseCloseAction.Add(this, &PauseManager::PauseClose);
    KUIActions::ClickVibrationAction.Add(this, &PauseManager::ChangeVibrationStatus);
    KUIActions::ClickSoundsAction.Add(this, &PauseManager::ChangeSoundStatus);
    KUIActions::ClickRestartAction.Add(this, &PauseManager::Restart);
    KUIActions::ShowLevelCompleteAction.Add(this, &PauseManager::HideOnShowLevelComplete);
    // A lost level closes the drawer the ordinary way, with the delay; a completed one uses
    // HideOnShowLevelComplete, which has no delay. Each Add here needs its matching Remove in
    // OnDisable.
    KUIActions::ShowLevelLostAction.Add(this, &PauseManager::PauseClose);
}

void PauseManager::OnDisable() {
    KUIActions::ShowPauseAction.Remove(this, &PauseManager::ShowLobby);
    KUIActions::HidePauseAction.Remove(this, &PauseManager::HideLobby);
    KUIActions::PauseOpenAction.Remove(this, &PauseManager::PauseOpen);
    KUIActions::PauseCloseAction.Remove(this, &PauseManager::PauseClose);
    KUIActions::ClickVibrationAction.Remove(this, &PauseManager::ChangeVibrationStatus);
    KUIActions::ClickSoundsAction.Remove(this, &PauseManager::ChangeSoundStatus);
    KUIActions::ClickRestartAction.Remove(this, &PauseManager::Restart);
    KUIActions::ShowLevelCompleteAction.Remove(this, &PauseManager::HideOnShowLevelComplete);
    KUIActions::ShowLevelLostAction.Remove(this, &PauseManager::PauseClose);
}

void PauseManager::Initialize(Pause::MENU_COLOR color, bool soundsON) {
    opened = false;  // shared, so a menu built for a new game starts closed
    soundsFeature = soundsON;
    // Must be set before the first image call below, since GetSprite reads it.
    indexResourcesToUse = SetIndexFor(color);
    if (soundsON) {
        // The menu with a sounds switch uses its own pair of animator triggers, replacing the
        // values loaded from data.
        triggerOpen = "open1";
        triggerClose = "close1";
    }
    SetPauseImages(SPRITE::PAUSE_UP);
    SetImages(buttonRefresh, GetSprite(SPRITE::RELOAD_UP));
    // A missing key counts as on; a stored value other than 1 counts as off.
    isVibrationOn = engine::Prefs::GetInt(kVibrationKey, kSwitchOn) == kSwitchOn;
    SetVibrationButtonImage();
    if (soundsFeature) {
        isSoundOn = engine::Prefs::GetInt(kSoundKey, kSwitchOn) == kSwitchOn;
        SetSoundImage();
    } else {
        // Without the sounds switch the sound manager is muted, and the stored sound preference is
        // neither read nor changed.
        isSoundOn = false;
        ApplySoundVolume();
    }
}

void PauseManager::OnStart() {
    Listen(this, buttonPause, &PauseManager::OnPausePressed);
    Listen(this, buttonResume, &PauseManager::OnResumePressed);
    Listen(this, buttonRefresh, &PauseManager::OnRestartPressed);
    Listen(this, buttonVibration, &PauseManager::OnVibrationPressed);
    Listen(this, buttonSounds, &PauseManager::OnSoundsPressed);
}

const engine::Sprite* PauseManager::GetSprite(SPRITE spriteToGet) const {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // Callers get null for a bad index or an empty set.
    if (indexResourcesToUse < 0 || size_t(indexResourcesToUse) >= resourcesList.size()) return nullptr;
    const KUIPauseResources* set = resourcesList[size_t(indexResourcesToUse)];
    if (!set) return nullptr;
    switch (spriteToGet) {
        case SPRITE::PAUSE_UP:
            return set->pauseUP;
        case SPRITE::PAUSE_DOWN:
            return set->pauseDOWN;
        case SPRITE::VIBRATION_ON:
            return set->vibrationON;
        case SPRITE::VIBRATION_OFF:
            return set->vibrationOFF;
        case SPRITE::RELOAD_UP:
            return set->reloadUP;
        case SPRITE::RELOAD_DOWN:
            return set->reloadDOWN;
        case SPRITE::SOUNDS_ON:
            return set->soundsON;
        case SPRITE::SOUNDS_OFF:
            return set->soundsOFF;
    }
    return nullptr;
}

void PauseManager::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
    // Stops at the first pause button that can be pressed, so one key press toggles the drawer
    // once however many buttons there are.
    for (const auto& button : buttonPause)
        if (button && button->IsInteractable()) {
            OnPausePressed();
            return;
        }
}

void PauseManager::OnPausePressed() {
    if (opened)
        KUIActions::PauseCloseAction.Raise();
    else
        KUIActions::PauseOpenAction.Raise();
    PlayButtonSound();
}

// Only ever closes, unlike the pause button, which toggles. The click sound plays either way.
void PauseManager::OnResumePressed() {
    if (opened) KUIActions::PauseCloseAction.Raise();
    PlayButtonSound();
}

void PauseManager::OnRestartPressed() {
    KUIActions::ClickRestartAction.Raise();
    PlayButtonSound();
}

void PauseManager::OnVibrationPressed() {
    KUIActions::ClickVibrationAction.Raise();
    PlayButtonSound();
}

void PauseManager::OnSoundsPressed() {
    KUIActions::ClickSoundsAction.Raise();
    PlayButtonSound();
}

void PauseManager::ShowLobby() {
    opened = false;
    animator->sceneObject()->SetActive(true);
}

void PauseManager::HideLobby() {
    opened = false;
    animator->sceneObject()->SetActive(false);
}

// A pending CloseAfterDelay must be stopped here, or it would clear opened up to 0.1 seconds later
// while the drawer is open.
void PauseManager::PauseOpen() {
    // A drawer reopened while it was still closing stays open.
    StopRoutine(closing_);
    opened = true;
    SetPauseImages(SPRITE::PAUSE_DOWN);
    animator->SetTrigger(triggerOpen);
}

// Does nothing on a closed drawer, so a lost level or a restart leaves no stray close trigger in
// the animator. The button image and animation change at once; only opened waits for
// kCloseSeconds, and a repeated close within that time starts the wait again.
void PauseManager::PauseClose() {
    if (!opened) return;
    StopRoutine(closing_);
    closing_ = StartRoutine(CloseAfterDelay());
    SetPauseImages(SPRITE::PAUSE_UP);
    animator->SetTrigger(triggerClose);
}

engine::Routine PauseManager::CloseAfterDelay() {
    co_await engine::WaitSeconds(kCloseSeconds);
    SetClosed();
}

void PauseManager::SetClosed() { opened = false; }

// Closes like PauseClose but clears opened immediately. The star count is ignored; the parameter
// is there to match the signal.
void PauseManager::HideOnShowLevelComplete(int) {
    if (!opened) return;
    // Keeps an earlier delayed close from clearing opened after the drawer has been opened again.
    StopRoutine(closing_);
    opened = false;
    SetPauseImages(SPRITE::PAUSE_UP);
    animator->SetTrigger(triggerClose);
}

void PauseManager::ChangeVibrationStatus() {
    isVibrationOn = !isVibrationOn;
    engine::Prefs::SetInt(kVibrationKey, isVibrationOn ? kSwitchOn : kSwitchOff);
    SetVibrationButtonImage();
}

// The new value is stored before the image is updated; SetSoundImage then also mutes or unmutes.
void PauseManager::ChangeSoundStatus() {
    isSoundOn = !isSoundOn;
    engine::Prefs::SetInt(kSoundKey, isSoundOn ? kSwitchOn : kSwitchOff);
    SetSoundImage();
}

void PauseManager::SetVibrationButtonImage() {
    SetImages(buttonVibration, GetSprite(isVibrationOn ? SPRITE::VIBRATION_ON : SPRITE::VIBRATION_OFF));
}

// Does more than change the image: it also applies isSoundOn to the sound manager, and both
// Initialize and ChangeSoundStatus rely on that.
void PauseManager::SetSoundImage() {
    SetImages(buttonSounds, GetSprite(isSoundOn ? SPRITE::SOUNDS_ON : SPRITE::SOUNDS_OFF));
    ApplySoundVolume();
}

// Never creates a blank sound manager: a kit built without one has nothing to mute.
void PauseManager::ApplySoundVolume() const {
    Korvel::Audio::SoundManager* sound = Korvel::Audio::SoundManager::InstanceOrNull();
    if (!sound) return;
    if (isSoundOn)
        sound->Unmute();
    else
        sound->Mute();
}

void PauseManager::SetPauseImages(SPRITE sprite) { SetImages(buttonPause, GetSprite(sprite)); }

void PauseManager::Restart() {
    KUIActions::PauseCloseAction.Raise();
    StartRoutine(RestartAfterDelay());
}

engine::Routine PauseManager::RestartAfterDelay() {
    co_await engine::WaitSeconds(kRestartSeconds);
    RestartLevel();
}

// Listeners hear of the restart before the screen fade is raised.
void PauseManager::RestartLevel() {
    OnRestarted.Raise();
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
}

void PauseManager::RegisterType() {
    using C = PauseManager;
    // Only the animator is required, as it is used unchecked; the button lists may be empty or
    // hold empty entries. indexResourcesToUse is not listed because Initialize works it out from
    // the colour.
    engine::Reflect<C>("PauseManager")
        .Field("resourcesList", &C::resourcesList)
        .Field("buttonPause", &C::buttonPause)
        .Field("buttonResume", &C::buttonResume)
        .Field("buttonVibration", &C::buttonVibration)
        .Field("buttonRefresh", &C::buttonRefresh)
        .Field("buttonSounds", &C::buttonSounds)
        .Field("animator", &C::animator)
        .Required()
        .Field("triggerOpen", &C::triggerOpen)
        .Field("triggerClose", &C::triggerClose);
}

}  // namespace KUI
