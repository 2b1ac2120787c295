// The dressing room in a window: the stand-alone character in every skin of the set, one
// picture each into $KB_SCREENSHOT_DIR when set (docs/screenshots), else a temp dir, plus a
// square crop of the dressed character per skin (the skin's preview picture is such a crop).
// Every skin must change the character's look against the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/DressingRoomManager.h"
#include "game/economy/SkinManager.h"

namespace {

using kbtest::PixelAt;
using kbtest::Rgb;
using kbtest::ShotPath;

// The square of side `side` centred at (cx, cy) (y from the top), scaled down to `out` pixels.
engine::Image Crop(const engine::Image& img, int cx, int cy, int side, int out) {
    engine::Image result(out, out);
    for (int y = 0; y < out; ++y)
        for (int x = 0; x < out; ++x) {
            int sx = cx - side / 2 + x * side / out, sy = cy - side / 2 + y * side / out;
            const uint8_t* from = img.Pixel(std::clamp(sx, 0, img.width - 1), std::clamp(sy, 0, img.height - 1));
            uint8_t* to = result.Pixel(x, y);
            for (int k = 0; k < 4; ++k) to[k] = from[k];
            to[3] = 255;
        }
    return result;
}

// The looks side by side, `columns` to a row, each scaled to cell pixels, on a light ground.
engine::Image Grid(const std::vector<engine::Image>& looks, int columns, int cell, int width, int height) {
    engine::Image grid(width, height);
    grid.Fill({0.98f, 0.94f, 0.88f, 1});
    int rows = (int(looks.size()) + columns - 1) / columns;
    int left = (width - columns * cell) / 2, top = (height - rows * cell) / 2;
    for (size_t i = 0; i < looks.size(); ++i) {
        const engine::Image& look = looks[i];
        int ox = left + int(i) % columns * cell, oy = top + int(i) / columns * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const uint8_t* from = look.Pixel(x * look.width / cell, y * look.height / cell);
                uint8_t* to = grid.Pixel(ox + x, oy + y);
                for (int k = 0; k < 4; ++k) to[k] = from[k];
            }
    }
    return grid;
}

class DressingRoomScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DressingRoomScreenshot, EverySkinDressesTheStandInItsOwnLook) {
    auto [width, height] = GetParam();
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, width, height);
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << "no display";
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(game.LoadScene("DressingRoom"));
    game.Frames(3);
    auto* room = game.Find("DressingRoom")->Get<DressingRoomManager>();
    ASSERT_NE(room, nullptr);
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    engine::Image first;
    ASSERT_TRUE(engine::Screenshot::Capture(first));
    EXPECT_TRUE(engine::SavePng(ShotPath("dressing_room_" + size + ".png"), first));

    int count = SkinManager::Instance()->SkinsInSet();
    ASSERT_GE(count, 12);
    // The character's head and shoulders, in window pixels from the top.
    int side = width * 46 / 100, cx = width / 2, cy = height * 38 / 100;
    std::vector<engine::Image> looks;
    // The panels above the character are put away while its looks are taken.
    engine::SceneObject* panels[] = {game.Find("Header"), game.Find("TitleBanner")};
    for (engine::SceneObject* panel : panels) panel->SetActive(false);
    game.Frames(1);
    for (int i = 0; i < count; ++i) {
        engine::Image shot;
        ASSERT_TRUE(engine::Screenshot::Capture(shot));
        engine::Image look = Crop(shot, cx, cy, side, 256);
        EXPECT_TRUE(engine::SavePng(ShotPath("skin_" + std::to_string(i) + "_" + size + ".png"), look));
        looks.push_back(look);
        room->LoadNextSkin();
        game.Frames(2);
    }
    for (engine::SceneObject* panel : panels) panel->SetActive(true);
    if (width == 540) EXPECT_TRUE(engine::SavePng(ShotPath("skins_540x960.png"), Grid(looks, 3, 176, width, height)));
    EXPECT_EQ(room->CurrentIndex(), 0) << "the last skin's next is the first";
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(kbtest::DifferingPixels(looks[i], looks[j]), 40) << "skins " << i << " and " << j << " look alike";
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

INSTANTIATE_TEST_SUITE_P(Sizes, DressingRoomScreenshot,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
