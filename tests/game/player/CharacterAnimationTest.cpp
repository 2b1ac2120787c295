/*
 * Checks the shipped animation controllers against the state and parameter names the game relies
 * on, then plays the stab state to see it arm and disarm a knife. Enemy types are registered
 * before a controller is loaded. No engine frame runs: the animator is stepped by hand, so its
 * time depends on the Advance calls alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"
#include "game/enemies/Knife.h"

namespace {

using namespace engine;

TEST(CharacterAnimationTest, TheShippedControllersLoadWithEveryStateTheGameTriggers) {
    RegisterEnemyTypes();
    for (const char* file : {"animations/Character", "animations/Gun", "animations/NoBulletSign"}) {
        std::vector<std::string> errors;
        EXPECT_TRUE(ValidateAnimatorFile(file, errors)) << file << ": " << (errors.empty() ? "" : errors[0]);
    }
    const AnimatorController* c = AnimatorController::Load("animations/Character");
    ASSERT_NE(c, nullptr);
    for (const char* name : {"idle", "run", "Stab", "Death 1", "Death 2", "Death 3", "Death 4", "dance2", "newGun"}) {
        // Lookups give an index, so 0 is a valid hit and a negative value means the name is
        // missing.
        EXPECT_GE(c->FindState(name), 0) << name;
        EXPECT_GE(c->FindParameter(name), 0) << name;
    }
    // The body's own states: a shot's kick, the air, the landing and a hit.
    for (const char* name : {"shoot", "airborne", "land", "hit"}) EXPECT_GE(c->FindState(name), 0) << name;
    for (const char* name : {"Shoot", "Airborne", "Hit"}) EXPECT_GE(c->FindParameter(name), 0) << name;
}

TEST(CharacterAnimationTest, TheStabStateArmsTheKnifeAndLeavingItDisarms) {
    RegisterEnemyTypes();
    Engine engine;
    SceneObject* root = engine.CreateObject("Enemy");
    SceneObject* body = engine.CreateObject("Body", engine.CreateObject("Character", root));
    // The knife hangs from the root, outside the animator's own branch, so the state has to reach
    // it through the hierarchy.
    auto* knife = engine.CreateObject("Knife", root)->AddComponent<Knife>();
    auto* animator = body->AddComponent<Animator>();
    animator->controller = AnimatorController::Load("animations/Character");
    animator->SetTrigger("Stab");
    animator->Advance(0.1f);
    ASSERT_TRUE(animator->IsInState("Stab"));
    EXPECT_TRUE(knife->isMortal);
    // Sixty small steps add one second to the first 0.1, by which time the stab must have ended by
    // itself.
    for (int i = 0; i < 60; ++i) animator->Advance(1.0f / 60);
    EXPECT_FALSE(animator->IsInState("Stab"));
    EXPECT_FALSE(knife->isMortal);
}

}  // namespace
