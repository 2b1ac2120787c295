// UITrial: the two trial gun panels. One offers to try the trial gun for a level (during
// play, which the game freezes behind it, or on the start screen), the other to keep it once
// the trial level is won. Each shows the gun's icon, name and bullets over a light effect.
// The signals that open and close them and the accept and refuse buttons are wired in the
// scene data; while a panel is up the finger plays nothing under it.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
class UIImage;
}  // namespace engine
class GunObject;

class UITrial : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::SceneObject> containerTry;   // the try panel; its animator needs "disable"
    engine::Ref<engine::SceneObject> containerKeep;  // the keep panel; its animator needs "disable"
    engine::Ref<engine::Animator> AC_light;          // the light behind the gun of the try panel
    engine::Ref<engine::Animator> AC_lightKeep;      // ... of the keep panel
    engine::Ref<engine::UIImage> gunIconTry;
    engine::Ref<engine::UIImage> gunIconKeep;
    engine::Ref<engine::Text> gunNameTry;
    engine::Ref<engine::Text> gunNameKeep;
    engine::Ref<engine::Text> bulletsTry;
    engine::Ref<engine::Text> bulletsKeep;

    void ShowTry();
    void ShowKeep();
    // Closes whichever panel is up (a trial video was rewarded).
    void Hide();
    // The refuse buttons: each dims its own panel and its own light.
    void NoThankTrY();
    void NOThanksKeepGUN();

    // Up and not closing.
    bool TryShown() const { return tryOpen_; }
    bool KeepShown() const { return keepOpen_; }

    // "LongRifle" -> "LONG RIFLE": the gun's template name as a title.
    static std::string DisplayName(const GunObject& gun);

    void OnCreate() override;
    void OnDisable() override;

private:
    void Open(engine::SceneObject* container, engine::UIImage* icon, engine::Text* name, engine::Text* bullets,
              bool& open);
    void Close(engine::SceneObject* container, engine::Animator* light, bool& open);
    void HoldInput();
    void ReleaseInput();

    bool tryOpen_ = false;
    bool keepOpen_ = false;
    bool inputHeld_ = false;
    bool inhibitedBefore_ = false;  // the input manager's switch when the first panel opened
};
