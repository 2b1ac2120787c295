/*
 * Checks how a level number selects a world, a position in it and a background, and how the
 * progress strip shows that position. The fixture builds four themes of three backgrounds, hands
 * them to the world manager, and changes only the loader's level number between checks. Decorate
 * then passes the chosen theme and background to each Themeable, where the tests record them. The
 * strip tests reuse this fixture but give the strip its numbers and sprites directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/Settings.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/worlds/WorldManager.h"
#include "game/core/worlds/WorldProgressionManagerUI.h"
#include "game/level_objects/BackgroundObject.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

using namespace engine;

namespace {

constexpr int kThemes = 4;
constexpr int kBackgrounds = 3;

class WorldTest : public ::testing::Test {
protected:
    // The managers are fetched through Instance(), so they need the running engine. They are given
    // pointers to members of this fixture, which stays the owner.
    WorldTest() {
        engine.SetClock(std::make_unique<VirtualClock>(60.0));
        GameManager::Instance()->settings = &settings;
        LevelManager::Instance()->templateLevelManager = &loader;
        for (int t = 0; t < kThemes; ++t) {
            auto theme = std::make_unique<ThemeObject>();
            for (int b = 0; b < kBackgrounds; ++b) {
                backgrounds.push_back(std::make_unique<BackgroundObject>());
                // The theme only points to the background. Shortening a theme's list therefore
                // destroys nothing.
                theme->Backgrounds.push_back(backgrounds.back().get());
            }
            worlds()->Themes.push_back(theme.get());
            themes.push_back(std::move(theme));
        }
        // Backgrounds are stored theme by theme, so index 4 is theme 1, background 1 (1 * 3 + 1),
        // and index 7 is theme 2, background 1.
        challenge.Backgrounds = {backgrounds[4].get(), backgrounds[7].get()};
        worlds()->ChallengeTheme = &challenge;
        worlds()->challengeMode = &challengeMode;
    }
    WorldManager* worlds() { return WorldManager::Instance(); }
    void SetLevel(int level) { loader.currLevelIndex = level; }
    // Turns a theme pointer into its index so that a failure prints a number; -1 means a theme
    // that is not among the four, such as the challenge theme.
    int ThemeIndex(const ThemeObject* t) const {
        for (size_t i = 0; i < themes.size(); ++i)
            if (themes[i].get() == t) return int(i);
        return -1;
    }

    // Declared first, so it is constructed before the members below and destroyed after them.
    Engine engine;
    Settings settings;
    Korvel::LevelManagement::TemplateLevelManager loader;  // holds the level number
    std::vector<std::unique_ptr<ThemeObject>> themes;
    std::vector<std::unique_ptr<BackgroundObject>> backgrounds;
    ThemeObject challenge;
    SharedBool challengeMode;
};

TEST_F(WorldTest, WorldPositionAndBackgroundFollowTheLevelNumber) {
    struct Row {
        // The fields hold the level and the results expected for it; next is the index of the
        // following world's theme.
        int level, world, position, next, background;
    };
    // A world spans 15 levels and a background 5. Level 59 gives world 59 / 15 = 3, position 59 %
    // 15 = 14 and background 14 / 5 = 2, and the next world wraps from 4 to 0. Level 60 starts
    // over at world 0, and level 71 is position 11 there, so background 2.
    const Row rows[] = {
        {0, 0, 0, 1, 0},  {4, 0, 4, 1, 0},   {5, 0, 5, 1, 1},  {14, 0, 14, 1, 2},
        {15, 1, 0, 2, 0}, {59, 3, 14, 0, 2}, {60, 0, 0, 1, 0}, {71, 0, 11, 1, 2},
    };
    // Every Themeable in the scene is dressed, inactive ones too.
    SceneObject* holder = engine.CreateObject("Platform");
    auto* themeable = holder->AddComponent<Themeable>();
    const ThemeObject* appliedTheme = nullptr;
    const BackgroundObject* appliedBackground = nullptr;
    // Replaces what the Themeable would do with a recorder, so the test sees the exact theme and
    // background it was handed.
    themeable->Apply = [&](const ThemeObject& t, const BackgroundObject* b) {
        appliedTheme = &t;
        appliedBackground = b;
    };
    // The object stays inactive for all rows, so Decorate has to search inactive objects as well.
    holder->SetActive(false);
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        SetLevel(row.level);
        EXPECT_EQ(worlds()->Current(), row.world);
        EXPECT_EQ(worlds()->RelativeProgressionN(), row.position);
        EXPECT_EQ(ThemeIndex(worlds()->CurrentTheme()), row.world);
        EXPECT_EQ(ThemeIndex(worlds()->NextTheme()), row.next);
        worlds()->Decorate();
        EXPECT_EQ(appliedTheme, themes[size_t(row.world)].get());
        EXPECT_EQ(appliedBackground, themes[size_t(row.world)]->Backgrounds[size_t(row.background)]);
    }
}

TEST_F(WorldTest, BackgroundNumbersWrapOnThemesWithFewerBackgroundsAndChallengesUseTheChallengeTheme) {
    themes[0]->Backgrounds.resize(2);
    auto* themeable = engine.CreateObject("Crate")->AddComponent<Themeable>();
    const ThemeObject* appliedTheme = nullptr;
    const BackgroundObject* appliedBackground = nullptr;
    themeable->Apply = [&](const ThemeObject& t, const BackgroundObject* b) {
        appliedTheme = &t;
        appliedBackground = b;
    };
    // Level 12 is position 12 in world 0, so background 12 / 5 = 2. The theme now has two, and 2 %
    // 2 = 0 picks the first.
    SetLevel(12);
    worlds()->Decorate();
    EXPECT_EQ(appliedBackground, themes[0]->Backgrounds[0]) << "background 2 of a theme with 2";

    // The flag is switched on with the manager already in use, so Decorate has to read it at each
    // call.
    challengeMode.SetValue(true);
    // Levels 0 and 12 belong to world 0 and level 47 to world 3, yet all three must get the
    // challenge theme and its first background.
    for (int level : {0, 12, 47}) {
        SetLevel(level);
        worlds()->Decorate();
        EXPECT_EQ(appliedTheme, &challenge);
        EXPECT_EQ(appliedBackground, challenge.Backgrounds[0]);
    }
}

class ProgressStripTest : public WorldTest {
protected:
    static constexpr int kFills = 15;

    ProgressStripTest() {
        SceneObject* o = engine.CreateObject("WorldProgression");
        // Kept inactive until the previews and fills are connected, since activation creates the
        // strip with whatever it has by then.
        o->SetActive(false);
        o->AddComponent<UIGroup>();
        strip = o->AddComponent<WorldProgressionManagerUI>();
        strip->currentPreview = engine.CreateObject("Current", o)->AddComponent<UIImage>();
        strip->nextPreview = engine.CreateObject("Next", o)->AddComponent<UIImage>();
        strip->Fills = engine.CreateObject("Fills", o);
        for (int i = 0; i < kFills; ++i) {
            SceneObject* fill = engine.CreateObject("Fill", strip->Fills.Get());
            fill->AddComponent<UIImage>();
            // The marker must be the first child of its fill, because MarkerAt looks only there.
            engine.CreateObject("Marker", fill);
        }
        o->SetActive(true);
    }
    // A level counts as filled when its image is enabled; the object itself stays in place either
    // way.
    std::vector<bool> Filled() const {
        std::vector<bool> out;
        for (const auto& c : strip->Fills->children()) out.push_back(c->Get<UIImage>()->enabled());
        return out;
    }
    // Gives the index of the one active marker, -1 if there is none and -2 if there are several.
    // With markers 3 and 5 active, at becomes 3 and then -2, and it stays -2 for any further one.
    int MarkerAt() const {
        int at = -1;
        const auto& children = strip->Fills->children();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->children().front()->activeSelf()) at = at == -1 ? int(i) : -2;
        return at;
    }
    WorldProgressionManagerUI* strip = nullptr;
};

TEST_F(ProgressStripTest, FillsTheFinishedLevelsMarksTheCurrentOneAndFades) {
    EXPECT_EQ(strip->group->alpha, 0) << "hidden from creation";
    Log::SetQuiet(true);  // placeholders: no sprite files in this test
    const Sprite* current = Sprite::Load("sprites/test/world_a.svg");
    const Sprite* next = Sprite::Load("sprites/test/world_b.svg");
    Log::SetQuiet(false);
    // If both loads gave the same sprite, the preview checks below would pass even with the two
    // previews swapped.
    ASSERT_NE(current, next);
    strip->Show(3, current, next);
    EXPECT_EQ(strip->currentPreview->sprite, current);
    EXPECT_EQ(strip->nextPreview->sprite, next);
    std::vector<bool> expected(kFills, false);
    // Position 3 means levels 0, 1 and 2 are finished and the marker stands on the fourth child,
    // index 3.
    expected[0] = expected[1] = expected[2] = true;
    EXPECT_EQ(Filled(), expected);
    EXPECT_EQ(MarkerAt(), 3);
    // The clock advances 60 frames a second, so duration * 60 frames cover the fade; two more
    // absorb the rounding down to int.
    engine.RunFrames(int(strip->duration * 60) + 2);
    EXPECT_FLOAT_EQ(strip->group->alpha, 1);

    strip->Hide();
    // Hide only starts the fade: the strip is still fully visible until frames run, and partly
    // visible halfway through.
    EXPECT_FLOAT_EQ(strip->group->alpha, 1);
    engine.RunFrames(int(strip->duration * 60) / 2);
    EXPECT_GT(strip->group->alpha, 0);
    EXPECT_LT(strip->group->alpha, 1);
    engine.RunFrames(int(strip->duration * 60) + 2);
    EXPECT_FLOAT_EQ(strip->group->alpha, 0);

    strip->Show(0, current, next);
    // Fills and marker are checked without running a frame, so Show must set them at once; only
    // the alpha takes time.
    EXPECT_EQ(Filled(), std::vector<bool>(kFills, false));
    EXPECT_EQ(MarkerAt(), 0);
    strip->Show(kFills + 5, current, next);
    EXPECT_EQ(Filled(), std::vector<bool>(kFills, true));
    EXPECT_EQ(MarkerAt(), -1) << "past the last child: all filled, no marker";
}

}  // namespace
