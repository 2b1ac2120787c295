/*
 * Dresses characters in skins and keeps the reveal progress in the save record. Dressing removes
 * the old props, attaches the new ones to named joints, then sets the material and the head shape.
 * Progress adds up until it reaches 1, which reveals the next skin and saves. Skin state is read
 * from and written to the record directly, so SaveManager must exist before these methods are
 * used.
 */
#include "game/economy/SkinManager.h"

#include <string_view>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/render/CharacterMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/economy/Skin.h"
#include "game/player/PlayerController.h"
#include "game/player/SceneExtensions.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "game/player/character/RigSyncBehaviour.h"

namespace {

constexpr std::string_view kSkinPropTag = "skin_prop";

GameData& Record() { return *SaveManager::Instance()->gameData; }

// The saved entry of a revealed skin; the list grows (with locked, undiscovered entries) to
// reach index, since entry i is skin i.
SkinData& Entry(int index) {
    // With 2 entries and index 4 the list grows to 5. Callers reject negative indices first, as
    // the cast would turn them into huge sizes. A later call may grow the list and invalidate the
    // returned reference.
    std::vector<SkinData>& list = Record().SkinDataList;
    if (list.size() <= size_t(index)) list.resize(size_t(index) + 1);
    return list[size_t(index)];
}

void WearProp(const Prop& prop, engine::SceneObject& target) {
    engine::Transform* joint = TransformDeepChildExtension::FindDeepChild(target.transform(), prop.parentName);
    // A prop whose joint is not found is skipped with a warning, and the rest of the skin is still
    // applied.
    if (!joint) {
        engine::Log::Warning("SkinManager: no \"" + prop.parentName + "\" below " + target.name() +
                             " to attach a prop to");
        return;
    }
    engine::SceneObject* copy = prop.propTemplate.Instantiate(joint->sceneObject());
    if (!copy) return;
    // Clears whatever placement the template carried, so the prop sits exactly on its joint.
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalRotation(engine::Quat::Identity());
    copy->transform().SetLocalScale({1, 1, 1});
    if (RigSyncBehaviour* rig = copy->Get<RigSyncBehaviour>()) {
        // The character must be set before Intialize runs, so that the rig has its target by then.
        rig->Character = &target;
        rig->Intialize();
    }
    // This tag is how the next dressing finds the prop to remove it.
    copy->SetTag(std::string(kSkinPropTag));
    copy->SetActive(true);
}

// The head shape of each model type: {RoundHead weight, Female weight}.
void ShapeHead(engine::SkinnedMeshRenderer& head, Skin::ModelType type) {
    // Ears has no blend shape of its own: it is the mesh with both weights at 0. Both weights are
    // written each time, so the previous skin's shape does not linger.
    float round = type == Skin::ModelType::RoundHead ? engine::SkinnedMeshRenderer::kMaxWeight : 0.0f;
    float female = type == Skin::ModelType::Female ? engine::SkinnedMeshRenderer::kMaxWeight : 0.0f;
    head.SetBlendShapeWeight(engine::kBlendShapeRoundHead, round);
    head.SetBlendShapeWeight(engine::kBlendShapeFemale, female);
}

}  // namespace

void SkinManager::RegisterType() {
    engine::Reflect<SkinManager>("SkinManager")
        .Field("isWoman", &SkinManager::isWoman)
        .Field("skinSet", &SkinManager::skinSet)
        .Method("DressSkinDebug", &SkinManager::DressSkinDebug);
}

// Drops a reveal still waiting to be announced whenever the component is enabled.
void SkinManager::OnEnable() { justRevealed = false; }

int SkinManager::CurrentSkin() const { return Record().CurrentSkin; }
void SkinManager::SetCurrentSkin(int index) { Record().CurrentSkin = index; }
void SkinManager::OnCreate() {
    if (skinSet) SaveManager::Instance()->MendSkinIndices(SkinsInSet());
}

int SkinManager::LastRevealedIndex() const { return Record().LastRevealedSkinIndex; }

void SkinManager::DressSkin(int index) {
    PlayerController* player = PlayerController::Instance.Get();
    if (player && player->Body) DressSkinOnTransform(index, *player->Body);
}

void SkinManager::DressSkinDebug(int index) { DressSkin(index); }

void SkinManager::DressSkinOnTransform(int index, engine::SceneObject& target) {
    int count = SkinsInSet();
    // Stops before the modulo below can divide by zero. An index of -1, the character's own look,
    // also ends here and leaves the target as it is.
    if (count == 0 || index < 0) return;
    // Wraps past the end: with 5 skins, index 7 wears skin 2.
    const Skin* skin = skinSet->set[size_t(index % count)];
    if (!skin) return;
    if (isWoman) isWoman->SetValue(skin->isWoman);

    // Must run before the new props are attached, as they carry the same tag. The search is not
    // limited to target, so props on another character are removed too.
    for (engine::SceneObject* old : engine::FindAllWithTag(kSkinPropTag)) engine::Destroy(old);

    CharacterMateriaBehaviour* dresser = target.GetInChildren<CharacterMateriaBehaviour>(true);
    if (dresser) dresser->HideDefaultGlasses();
    for (const Prop& prop : skin->props) WearProp(prop, target);

    engine::SkinnedMeshRenderer* head = target.GetInChildren<engine::SkinnedMeshRenderer>(true);
    if (skin->characterMaterial) {
        // A body built of pieces wears the material on the pieces its dresser names; a body of
        // one mesh wears it on that mesh.
        if (dresser && dresser->CharacterRenderer) {
            dresser->CharacterRenderer->SetSharedMaterial(skin->characterMaterial);
            for (const auto& part : dresser->BodyParts)
                if (part) part->SetSharedMaterial(skin->characterMaterial);
        } else if (head) {
            head->SetSharedMaterial(skin->characterMaterial);
        }
    }
    if (head) ShapeHead(*head, skin->Type);
}

void SkinManager::AddUnlockPercentage(float amount) {
    GameData& record = Record();
    record.CurrentSkinUnlockPercentage += amount;
    // Below 1 the new progress stays in the record without a save. At 0.8 plus 0.5 the skin is
    // revealed and the count restarts from 0, not 0.3.
    if (record.CurrentSkinUnlockPercentage < 1.0f) return;
    justRevealed = true;
    // The index and the reset progress are written first, so the save made by RevealSkin includes
    // them.
    record.LastRevealedSkinIndex += 1;
    record.CurrentSkinUnlockPercentage = 0;
    // Revealing appends the new entry; a longer list (an odd save) keeps what it holds.
    RevealSkin(record.LastRevealedSkinIndex);
}

void SkinManager::ResetUnlockPercentage() { Record().CurrentSkinUnlockPercentage = 0; }

void SkinManager::RevealSkin(int index) {
    if (index < 0) return;
    // Discovered and Unlocked are separate flags: revealing a skin does not unlock it.
    Entry(index).Discovered = true;
    SaveManager::Instance()->Save();
}

void SkinManager::UnlockSkin(int index) {
    if (index < 0) return;
    Entry(index).Unlocked = true;
    SaveManager::Instance()->Save();
}

const engine::Sprite* SkinManager::GetSkinPreview(int index) const {
    int count = SkinsInSet();
    // Unlike dressing, the preview does not wrap; an index outside the set gives no picture.
    if (index < 0 || index >= count || !skinSet->set[size_t(index)]) return nullptr;
    return skinSet->set[size_t(index)]->sprite;
}
