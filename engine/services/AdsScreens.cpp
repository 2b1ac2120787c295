/*
 * Builds the ad break and the banner as UI objects under a canvas, then only shows, hides and
 * refreshes them. Build has to come first; until then the show and hide calls do nothing.
 * ShowBreak takes the game clock and starts the clip, ShowProgress redraws the countdown, bar and
 * close button from the times its caller passes, and HideBreak stops the clip and returns the
 * clock. No time is counted and no click handled here: the buttons are handed out through the
 * getters.
 */
#include "engine/services/AdsScreens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdsSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// The look of the screens (reference units of the 1080x1920 canvas).
const Color kBackdrop{0.04f, 0.05f, 0.08f, 1};
const Color kPanel{0.98f, 0.74f, 0.18f, 1};
const Color kPanelText{0.10f, 0.07f, 0.02f, 1};
const Color kButton{0.20f, 0.72f, 0.38f, 1};
const Color kForfeit{0.25f, 0.27f, 0.33f, 1};
const Color kLabel{0.85f, 0.88f, 0.95f, 1};
const Color kBanner{0.09f, 0.13f, 0.24f, 1};
const Color kBannerText{1.0f, 0.86f, 0.35f, 1};
const Color kProgressBack{0.20f, 0.22f, 0.28f, 1};
const Color kProgress{0.98f, 0.74f, 0.18f, 1};
constexpr float kMargin = 40;
constexpr float kTopBarHeight = 140;
// The vertical layout has to fit together: on a 1920-high canvas the panel, centred 60 above the
// middle, spans 360 to 1680, between the close button (110 to 280) and the top bar (from 1780).
constexpr Vec2 kPanelSize{960, 1320};
constexpr float kPanelY = 60;
constexpr Vec2 kVideoSize{860, 860};
constexpr Vec2 kCloseSize{760, 170};
constexpr float kCloseY = 110;
constexpr Vec2 kForfeitSize{130, 130};
constexpr float kProgressHeight = 18;
constexpr float kLabelFont = 44;
constexpr float kCountdownFont = 56;
constexpr float kTitleFont = 96;
constexpr float kBodyFont = 48;
constexpr float kButtonFont = 56;
constexpr float kBannerFont = 46;
constexpr float kBannerTagWidth = 90;

// A child element anchored to one point of its parent (or stretched between two).
UIRect* Element(const char* name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    SceneObject* o = CreateObject(name, &parent);
    UIRect* r = o->AddComponent<UIRect>();
    r->SetAnchors(anchorMin, anchorMax);
    // With a centred pivot the position places the element's middle, hence the half sizes callers
    // pass: the 140-high top bar sits at -70 from the top edge.
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = position;
    // Added to the span between the anchors: the full size when they coincide, an inset when they
    // stretch. A width of -80 leaves 40 free on each side.
    r->sizeDelta = size;
    return r;
}

UIImage* Box(const char* name, SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    UIImage* image = Element(name, parent, anchor, anchor, position, size)->sceneObject()->AddComponent<UIImage>();
    image->color = color;
    return image;
}

// The text fills its whole parent, so callers that need a smaller area make a box element first
// and put the label in that.
Text* Label(const char* name, SceneObject& parent, const std::string& text, float fontSize, Color color,
            UIAlignment alignment = UIAlignment::MiddleCenter) {
    UIRect* r = Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text* t = r->sceneObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->bestFit = true;
    return t;
}

Button* ButtonWithLabel(const char* name, SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                        const std::string& text, Ref<Text>* label) {
    UIImage* image = Box(name, parent, anchor, position, size, color);
    Button* b = image->sceneObject()->AddComponent<Button>();
    Text* t = Label("Label", *image->sceneObject(), text, kButtonFont, Color::White());
    if (label) *label = t;
    return b;
}

// Rounds up, so 4.2 reads 5 and 0 appears only when the time is really over; negative times also
// read 0.
std::string WholeSeconds(float seconds) { return std::to_string(int(std::ceil(std::max(0.0f, seconds)))); }

}  // namespace

AdsScreens::~AdsScreens() {
    // HideBreak clears the flag, so a clock already given back isn't released a second time.
    if (holdingClock_) Time::HoldGameClock(false);
}

void AdsScreens::Build(SceneObject& canvas, const AdsSettings& settings) {
    // Set before the builders run, since they read the banner height, texts and clip from it.
    settings_ = &settings;
    BuildBanner(canvas);
    BuildBreak(canvas);
    // Both screens start hidden; no clock is held yet, so this call leaves the game clock alone.
    HideBreak();
    SetBannerShown(false);
}

void AdsScreens::BuildBreak(SceneObject& canvas) {
    UIRect* root = Element("AdBreak", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->sceneObject()->AddComponent<UIImage>()->color = kBackdrop;
    break_ = root->sceneObject();
    SceneObject& top = *Element("AdTopBar", *root->sceneObject(), {0, 1}, {1, 1}, {0, -kTopBarHeight / 2},
                                {-2 * kMargin, kTopBarHeight})
                            ->sceneObject();
    SceneObject& left = *Element("AdLabelBox", top, {0, 0}, {0.55f, 1}, {0, 0}, {0, 0})->sceneObject();
    adLabel_ = Label("AdLabel", left, "Advertisement", kLabelFont, kLabel, UIAlignment::MiddleLeft);
    // Moves only the right edge in: the centre shifts by -85 and the width shrinks by 170, leaving
    // the 130-wide forfeit button and a gap of 40. The room stays reserved when that button is
    // hidden.
    SceneObject& right = *Element("AdCountdownBox", top, {0.55f, 0}, {1, 1}, {-kForfeitSize.x / 2 - kMargin / 2, 0},
                                  {-kForfeitSize.x - kMargin, 0})
                              ->sceneObject();
    countdown_ = Label("AdCountdown", right, "", kCountdownFont, kLabel, UIAlignment::MiddleRight);
    forfeit_ = ButtonWithLabel(kForfeitButton, top, {1, 0.5f}, {-kForfeitSize.x / 2, 0}, kForfeitSize, kForfeit,
                               "\u2715", nullptr);
    BuildPanel(*root->sceneObject());
    close_ = ButtonWithLabel(kCloseButton, *root->sceneObject(), {0.5f, 0}, {0, kCloseY + kCloseSize.y / 2}, kCloseSize,
                             kButton, "Close", &closeLabel_);
}

void AdsScreens::BuildPanel(SceneObject& breakRoot) {
    // The panel itself is the click-through button, with the video, words and progress bar as its
    // children.
    UIImage* panel = Box(kClickThroughButton, breakRoot, {0.5f, 0.5f}, {0, kPanelY}, kPanelSize, kPanel);
    clickThrough_ = panel->sceneObject()->AddComponent<Button>();
    SceneObject& p = *panel->sceneObject();
    UIImage* track = Box("AdProgressTrack", p, {0.5f, 0}, {0, kProgressHeight},
                         {kPanelSize.x - 2 * kMargin, kProgressHeight}, kProgressBack);
    // Same size as its track; progress shows through fillAmount, not by resizing.
    progress_ = Box("AdProgress", *track->sceneObject(), {0.5f, 0.5f}, {0, 0}, track->rect()->sizeDelta, kProgress);
    progress_->type = UIImage::Type::Filled;
    progress_->fillMethod = FillMethod::Horizontal;
    UIRect* videoRect = Element("AdVideo", p, {0.5f, 1}, {0.5f, 1}, {0, -kMargin - kVideoSize.y / 2}, kVideoSize);
    video_ = videoRect->sceneObject()->AddComponent<TextureImage>();
    video_->preserveAspect = true;
    // Keeps the video from taking touches meant for the panel's button.
    video_->touchable = false;
    player_ = videoRect->sceneObject()->AddComponent<VideoPlayer>();
    // The break holds the game clock, so a clip running on game time would stand still.
    player_->timeSource = VideoPlayer::TimeSource::Real;
    // The ad's length comes from the caller and may exceed the clip's.
    player_->isLooping = true;
    if (!settings_->rewardedClip.empty()) player_->SetClip(VideoClip::Load(settings_->rewardedClip));
    // Spans 50 to 410 above the panel's bottom edge, between the progress track (up to 27) and the
    // video (from 420).
    UIRect* words = Element("AdWords", p, {0, 0}, {1, 0}, {0, 230}, {-2 * kMargin, 360});
    SceneObject& w = *words->sceneObject();
    UIRect* titleRect = Element("AdTitleBox", w, {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    Label("AdTitle", *titleRect->sceneObject(), settings_->houseAdTitle, kTitleFont, kPanelText);
    UIRect* bodyRect = Element("AdTextBox", w, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    Label("AdText", *bodyRect->sceneObject(), settings_->houseAdText, kBodyFont, kPanelText);
}

void AdsScreens::BuildBanner(SceneObject& canvas) {
    float h = settings_->bannerHeight;
    UIRect* strip = Element("AdBanner", canvas, {0, 0}, {1, 0}, {0, h / 2}, {0, h});
    strip->sceneObject()->AddComponent<UIImage>()->color = kBanner;
    banner_ = strip->sceneObject();
    // The tag covers 20 to 110 from the left; the text box below starts at 130 and ends 40 short
    // of the right edge, so changing the tag width moves both.
    UIImage* tag = Box("AdBannerTag", *strip->sceneObject(), {0, 0.5f}, {kBannerTagWidth / 2 + kMargin / 2, 0},
                       {kBannerTagWidth, h / 2}, kBannerText);
    Label("Label", *tag->sceneObject(), "Ad", kLabelFont, kBanner);
    UIRect* textBox = Element("AdBannerTextBox", *strip->sceneObject(), {0, 0}, {1, 1}, {kBannerTagWidth / 2, 0},
                              {-kBannerTagWidth - 2 * kMargin, 0});
    Label("AdBannerText", *textBox->sceneObject(), settings_->bannerText, kBannerFont, kBannerText);
}

void AdsScreens::ShowBreak(bool rewarded, bool personalised) {
    if (!break_) return;
    break_->SetActive(true);
    Time::HoldGameClock(true);
    // Set together with the hold, so HideBreak and the destructor know there is one to release.
    holdingClock_ = true;
    adLabel_->text = personalised ? "Advertisement" : "Advertisement \u00b7 non-personalised";
    forfeit_->sceneObject()->SetActive(rewarded);
    // Without a clip the break still works; what follows concerns only the video.
    if (!player_->clip()) return;
    // The same player serves each break, so it is rewound first.
    player_->SetTime(0);
    player_->Play();
    video_->texture = &player_->output();
}

void AdsScreens::HideBreak() {
    if (!break_) return;
    if (player_) player_->Stop();
    break_->SetActive(false);
    if (holdingClock_) Time::HoldGameClock(false);
    holdingClock_ = false;
}

void AdsScreens::ShowProgress(float remaining, float length, bool rewarded) {
    if (!break_) return;
    bool done = remaining <= 0;
    close_->interactable = done;
    // With 2.5 of 10 seconds left the bar is at 0.75; a zero length counts as full instead of
    // dividing by zero.
    progress_->fillAmount = length > 0 ? std::clamp(1 - remaining / length, 0.0f, 1.0f) : 1;
    if (rewarded) {
        countdown_->text = done ? "Reward earned" : "Reward in " + WholeSeconds(remaining) + " s";
        closeLabel_->text = done ? "Close and collect" : "Watch to the end";
    } else {
        countdown_->text = done ? "" : WholeSeconds(remaining);
        closeLabel_->text = done ? "Close" : "Close in " + WholeSeconds(remaining);
    }
}

void AdsScreens::SetBannerShown(bool shown) {
    if (banner_) banner_->SetActive(shown);
}

// Looks at the object's own active flag, so an inactive canvas above it doesn't change the answer.
bool AdsScreens::IsBreakShown() const { return break_ && break_->activeSelf(); }
bool AdsScreens::IsBannerShown() const { return banner_ && banner_->activeSelf(); }

}  // namespace engine
