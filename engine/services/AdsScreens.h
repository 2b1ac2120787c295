// The ads agent's screens, built once under its canvas object with the engine UI:
// - "AdBreak", the full-screen ad break of interstitials and rewarded videos: the house ad
//   (a clickable panel; a playing clip for rewarded videos), a countdown, a progress bar, the
//   close button "AdButtonClose" (interactable once the ad may be closed) and, for rewarded
//   videos, "AdButtonForfeit", which closes early and forfeits the reward;
// - "AdBanner", the strip reserved at the bottom of the portrait screen.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class AdsSettings;
class Button;
class SceneObject;
class Text;
class TextureImage;
class UIImage;
class VideoPlayer;

class AdsScreens {
public:
    static constexpr const char* kCloseButton = "AdButtonClose";
    static constexpr const char* kForfeitButton = "AdButtonForfeit";
    static constexpr const char* kClickThroughButton = "AdButtonClickThrough";

    AdsScreens() = default;
    AdsScreens(const AdsScreens&) = delete;
    AdsScreens& operator=(const AdsScreens&) = delete;
    // An ad break that goes away with its screens gives the game its clock back.
    ~AdsScreens();

    void Build(SceneObject& canvas, const AdsSettings& settings);

    void ShowBreak(bool rewarded, bool personalised);
    void HideBreak();
    // The break holds the game clock while it is up (Time::HoldGameClock).
    // remaining: real seconds until the ad may be closed (rewarded: until it pays out).
    void ShowProgress(float remaining, float length, bool rewarded);
    void SetBannerShown(bool shown);
    bool IsBreakShown() const;
    bool IsBannerShown() const;

    Button* closeButton() const { return close_.Get(); }
    Button* forfeitButton() const { return forfeit_.Get(); }
    Button* clickThroughButton() const { return clickThrough_.Get(); }

private:
    void BuildBreak(SceneObject& canvas);
    void BuildPanel(SceneObject& breakRoot);
    void BuildBanner(SceneObject& canvas);

    const AdsSettings* settings_ = nullptr;
    Ref<SceneObject> break_;
    Ref<SceneObject> banner_;
    Ref<Text> adLabel_;
    Ref<Text> countdown_;
    Ref<Text> closeLabel_;
    Ref<UIImage> progress_;
    Ref<Button> close_;
    Ref<Button> forfeit_;
    Ref<Button> clickThrough_;
    Ref<TextureImage> video_;
    Ref<VideoPlayer> player_;
    bool holdingClock_ = false;
};

}  // namespace engine
