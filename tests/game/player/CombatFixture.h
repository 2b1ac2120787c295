// Shared set-up of the combat tests: a fresh engine with the project's layers and tags, a
// main camera looking along +z at a portrait 1080x1920 screen, the managers the characters
// talk to, a pool of projectiles, a ground, and a player built in code the way its template
// describes it (capsule, body, arm pivot, "Character/RightHand" with a gun and its muzzle).
// The pointer goes through the engine's real input path (queued events, one frame each).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/data/ProjectLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/GunBase.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/guns/Simple.h"
#include "game/player/input/InputManager.h"
#include "game/ui_kit/KUIActions.h"
#include "tests/support/GameFixture.h"

namespace combat_test {

using namespace engine;

// Counts the raises of a class-wide slot for as long as it lives (and unsubscribes after).
template <class... A>
struct SlotWatch {
    explicit SlotWatch(Slot<A...>& s) : slot(s) {
        token = slot.Add([this](A...) { ++count; });
    }
    ~SlotWatch() { slot.Remove(token); }
    SlotWatch(const SlotWatch&) = delete;
    SlotWatch& operator=(const SlotWatch&) = delete;
    Slot<A...>& slot;
    SlotToken token = 0;
    int count = 0;
};

// Counts a named event of the EventManager.
struct EventCounter : Component {
    int heard = 0;
    void Heard() { ++heard; }
};

class CombatTest : public ::testing::Test {
protected:
    static constexpr float kScreenW = 1080, kScreenH = 1920;

    CombatTest() {
        Prefs::ResetForTests(prefsDir.path());  // saves made here never reach the user's store
        engine.SetClock(std::make_unique<VirtualClock>(60.0));
        Time::SetFixedDeltaTime(1.0f / 60.0f);
        LoadProjectSettings(engine.project());
        Input::Reset();
        Input::SetScreenSize({kScreenW, kScreenH});
        engine.System<InputSystem>();
        MakeCamera();
        engine.CreateObject("Events")->AddComponent<Korvel::EventManager>();
        game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        game->settings = &settings;
        game->status = GameManager::Status::Playing;
        input = engine.CreateObject("Input")->AddComponent<InputManager>();
        input->SetListening();
    }
    void MakeCamera() {
        SceneObject* o = engine.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({0, 2, -20});
        camera = o->AddComponent<Camera>();
        camera->SetAspectOverride(kScreenW / kScreenH);
    }

    // A pool tag of the game and the template its objects are made of.
    struct PoolTemplate {
        const char* tag;
        const char* path;
    };
    static constexpr PoolTemplate kProjectiles{"Projectile", "templates/Projectile"};
    static constexpr PoolTemplate kShells{"Bullet", "templates/Shell"};
    static constexpr PoolTemplate kMagazines{"GunMagazine", "templates/Magazine"};

    // `projectiles` copies of the game's projectile template, and no shells or magazines.
    PoolManager* MakePool(int projectiles = 8) { return MakePoolOf(projectiles, {kProjectiles}); }
    // The game's own pool: `copies` of each of the projectile, shell and magazine templates.
    void MakeTemplatePool(int copies) { MakePoolOf(copies, {kProjectiles, kShells, kMagazines}); }
    PoolManager* MakePoolOf(int copies, std::initializer_list<PoolTemplate> templates) {
        kbtest::RegisterDataTypes();  // the components the templates name
        SceneObject* o = engine.CreateObject("Pool");
        o->SetActive(false);
        pool = o->AddComponent<PoolManager>();
        for (const PoolTemplate& t : templates) {
            PoolObject p;
            p.tag = t.tag;
            p.BaseCardinality = copies;
            p._templateObject = TemplateRef(t.path);
            pool->objects.push_back(p);
        }
        o->SetActive(true);
        return pool;
    }

    SceneObject* Box(const std::string& name, const char* layer, const char* tag, const Vec3& center,
                     const Vec3& size) {
        SceneObject* o = engine.CreateObject(name);
        o->SetLayer(LayerMask::NameToLayer(layer));
        o->SetTag(tag);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    SceneObject* Ground(float width = 40) { return Box("Ground", "Ground", "Ground", {0, -0.5f, 0}, {width, 1, 4}); }

    // The character rig of the templates: root (rigid body, capsule) > ArmPivot, and
    // root > Character > Body (the animated model, a torso box the capsule's size), RightHand >
    // Gun > Muzzle, LeftHand.
    template <class Controller>
    SceneObject* BuildCharacter(const std::string& name, const char* layer, const char* tag, const Vec3& at,
                                bool withGun = true) {
        SceneObject* root = engine.CreateObject(name);
        root->SetActive(false);
        root->SetLayer(LayerMask::NameToLayer(layer));
        root->SetTag(tag);
        root->transform().SetPosition(at);
        auto* body = root->AddComponent<RigidBody>();
        body->SetConstraints(RigidBody::FreezePositionZ | RigidBody::FreezeRotation);
        auto* capsule = root->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2);
        capsule->SetCenter({0, 1, 0});
        SceneObject* pivot = engine.CreateObject("ArmPivot", root);
        pivot->transform().SetLocalPosition({0, 1.5f, 0});
        SceneObject* character = engine.CreateObject("Character", root);
        SceneObject* bodyModel = engine.CreateObject("Body", character);
        SceneObject* torso = engine.CreateObject("TorsoMesh", bodyModel);
        torso->transform().SetLocalPosition({0, 1, 0});
        torso->transform().SetLocalScale({0.8f, 2, 0.4f});
        torso->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Box));
        engine.CreateObject("LeftHand", character)->transform().SetLocalPosition({-0.3f, 1.4f, 0});
        SceneObject* hand = engine.CreateObject("RightHand", character);
        hand->transform().SetLocalPosition({0.3f, 1.4f, 0});
        if (withGun) {
            SceneObject* gun = engine.CreateObject("Gun", hand);
            gun->AddComponent<Guns::Simple>();
            engine.CreateObject("Muzzle", gun)->AddComponent<AimPoint>();
        }
        auto* c = root->AddComponent<Controller>();
        c->Body = bodyModel;
        c->RotatingArmPivot = pivot;
        c->_rigidbody = body;
        return root;
    }

    PlayerController* MakePlayer(const Vec3& at = {0, 0, 0}) {
        SceneObject* root = BuildCharacter<PlayerController>("Player", "Player", "Player", at);
        player = root->Get<PlayerController>();
        player->settings = &settings;
        player->challengeMode = &challenge;
        player->canDie = true;
        root->SetActive(true);
        player->RefreshAimPoint();
        return player;
    }

    // --- the finger, through the engine's input queue (applied at the start of the next frame)
    void Press(Vec2 p) {
        Input::Queue({InputEvent::Type::PointerDown, 0, 0, p});
        Frame();
    }
    void Drag(Vec2 p) {
        Input::Queue({InputEvent::Type::PointerMove, 0, 0, p});
        Frame();
    }
    void Release(Vec2 p) {
        Input::Queue({InputEvent::Type::PointerUp, 0, 0, p});
        Frame();
    }
    // Press at the pivot, drag to `to`, release there: one full aim.
    void Fire(Vec2 to) {
        Press(to);
        Drag(to);
        Release(to);
    }
    Vec2 ScreenOf(const Vec3& world) const { return camera->WorldToScreenPoint(world).xy(); }
    Vec2 PivotScreen() const { return ScreenOf(player->RotatingArmPivot->transform().position()); }
    // A screen point `pixels` away from the arm pivot in the direction (dx, dy).
    Vec2 FromPivot(float dx, float dy, float pixels = 300) const {
        return PivotScreen() + Vec2{dx, dy}.Normalized() * pixels;
    }

    void Frame() { engine.RunFrame(); }
    // The game manager's first start begins a level with deaths off; the test's level is then
    // played with deaths on.
    void StartPlayingWithDeaths() {
        Frame();
        player->canDie = true;
    }
    void Frames(int n) { engine.RunFrames(n); }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
    // Advances until the player has left the ground and landed again (at most `limit` frames
    // in all); false when it did not.
    bool UntilLanded(int limit = 600) {
        int i = 0;
        for (; i < limit && player->_onPlatform; ++i) Frame();
        for (; i < limit; ++i) {
            Frame();
            if (player->_onPlatform && !player->canGroundCheck) return true;
        }
        return false;
    }
    // Projectiles taken from the pool (its first entry) and not yet given back.
    int ActiveProjectiles() const {
        return int(pool->objects[0].BaseCardinality) - int(pool->availableObjects[0].size());
    }

    kbtest::ScratchDir prefsDir{"kb_combat_prefs"};
    // The assets outlive the engine, whose teardown still calls into the components.
    Settings settings;
    SharedBool challenge;
    Engine engine;
    kbtest::LogCapture logged;
    Camera* camera = nullptr;
    GameManager* game = nullptr;
    InputManager* input = nullptr;
    PoolManager* pool = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace combat_test
