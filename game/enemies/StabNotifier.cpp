/*
 * Turns entering and leaving an animation state into flags on the knife and the enemy. Configure
 * fills the two settings from JSON, and the callbacks then find the character root and apply them.
 */
#include "game/enemies/StabNotifier.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/Knife.h"

namespace {
// The character root sits two levels above the animated body model.
engine::SceneObject* CharacterRootOf(engine::Animator& animator) {
    engine::SceneObject* o = animator.sceneObject();
    // Stops early at the top of the hierarchy, so a shallower model yields its highest ancestor.
    for (int i = 0; i < 2 && o && o->parent(); ++i) o = o->parent();
    return o;
}

bool ReadBool(const nlohmann::json& fields, const char* name, bool& out, std::string& error) {
    auto it = fields.find(name);
    // A missing field keeps its default and counts as success; only a value of the wrong type
    // fails.
    if (it == fields.end()) return true;
    if (!it->is_boolean()) {
        error = std::string(name) + ": expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}
}  // namespace

bool StabNotifier::Configure(const nlohmann::json& fields, std::string& error) {
    return ReadBool(fields, "mortalOnEnter", mortalOnEnter, error) &&
           ReadBool(fields, "mortalOnExit", mortalOnExit, error);
}

void StabNotifier::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    engine::SceneObject* root = CharacterRootOf(animator);
    if (Knife* knife = root ? root->GetInChildren<Knife>(true) : nullptr) knife->isMortal = mortalOnEnter;
}

void StabNotifier::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    engine::SceneObject* root = CharacterRootOf(animator);
    if (!root) return;
    // With the default false this lets EnemyController::TryStab start the next stab.
    if (auto* enemy = root->Get<EnemyController>()) enemy->_stabbing = mortalOnExit;
    if (Knife* knife = root->GetInChildren<Knife>(true)) knife->isMortal = mortalOnExit;
}
