// Every label of the start screen is readable on every world's theme: the contrast of its
// letters against what is drawn behind them is at least 4.5:1. What is behind is measured, not
// guessed: each label is drawn as it is, with its letters hidden (a plate behind them stays),
// and as it is again; the pixels the letters change (and that stay put while shown) are the
// letters over their background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/core/flow/GameManager.h"
#include "game/core/worlds/WorldManager.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::PixelAt;
using kbtest::Rgb;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLevelsPerWorld = 15;
constexpr int kLevelIntoTheWorld = 3;
constexpr double kLeastContrast = 4.5;
constexpr int kLetterChange = 90;  // summed channel change that marks a pixel of the letters
constexpr size_t kFewestLetterPixels = 20;

double Linear(int channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(Rgb a, Rgb b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Change(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

engine::Image Capture() {
    engine::Image img;
    EXPECT_TRUE(engine::Screenshot::Capture(img));
    return img;
}

struct Reading {
    std::string text;
    double contrast = 0;
    size_t letterPixels = 0;
};

// The median contrast over the most changed half of the label's pixels (the letters' cores,
// not their anti-aliased edges); letterPixels 0 when hiding it changes nothing (not shown).
Reading Measure(kbtest::HeadlessGame& game, engine::Text& label) {
    Reading r{label.text};
    const engine::UIRect* rect = label.sceneObject()->Get<engine::UIRect>();
    if (!rect) return r;
    game.Frames(1);
    engine::Image shown = Capture();
    // The letters go, a plate behind them stays (its alpha follows the label's).
    constexpr float kFaint = 1e-4f;
    float alpha = label.color.a, plateAlpha = label.plateColor.a;
    label.color.a = kFaint;
    label.plateColor.a = plateAlpha * alpha / kFaint;
    game.Frames(1);
    engine::Image hidden = Capture();
    label.color.a = alpha;
    label.plateColor.a = plateAlpha;
    game.Frames(1);
    engine::Image again = Capture();  // what moves on its own between frames is not the label
    engine::Vec2 screen = engine::Input::screenSize();
    engine::Box2 box = rect->screenRect();
    int x0 = std::max(0, int(box.min.x)), x1 = std::min(int(screen.x) - 1, int(box.max.x));
    int y0 = std::max(0, int(box.min.y)), y1 = std::min(int(screen.y) - 1, int(box.max.y));
    std::vector<std::pair<int, double>> letters;  // change, contrast
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Rgb a = PixelAt(shown, x, y), b = PixelAt(hidden, x, y);
            if (Change(a, PixelAt(again, x, y)) >= kLetterChange) continue;
            if (int c = Change(a, b); c >= kLetterChange) letters.push_back({c, Contrast(a, b)});
        }
    r.letterPixels = letters.size();
    if (letters.size() < kFewestLetterPixels) return r;
    std::sort(letters.begin(), letters.end(), [](const auto& p, const auto& q) { return p.first > q.first; });
    letters.resize(letters.size() / 2);
    std::sort(letters.begin(), letters.end(), [](const auto& p, const auto& q) { return p.second < q.second; });
    r.contrast = letters[letters.size() / 2].second;
    return r;
}

// The label's alpha with the groups above it folded in: a label in a faded-out screen is not on
// the screen, and measuring it would only read what changes behind it.
static float ShownAlpha(const engine::Text& label) {
    float alpha = label.color.a;
    for (engine::Transform* t = &label.sceneObject()->transform(); t; t = t->parent())
        if (const auto* group = t->sceneObject()->Get<engine::UIGroup>()) alpha *= group->alpha;
    return alpha;
}

TEST(TextContrastScreenshot, EveryStartScreenLabelIsReadableOnEveryTheme) {
    size_t worlds = 0;
    for (size_t world = 0;; ++world) {
        kbtest::HeadlessGame game;
        engine::WindowOpenResult opened = kbtest::ShowGame(game, kWidth, kHeight);
        if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
        ASSERT_TRUE(opened.ok()) << opened.message;
        ASSERT_TRUE(kbtest::StartGameAt(game, int(world) * kLevelsPerWorld + kLevelIntoTheWorld));
        worlds = WorldManager::Instance()->Themes.size();
        ASSERT_EQ(GameManager::Instance()->status, GameManager::Status::MainMenu);
        game.Seconds(1.2f);
        std::string theme = WorldManager::Instance()->CurrentTheme()->path();
        kbtest::Shoot("start_screen_world_" + std::to_string(world + 1) + ".png");
        int measured = 0;
        for (engine::Text* label : engine::FindAll<engine::Text>()) {
            if (!label->isActiveAndEnabled() || label->text.empty() || ShownAlpha(*label) <= 0) continue;
            Reading r = Measure(game, *label);
            if (r.letterPixels < kFewestLetterPixels) continue;
            ++measured;
            EXPECT_GE(r.contrast, kLeastContrast) << theme << ": \"" << r.text << "\" (" << label->sceneObject()->name()
                                                  << ") has a contrast of " << r.contrast << ":1";
        }
        EXPECT_GE(measured, 3) << theme << ": the level label, the counters and \"TAP TO PLAY\" were measured";
        EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
        if (world + 1 >= worlds) break;
    }
    EXPECT_GE(worlds, 4u);
}

}  // namespace
