// The character's clips as a player sees them, on the dressing room's stand-in (both arms free,
// large on screen): standing, in the air, landing, the patrol walk, the stab, a shot's kick,
// the new-gun flourish, the dance and a hit, each turned to the side that shows it. One
// picture each goes to $KB_SCREENSHOT_DIR when set (docs/screenshots), else a temp dir, with a
// sheet of them all. Every pose must move the limbs away from standing, and the dance must
// keep moving.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneObject.h"

namespace {

using kbtest::PixelAt;
using kbtest::ShotPath;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFront = 0, kSide = 90;  // yaw of the stand-in

// The character's part of the window: the middle of the screen from head to feet.
engine::Image CharacterCrop(const engine::Image& shot) {
    int left = shot.width / 6, top = shot.height * 24 / 100, w = shot.width * 2 / 3, h = shot.height * 56 / 100;
    engine::Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* from = shot.Pixel(left + x, top + y);
            uint8_t* to = out.Pixel(x, y);
            for (int k = 0; k < 4; ++k) to[k] = from[k];
            to[3] = 255;
        }
    return out;
}

engine::Image Sheet(const std::vector<engine::Image>& poses, int columns) {
    int cw = poses.front().width / 2, ch = poses.front().height / 2;
    int rows = (int(poses.size()) + columns - 1) / columns;
    engine::Image sheet(cw * columns, ch * rows);
    sheet.Fill({1, 1, 1, 1});
    for (size_t i = 0; i < poses.size(); ++i)
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                const uint8_t* from = poses[i].Pixel(x * 2, y * 2);
                uint8_t* to = sheet.Pixel(int(i) % columns * cw + x, int(i) / columns * ch + y);
                for (int k = 0; k < 4; ++k) to[k] = from[k];
            }
    return sheet;
}

struct Pose {
    const char* name;
    float yaw;
    std::function<void(engine::Animator&)> start;
    float seconds;  // into the clip when the picture is taken
};

TEST(CharacterPosesScreenshot, EveryClipMovesTheLimbsAndTheDanceKeepsMoving) {
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, kWidth, kHeight);
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << "no display";
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(game.LoadScene("DressingRoom"));
    game.Frames(3);
    engine::SceneObject* character = game.Find("Character");
    ASSERT_NE(character, nullptr);
    engine::SceneObject* body = character->FindDeep("Body");
    engine::Animator* animator = body ? body->Get<engine::Animator>() : nullptr;
    ASSERT_NE(animator, nullptr);
    for (const char* panel : {"Header", "TitleBanner"})
        if (engine::SceneObject* p = game.Find(panel)) p->SetActive(false);

    auto trigger = [](const char* name) { return [name](engine::Animator& a) { a.SetTrigger(name); }; };
    const std::vector<Pose> poses = {
        {"idle", kFront, trigger("idle"), 0.6f},
        {"idle_side", kSide, trigger("idle"), 1.8f},
        {"flight", kSide, [](engine::Animator& a) { a.SetBool("Airborne", true); }, 0.5f},
        {"landing", kSide, [](engine::Animator& a) { a.SetBool("Airborne", false); }, 0.12f},
        {"walk", kSide, trigger("run"), 0.3f},
        {"stab", kSide, trigger("Stab"), 0.35f},
        {"shot_kick", kSide, trigger("Shoot"), 0.07f},
        {"new_gun", kFront, trigger("newGun"), 0.45f},
        {"dance", kFront, trigger("dance2"), 0.5f},
        {"hit", kFront, trigger("Hit"), 0.3f},
    };
    std::vector<engine::Image> crops;
    engine::Image standing;
    for (const Pose& pose : poses) {
        character->transform().SetLocalEulerAngles({0, pose.yaw, 0});
        pose.start(*animator);
        game.Seconds(pose.seconds);
        engine::Image shot;
        ASSERT_TRUE(engine::Screenshot::Capture(shot));
        EXPECT_TRUE(engine::SavePng(ShotPath(std::string("pose_") + pose.name + "_540x960.png"), shot));
        crops.push_back(CharacterCrop(shot));
        if (std::string(pose.name) == "idle") {
            standing = crops.back();
            // Breathing and the shift of weight move the standing body too.
            game.Seconds(0.6f);
            ASSERT_TRUE(engine::Screenshot::Capture(shot));
            EXPECT_GT(kbtest::DifferingPixels(standing, CharacterCrop(shot)), 8) << "the idle body does not move";
        } else if (pose.yaw == kFront) {
            EXPECT_GT(kbtest::DifferingPixels(standing, crops.back()), 150) << pose.name << " looks like standing";
        }
    }
    // The side views against the side idle.
    for (size_t i = 2; i < poses.size(); ++i)
        if (poses[i].yaw == kSide) EXPECT_GT(kbtest::DifferingPixels(crops[1], crops[i]), 150) << poses[i].name << " looks like standing";

    // The dance a quarter beat later: arms and legs have changed sides.
    character->transform().SetLocalEulerAngles({0, kFront, 0});
    animator->SetTrigger("dance2");
    game.Seconds(0.5f);
    engine::Image a, b;
    ASSERT_TRUE(engine::Screenshot::Capture(a));
    game.Seconds(0.25f);
    ASSERT_TRUE(engine::Screenshot::Capture(b));
    EXPECT_TRUE(engine::SavePng(ShotPath("pose_dance_beat_540x960.png"), b));
    EXPECT_GT(kbtest::DifferingPixels(CharacterCrop(a), CharacterCrop(b)), 150) << "the dance stands still";

    EXPECT_TRUE(engine::SavePng(ShotPath("character_poses_540x960.png"), Sheet(crops, 5)));
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

}  // namespace
