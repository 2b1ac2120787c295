/*
 * Plays tutorial clips in a panel, driven by two static slots that any code can raise. Show
 * prepares the clip and the panel, then starts two delayed routines: one hides the hint screens,
 * the other starts playback. Each finished loop is counted to offer the skip button or to close
 * the panel. Hide only triggers the exit animations; after a delay ShowTutorial switches the panel
 * off and brings the hint screens back.
 */
#include "game/core/tutorial/VideoTutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/tutorial/SettingsVideoTutorial.h"
#include "game/core/tutorial/UITutorialScreens.h"

namespace Korvel::VideoTutorial {
namespace {

void SetHideTrigger(engine::SceneObject* object) {
    if (!object) return;
    if (auto* animator = object->Get<engine::Animator>()) animator->SetTrigger(VideoTutorialManager::kHideTrigger);
}

}  // namespace

void VideoTutorialManager::OnEnable() {
    if (videoPlayer) {
        videoPlayer->loopPointReached.Add(this, &VideoTutorialManager::LoopPointReached);
        // The player draws into frame_ and the panel's image reads the same object, so no frame is
        // copied between them here.
        videoPlayer->targetImage = &frame_;
    }
    if (videoImage) videoImage->texture = &frame_;
    OnShowVideo.Add(this, &VideoTutorialManager::Show);
    OnHideVideo.Add(this, &VideoTutorialManager::Hide);
}

// The slots are static and outlive this component, so each subscription made in OnEnable has to be
// taken back here.
void VideoTutorialManager::OnDisable() {
    if (videoPlayer) videoPlayer->loopPointReached.Remove(this, &VideoTutorialManager::LoopPointReached);
    OnShowVideo.Remove(this, &VideoTutorialManager::Show);
    OnHideVideo.Remove(this, &VideoTutorialManager::Hide);
    // The flag is static too, and would otherwise keep its last value once this component stops
    // updating it.
    isActive = false;
}

void VideoTutorialManager::OnStart() {
    if (buttonSkip) buttonSkip->clicked.Add(this, &VideoTutorialManager::SkipClicked);
}

void VideoTutorialManager::OnPhysicsStep() { isActive = container && container->activeInHierarchy(); }

void VideoTutorialManager::Show(int indexVideo) {
    // Checked before anything changes, so a bad request leaves the current state alone. With 3
    // videos, 0 to 2 pass.
    if (!settings || indexVideo < 0 || indexVideo >= int(settings->videos.size())) {
        engine::Log::Warning("VideoTutorialManager: no video " + std::to_string(indexVideo));
        return;
    }
    // Nothing here sets this back to false, so once video 0 has been requested the later videos
    // hide the hint screens as well.
    if (indexVideo == 0) hideTutorial = true;
    if (videoPlayer) {
        videoPlayer->SetClip(settings->videos[size_t(indexVideo)]);
        videoPlayer->SetTime(0);
    }
    // The caption list may be shorter than the video list; an empty text then replaces the
    // previous video's caption.
    if (caption)
        caption->text = size_t(indexVideo) < settings->captions.size() ? settings->captions[size_t(indexVideo)] : "";
    StartRoutine(After(settings->delayHideTutorial, &VideoTutorialManager::HideTutorial));
    // Loops of an earlier clip must not count towards this one's skip button.
    loopCount = 0;
    if (buttonSkip) buttonSkip->sceneObject()->SetActive(false);
    if (container) container->SetActive(true);
    StartRoutine(After(settings->delayToShow, &VideoTutorialManager::PlayVideo));
}

void VideoTutorialManager::PlayVideo() {
    if (!videoPlayer) return;
    videoPlayer->SetTime(0);
    videoPlayer->Play();
}

void VideoTutorialManager::PauseVideo() {
    if (videoPlayer) videoPlayer->Pause();
}

void VideoTutorialManager::LoopPointReached(engine::VideoPlayer&) {
    loopCount += 1;
    if (!settings) return;
    // Equality makes this happen once per showing: with a setting of 2, at the end of the second
    // loop.
    if (loopCount == settings->cyclesBeforeSkip && buttonSkip) buttonSkip->sceneObject()->SetActive(true);
    // Nobody took the skip: the clip has been seen enough, the level goes on.
    if (loopCount == settings->cyclesBeforeClose) OnHideVideo.Raise();
}

void VideoTutorialManager::Hide() {
    SetHideTrigger(container.Get());
    if (buttonSkip) SetHideTrigger(buttonSkip->sceneObject());
    // The delay leaves the panel active while its exit animation plays; deactivating it at once
    // would cut that off.
    StartRoutine(After(settings ? settings->delayShowTutorialBack : 0, &VideoTutorialManager::ShowTutorial));
}

void VideoTutorialManager::HideTutorial() {
    if (!hideTutorial) return;
    if (auto* screens = Tutorial()) screens->sceneObject()->SetActive(false);
}

void VideoTutorialManager::ShowTutorial() {
    if (container && container->activeSelf()) container->SetActive(false);
    if (buttonSkip && buttonSkip->sceneObject()->activeSelf()) buttonSkip->sceneObject()->SetActive(false);
    if (videoPlayer) videoPlayer->Pause();
    // Mirrors the test in HideTutorial, so screens that were not hidden for a video are not
    // switched on after it.
    if (!hideTutorial) return;
    if (auto* screens = Tutorial()) screens->sceneObject()->SetActive(true);
}

Korvel::GameUI::UITutorialScreens* VideoTutorialManager::Tutorial() {
    // HideTutorial deactivates this object, so the search has to cover inactive ones too.
    if (!tutorial) tutorial = engine::FindFirst<Korvel::GameUI::UITutorialScreens>(/*includeInactive=*/true);
    return tutorial.Get();
}

engine::Routine VideoTutorialManager::After(float seconds, void (VideoTutorialManager::*call)()) {
    co_await engine::WaitSeconds(seconds);
    (this->*call)();
}

void VideoTutorialManager::RegisterType() {
    using V = VideoTutorialManager;
    engine::Reflect<V>("VideoTutorialManager")
        .Field("container", &V::container)
        .Field("settings", &V::settings)
        .Field("videoPlayer", &V::videoPlayer)
        .Field("videoImage", &V::videoImage)
        .Field("caption", &V::caption)
        .Field("buttonSkip", &V::buttonSkip)
        .Method("ShowFromEditor", &V::ShowFromEditor)
        .Method("HideFromEditor", &V::HideFromEditor)
        .Method("PlayVideo", &V::PlayVideo)
        .Method("PauseVideo", &V::PauseVideo);
}

}  // namespace Korvel::VideoTutorial
