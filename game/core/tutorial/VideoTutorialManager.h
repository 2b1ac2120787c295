// The video tutorial: a panel that loops a short clip of the game, offers its skip button after
// a number of loops (and closes by itself after more, if the settings say so), and keeps the
// hint screens out of the way while it is up (from the first video on).
#pragma once

#include <cstdint>

#include "engine/core/Image.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Text;
class TextureImage;
class VideoPlayer;
}  // namespace engine
class SettingsVideoTutorial;

namespace Korvel::GameUI {
class UITutorialScreens;
}

namespace Korvel::VideoTutorial {

class VideoTutorialManager : public engine::Component {
public:
    static void RegisterType();
    static constexpr const char* kHideTrigger = "hide";

    static inline engine::Slot<int> OnShowVideo;  // request to show video n
    static inline engine::Slot<> OnHideVideo;
    static inline bool isActive = false;  // whether the panel is up, as of the last physics step

    engine::Ref<engine::SceneObject> container;  // the panel; has an animator
    SettingsVideoTutorial* settings = nullptr;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::TextureImage> videoImage;  // shows the player's frames
    engine::Ref<engine::Text> caption;             // optional: the video's caption from the settings
    engine::Ref<engine::Button> buttonSkip;        // has an animator
    engine::Ref<Korvel::GameUI::UITutorialScreens> tutorial;  // found on first use
    int32_t loopCount = 0;
    bool hideTutorial = false;

    void Show(int indexVideo);
    void Hide();
    void PlayVideo();
    void PauseVideo();
    void HideTutorial();
    void ShowTutorial();
    void ShowFromEditor(int video) { OnShowVideo.Raise(video); }
    void HideFromEditor() { OnHideVideo.Raise(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void LoopPointReached(engine::VideoPlayer& player);
    void SkipClicked() { OnHideVideo.Raise(); }
    Korvel::GameUI::UITutorialScreens* Tutorial();
    engine::Routine After(float seconds, void (VideoTutorialManager::*call)());

    engine::Image frame_;  // the player draws here, the panel's image shows it
};

}  // namespace Korvel::VideoTutorial
