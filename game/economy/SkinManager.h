// The skins' manager: the skin set, the progress towards the next reveal, the saved state of
// each revealed skin, and dressing a character in a skin.
#pragma once

#include "game/core/Singleton.h"
#include "game/economy/SkinSet.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine
class SharedBool;

class SkinManager : public Singleton<SkinManager> {
public:
    static void RegisterType();
    void OnCreate() override;

    SharedBool* isWoman = nullptr;  // set on every dressing; the player's death reads it
    SkinSet* skinSet = nullptr;
    bool justRevealed = false;  // a skin was revealed by the last progress step and not yet announced

    void OnEnable() override;

    // GameData.CurrentSkin: the worn skin, -1 for the character's own look.
    int CurrentSkin() const;
    void SetCurrentSkin(int index);
    // GameData.LastRevealedSkinIndex.
    int LastRevealedIndex() const;
    int SkinsInSet() const { return skinSet ? int(skinSet->set.size()) : 0; }

    // Dresses the player character's body.
    void DressSkin(int index);
    // Dresses the character below target in skin index (wrapping past the end of the set).
    void DressSkinOnTransform(int index, engine::SceneObject& target);
    void DressSkinDebug(int index);

    // Reveals the next skin once the progress reaches 1 (the excess is dropped); saves only then.
    void AddUnlockPercentage(float amount);
    void ResetUnlockPercentage();
    void RevealSkin(int index);
    void UnlockSkin(int index);
    const engine::Sprite* GetSkinPreview(int index) const;
};
