// The player as a player sees it, in a window: the jump test level with the player template,
// aimed, fired, thrown by the recoil and landed on the far platform, all through the real
// pointer path, then a hit on the level's shooter and a magazine emptied in the air. The
// pictures go to $KB_SCREENSHOT_DIR when set (docs/screenshots), else a
// temp dir. Each one is checked for what it must show: the character standing out of the sky
// where it is, the laser along the aim, the shot in flight, the body in the air, the landing,
// the blood of a hit and the no-bullet sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataError.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/LimitController.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "tests/game/player/CombatFixture.h"

namespace combat_test {
namespace {

using kbtest::PixelAt;
using kbtest::Rgb;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const Color kSky{0.56f, 0.76f, 0.95f, 1};
constexpr float kCameraDistance = 13.0f;
constexpr float kCameraLead = 1.5f;    // the camera looks a little ahead, to the right
constexpr float kCameraHeight = 2.0f;  // above the character's feet
constexpr int kSkyTolerance = 40;
constexpr float kFacingRight = 90.0f;  // yaw
constexpr int kRed = 180, kDim = 90;   // a laser pixel: this red, green and blue below kDim

std::string ShotPath(const char* name) {
    const char* dir = std::getenv("KB_SCREENSHOT_DIR");
    return std::string(dir ? dir : ::testing::TempDir()) + "/" + name;
}

class CombatScreenshot : public CombatTest {
protected:
    void SetUp() override {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        WindowOpenResult opened = Window::Open(options);
        if (opened.status == WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
        ASSERT_TRUE(opened.ok()) << opened.message;
        engine.SetRendering(true);
        RegisterEngineDataTypes();
        RegisterGameTypes();
        ASSERT_TRUE(InitData(KB_SOURCE_DATA_DIR));
        camera->backgroundColor = kSky;
        camera->SetAspectOverride(float(kWidth) / float(kHeight));
        SceneObject* sun = engine.CreateObject("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        MakeTemplatePool(8);
    }

    // The test level's platforms carry colliders only (their looks belong to the themes):
    // each solid box of the level's own objects gets a plain box to stand for it; the level's
    // bounds stay invisible and the characters' colliders are left alone.
    void ShowPlatforms(SceneObject& level) {
        for (BoxCollider* box : level.GetAllInChildren<BoxCollider>()) {
            SceneObject* o = box->sceneObject();
            if (o->parent() == &level && !box->isTrigger() && !o->Get<LimitController>()) ShowBox(*box);
        }
    }
    void ShowBox(BoxCollider& box) {
        static const Material ground = [] {
            Material m("Lit");
            m.SetColor({0.42f, 0.62f, 0.3f, 1});
            return m;
        }();
        SceneObject* look = engine.CreateObject("Look", box.sceneObject());
        look->transform().SetLocalPosition(box.center());
        look->transform().SetLocalScale(box.size());
        look->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Box), &ground);
    }

    bool Load(const char* levelPath) {
        DataErrorCollector errors;
        SceneObject* level = Templates::Load(levelPath).Instantiate();
        if (!level) return false;
        ShowPlatforms(*level);
        SceneObject* spawn = level->FindDeep("PlayerSpawn");
        std::unique_ptr<SceneObject> built = Templates::Load("templates/Player").Build();
        if (!spawn || !built) return false;
        built->transform().SetPosition(spawn->transform().position());
        built->transform().SetEulerAngles({0, kFacingRight, 0});  // as the level start turns it
        player = built->Get<PlayerController>();
        player->settings = &settings;
        player->challengeMode = &challenge;
        engine.Adopt(std::move(built), nullptr);
        player->RefreshAimPoint();              // as equipping a gun does
        if (player->cmb) player->cmb->Dress();  // as the skin system does
        for (const DataError& e : errors.errors()) ADD_FAILURE() << e.ToString();
        Frames(30);
        return errors.empty();
    }

    void FollowPlayer() {
        Vec3 p = player->transform().position();
        camera->transform().SetPosition({p.x + kCameraLead, p.y + kCameraHeight, -kCameraDistance});
    }

    // Pixel position in the picture of a world point (the camera's screen may be larger).
    Vec2 Pixel(const Vec3& world) const {
        Vec2 s = ScreenOf(world);
        Vec2 screen = Input::screenSize();
        return {s.x * kWidth / screen.x, s.y * kHeight / screen.y};
    }

    Image Capture(const char* name) {
        Image img;
        EXPECT_TRUE(Engine::Get().System<Renderer>().CaptureFrame(img));
        EXPECT_TRUE(SavePng(ShotPath(name), img)) << ShotPath(name);
        return img;
    }

    // Pixels in a square of `half` pixels around a point that are clearly not sky.
    static int NotSky(const Image& img, Vec2 at, int half) {
        Rgb sky{int(kSky.r * 255), int(kSky.g * 255), int(kSky.b * 255)};
        int n = 0;
        for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < img.width && y < img.height && !PixelAt(img, x, y).Near(sky, kSkyTolerance))
                    ++n;
        return n;
    }
    // The character's torso and head stand out of the sky around its screen position.
    void ExpectCharacterShown(const Image& img, const char* what) {
        Vec2 chest = Pixel(player->WorldCapsuleCenter() + Vec3{0, 0.4f, 0});
        int half = 12;
        int body = NotSky(img, chest, half);
        EXPECT_GT(body, (2 * half + 1) * (2 * half + 1) / 2) << what << ": the body at " << chest.x << ", " << chest.y;
    }
    // How many pixels of a segment between two world points are reddish (the laser).
    int RedAlong(const Image& img, const Vec3& from, const Vec3& to) const {
        Vec2 a = Pixel(from), b = Pixel(to);
        int red = 0;
        constexpr int kSteps = 40;
        for (int i = 0; i <= kSteps; ++i) {
            Vec2 p = a + (b - a) * (float(i) / kSteps);
            Rgb c = PixelAt(img, std::clamp(int(p.x), 0, kWidth - 1), std::clamp(int(p.y), 0, kHeight - 1));
            if (c.r > kRed && c.g < kDim && c.b < kDim) ++red;
        }
        return red;
    }

    void ExpectLaserAlongAim(const Image& img) const {
        Vec3 muzzle = player->AimPoint->transform().position();
        Vec2 aim = input->AimingDirection().Normalized();
        Vec3 along{aim.x, aim.y, 0};
        EXPECT_GT(RedAlong(img, muzzle + along * 0.15f, muzzle + along * 0.6f), 20) << "the laser runs along the aim";
        EXPECT_LT(RedAlong(img, muzzle - along * 0.8f, muzzle - along * 2.0f), 5) << "and not the other way";
    }
    Rgb ColourAt(const Image& img, const Vec3& world) const {
        Vec2 p = Pixel(world);
        return PixelAt(img, std::clamp(int(p.x), 0, kWidth - 1), std::clamp(int(p.y), 0, kHeight - 1));
    }
    Rgb Brightest(const Image& img, const Vec3& world, int half) const {
        Vec2 p = Pixel(world);
        Rgb best;
        for (int y = int(p.y) - half; y <= int(p.y) + half; ++y)
            for (int x = int(p.x) - half; x <= int(p.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                    if (Rgb c = PixelAt(img, x, y); c.Brightness() > best.Brightness()) best = c;
        return best;
    }

    static bool IsBlood(Rgb c) { return c.r > 110 && c.g < 60 && c.b < 60; }
    static bool IsSignRed(Rgb c) { return c.r > 200 && c.g < 80 && c.b < 80; }
    // Pixels within `half` of a world point's picture position that pass `test`.
    int Count(const Image& img, const Vec3& world, int half, bool (*test)(Rgb)) const {
        Vec2 p = Pixel(world);
        int n = 0;
        for (int y = int(p.y) - half; y <= int(p.y) + half; ++y)
            for (int x = int(p.x) - half; x <= int(p.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && test(PixelAt(img, x, y))) ++n;
        return n;
    }
    void AimAndFire(const Vec3& worldTarget) { Fire(ScreenOf(worldTarget)); }

    ProjectileController* FlyingProjectile() const {
        for (SceneObject* o : FindAllWithTag("Projectile"))
            if (o->activeInHierarchy()) return o->Get<ProjectileController>();
        return nullptr;
    }
};

TEST_F(CombatScreenshot, AimFlyLandShootHitAndRunDryOnTheJumpLevel) {
    ASSERT_TRUE(Load("levels/test/Jump"));
    settings.RecoilBaseVelocity = 9;
    ASSERT_TRUE(player->_onPlatform);
    FollowPlayer();
    Frames(2);

    // Aim down and back: the arm, the gun and its laser point at the finger.
    Vec2 finger = FromPivot(-0.55f, -1);
    Press(finger);
    Drag(finger);
    Frames(2);
    Image aiming = Capture("player_aiming.png");
    ExpectCharacterShown(aiming, "aiming");
    ExpectLaserAlongAim(aiming);

    // Released: the recoil throws the body up and over the gap.
    Release(finger);
    Frames(20);
    ASSERT_FALSE(player->_onPlatform);
    FollowPlayer();
    Frames(1);
    Image flying = Capture("player_flying.png");
    ExpectCharacterShown(flying, "flying");
    Vec2 feet = Pixel(player->transform().position());
    Vec2 platformTop = Pixel({player->transform().position().x, 0, 0});
    EXPECT_GT(feet.y, platformTop.y + 20) << "the body is drawn clear above the platforms' level";

    // Down on the goal platform, next to the shooter.
    ASSERT_TRUE(UntilLanded());
    Frames(20);
    FollowPlayer();
    Frames(1);
    Image landed = Capture("player_landed.png");
    ExpectCharacterShown(landed, "landed");
    EnemyController* enemy = FindObject("Shooter")->Get<EnemyController>();
    Rgb suit = ColourAt(landed, enemy->WorldCapsuleCenter() + Vec3{0, 0.4f, 0});
    Rgb coat = ColourAt(landed, player->WorldCapsuleCenter() + Vec3{0, 0.4f, 0});
    EXPECT_GT(coat.b, coat.r + 60) << "the player in blue: " << coat;
    EXPECT_LT(suit.Brightness(), coat.Brightness() - 60) << "the shooter in a dark suit: " << suit;

    // A shot up into the sky: the bright round and its trail leave the flashing muzzle.
    Vec2 up = FromPivot(0.4f, 1);
    Press(up);
    Drag(up);
    Release(up);
    Frames(2);
    Image shooting = Capture("player_shooting.png");
    ExpectCharacterShown(shooting, "shooting");
    ProjectileController* shot = FlyingProjectile();
    ASSERT_TRUE(shot) << "a projectile in flight";
    Rgb bullet = ColourAt(shooting, shot->transform().position());
    EXPECT_GT(bullet.r, 200) << "the bright player shot: " << bullet;
    EXPECT_GT(bullet.r, bullet.b + 80) << "tinted warm for the player's side: " << bullet;
    Vec3 behind = shot->transform().position() - shot->_dir * 0.5f;
    EXPECT_GT(ColourAt(shooting, behind).r, 200) << "its trail behind it";
    EXPECT_GT(Brightest(shooting, player->AimPoint->transform().position(), 6).Brightness(), 640) << "the flash";

    // The shooter hit in the chest: it falls back in a spray of blood, its gun dropping.
    Frames(20);
    AimAndFire(enemy->WorldCapsuleCenter() + Vec3{0, 0.3f, 0});
    Frames(16);
    ASSERT_TRUE(enemy->dead);
    Image hit = Capture("enemy_hit.png");
    EXPECT_GT(Count(hit, enemy->WorldCapsuleCenter(), 60, IsBlood), 40) << "blood around the shooter";

    // Jump straight up and empty the magazine in the air: the no-bullet sign opens overhead.
    Frames(30);
    Vec2 down = FromPivot(0, -1);
    for (int shot = 0; shot < player->gunController->MaxBullets + 1; ++shot) {
        Fire(down);
        Frames(8);
    }
    EXPECT_LE(player->currentBullets, 0);
    Frames(12);
    FollowPlayer();
    Frames(1);
    Image empty = Capture("no_bullets.png");
    ExpectCharacterShown(empty, "out of bullets");
    Vec3 overhead = player->transform().position() + Vec3{0, 2.75f, 0};
    EXPECT_GT(Count(empty, overhead, 25, IsSignRed), 150) << "the red sign above the head";
    EXPECT_LT(Count(landed, player->transform().position() + Vec3{0, 2.75f, 0}, 25, IsSignRed), 5)
        << "no sign while there are bullets";
}

// The gun catalogue's nine models side by side (cheap, average, premium from the top), lit as
// in play: each is drawn, and no two look alike.
TEST_F(CombatScreenshot, TheNineGunsLookApart) {
    const char* guns[] = {"Pistol",      "Revolver",  "Sidearm",    "Compact", "Carbine",
                          "PumpShotgun", "LongRifle", "Scattergun", "Blaster"};
    constexpr float kRowHeight = 0.55f, kTop = 2.2f;
    camera->transform().SetPosition({0.55f, 0, -4.6f});
    std::vector<Vec3> grips;
    for (int i = 0; i < 9; ++i) {
        SceneObject* gun = Templates::Load(std::string("templates/guns/") + guns[i]).Instantiate();
        ASSERT_TRUE(gun) << guns[i];
        grips.push_back({0, kTop - kRowHeight * float(i), 0});
        gun->transform().SetPosition(grips.back());
        if (SceneObject* laser = gun->FindDeep("Laser")) laser->transform().SetLocalScale({0, 1, 1});
    }
    Frames(2);
    Image img = Capture("guns.png");
    // Each row: the colours of a strip through the gun, as a signature.
    std::vector<std::vector<Rgb>> rows;
    for (int i = 0; i < 9; ++i) {
        int notSky = 0;
        std::vector<Rgb> strip;
        for (float x = -0.4f; x <= 1.5f; x += 0.05f) {
            for (float dy : {-0.12f, 0.0f, 0.06f}) {
                Rgb c = ColourAt(img, grips[size_t(i)] + Vec3{x, dy, 0});
                strip.push_back(c);
                Rgb sky{int(kSky.r * 255), int(kSky.g * 255), int(kSky.b * 255)};
                if (!c.Near(sky, kSkyTolerance)) ++notSky;
            }
        }
        EXPECT_GT(notSky, 20) << guns[i] << " is drawn";
        rows.push_back(strip);
    }
    for (size_t a = 0; a < rows.size(); ++a)
        for (size_t b = a + 1; b < rows.size(); ++b) {
            int differing = 0;
            for (size_t k = 0; k < rows[a].size(); ++k)
                if (!rows[a][k].Near(rows[b][k], kSkyTolerance)) ++differing;
            EXPECT_GT(differing, 10) << guns[a] << " and " << guns[b] << " look alike";
        }
}

// The player and each kind of enemy side by side, turned to the camera: the player in blue
// with its glasses, the shooter in a dark suit with hat, tie and gun, the stabber in red with
// its knife, and a challenge level's shooter and stabber in their own purples.
TEST_F(CombatScreenshot, ThePlayerAndEachEnemyKindLookApart) {
    ShowBox(*Ground()->Get<BoxCollider>());
    struct Who {
        const char* name;
        bool enemy;
        EnemyController::AttackKind kind;
        bool challenger;
    };
    const Who cast[] = {{"Hero", false, EnemyController::AttackKind::Shooter, false},
                        {"Gunman", true, EnemyController::AttackKind::Shooter, false},
                        {"Stabber", true, EnemyController::AttackKind::Stabber, false},
                        {"ChallengeGunman", true, EnemyController::AttackKind::Shooter, true},
                        {"ChallengeStabber", true, EnemyController::AttackKind::Stabber, true}};
    constexpr float kSpacing = 1.3f, kLeft = -2.6f, kFacingCamera = 180.0f;
    std::vector<CharacterController*> people;
    for (int i = 0; i < 5; ++i) {
        const Who& w = cast[i];
        std::unique_ptr<SceneObject> built = Templates::Load(w.enemy ? "templates/Enemy" : "templates/Player").Build();
        ASSERT_TRUE(built) << w.name;
        built->SetName(w.name);
        built->transform().SetPosition({kLeft + kSpacing * float(i), 0, 0});
        built->transform().SetEulerAngles({0, kFacingCamera, 0});
        if (w.enemy) {
            auto* e = built->Get<EnemyController>();
            e->_attackKind = w.kind;
            e->Body->Get<CharacterMateriaBehaviour>()->challenger = w.challenger;
        } else {
            built->Get<PlayerController>()->settings = &settings;
            built->Get<PlayerController>()->challengeMode = &challenge;
        }
        CharacterController* c = built->Get<CharacterController>();
        engine.Adopt(std::move(built), nullptr);
        if (!w.enemy) c->cmb->Dress();
        people.push_back(c);
    }
    camera->transform().SetPosition({0, 1.3f, -9.5f});
    Frames(20);
    Image img = Capture("characters.png");
    std::vector<Rgb> torsos;
    // Beside the tie, on the shirt or jacket.
    for (CharacterController* c : people)
        torsos.push_back(ColourAt(img, c->WorldCapsuleCenter() + Vec3{0.14f, 0.4f, 0}));
    for (size_t a = 0; a < torsos.size(); ++a)
        for (size_t b = a + 1; b < torsos.size(); ++b)
            EXPECT_FALSE(torsos[a].Near(torsos[b], kSkyTolerance))
                << cast[a].name << " " << torsos[a] << " and " << cast[b].name << " " << torsos[b] << " dress alike";
    EXPECT_GT(torsos[0].b, torsos[0].r + 60) << "the player in blue: " << torsos[0];
    EXPECT_GT(torsos[2].r, torsos[2].b + 60) << "the stabber in red: " << torsos[2];
    // The hat: dark pixels above the gunman's head, none above the stabber's.
    auto dark = [](Rgb c) { return c.Brightness() < 120; };
    auto hatArea = [&](CharacterController* c) { return c->transform().position() + Vec3{0, 2.25f, 0}; };
    EXPECT_GT(Count(img, hatArea(people[1]), 6, +dark), 40) << "the gunman's hat";
    EXPECT_LT(Count(img, hatArea(people[2]), 6, +dark), 5) << "no hat on the stabber";
}

// The flat level's shooter turns its gun arm on the player and fires a red round at it.
TEST_F(CombatScreenshot, TheShooterAimsAndFiresARedRound) {
    ASSERT_TRUE(Load("levels/test/Flat"));
    EnemyController* enemy = FindObject("Shooter")->Get<EnemyController>();
    ASSERT_TRUE(enemy);
    Vec3 middle = (player->transform().position() + enemy->transform().position()) * 0.5f;
    constexpr float kWideView = 4.0f;  // further back, to see both ends of the line of fire
    camera->transform().SetPosition({middle.x, middle.y + kCameraHeight, -kCameraDistance - kWideView});
    ProjectileController* shot = nullptr;
    constexpr int kLongestWait = 300;  // frames: the first aim comes after the shooting interval
    for (int i = 0; i < kLongestWait && !shot; ++i) {
        Frame();
        shot = FlyingProjectile();
    }
    ASSERT_TRUE(shot) << "the shooter fired";
    Frames(2);  // on its way, before the arm is lowered again
    Image img = Capture("enemy_shooting.png");
    ASSERT_TRUE(shot->IsEnemyBullet);
    Rgb round = ColourAt(img, shot->transform().position());
    EXPECT_GT(round.r, 200) << "the enemy's round: " << round;
    EXPECT_LT(round.g, 120) << "tinted red for the enemy's side: " << round;
    // The gun arm points at the player: its hand is on the player's side of the shoulder.
    SceneObject* shoulder = enemy->sceneObject()->FindDeep("LeftUpperArm");
    SceneObject* hand = enemy->sceneObject()->FindDeep("LeftHand");
    ASSERT_TRUE(shoulder && hand);
    EXPECT_LT(hand->transform().position().x, shoulder->transform().position().x - 0.3f) << "aimed, not hanging";
}

}  // namespace
}  // namespace combat_test
