// The game's own level object templates and themes: every template builds without a data
// error, and every theme dresses them as its materials say (plants removed, walls hidden,
// square grounds and challenge crates where a material is missing).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "game/GameTypes.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/worlds/WorldManager.h"
#include "game/level_objects/BackgroundParallaxBehaviour.h"
#include "game/level_objects/CrateBehaviour.h"
#include "game/level_objects/GroundBehaviour.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/ThemeObject.h"

using namespace engine;

namespace {

// These are file names under templates/level_objects/. Plant, Wall and SideWall are also looked up
// as object names after building, so renaming such a template means changing the checks too.
const char* const kTemplates[] = {"Platform", "PlatformBroken", "PlatformOneWay", "Ground",
                                  "Wall",     "Crate",          "Plant",          "Barrel",
                                  "Saw",      "Background",     "SideWall"};
// The order matters: the first four become the entries of worlds->Themes, and kThemes[world] is
// used to name them in failure messages. Challenge is stored elsewhere, so it has to stay last or
// the names would shift.
const char* const kThemes[] = {"Meadow", "Desert", "Snow", "Factory", "Challenge"};

TEST(LevelObjectDataTest, EveryThemeDressesEveryTemplate) {
    Engine engine;
    // The types must be known before InitData and the loads that follow, since data files are
    // turned into objects of these types.
    RegisterEngineDataTypes();
    RegisterGameTypes();
    ASSERT_TRUE(InitData(KB_SOURCE_DATA_DIR));
    // Created before the themes are loaded, so data errors from themes and templates alike are
    // there when the first world is checked.
    DataErrorCollector collector;
    Settings settings;
    GameManager::Instance()->settings = &settings;
    Korvel::LevelManagement::TemplateLevelManager loader;  // holds the level number
    LevelManager::Instance()->templateLevelManager = &loader;
    WorldManager* worlds = WorldManager::Instance();
    for (const char* name : kThemes) {
        // The conditional assignment below evaluates only the branch it picks, so Themes grows by
        // one slot for an ordinary theme and not for Challenge.
        ThemeObject* theme = AssetDatabase::Load<ThemeObject>(std::string("assets/themes/") + name);
        ASSERT_NE(theme, nullptr) << name;
        (std::string(name) == "Challenge" ? worlds->ChallengeTheme : worlds->Themes.emplace_back()) = theme;
    }
    // A fresh set of level objects, as a newly built level has.
    auto buildAll = [&] {
        // The copies share one parent, so destroying that parent removes the whole set.
        SceneObject* level = engine.CreateObject("Level");
        for (const char* t : kTemplates)
            EXPECT_NE(Templates::Load(std::string("templates/level_objects/") + t).Instantiate(level), nullptr) << t;
        return level;
    };

    for (size_t world = 0; world < worlds->Themes.size(); ++world) {
        const ThemeObject& theme = *worlds->Themes[world];
        SCOPED_TRACE(kThemes[world]);
        SceneObject* level = buildAll();
        for (const DataError& e : collector.errors()) ADD_FAILURE() << e.ToString();
        // The first level of each world: with a cardinality of 10, world 2 would start at level
        // index 20. Decorate works out the theme from this number, so it is set before the call.
        loader.currLevelIndex = int(world) * settings.WorldUnlockLevelCardinality;
        worlds->Decorate();
        ASSERT_EQ(theme.Backgrounds.size(), 3u) << "three times of day";
        // A theme without a plant material may either remove the plant or switch it off, so a null
        // result and an inactive object are both accepted.
        SceneObject* plant = FindObject("Plant");
        if (!theme.PlantMaterial) {
            EXPECT_TRUE(plant == nullptr || !plant->activeSelf());
        } else {
            ASSERT_NE(plant, nullptr);
            EXPECT_EQ(plant->Get<MeshRenderer>()->sharedMaterial(), theme.PlantMaterial);
        }
        // A missing wall material turns off only the renderer. The wall object stays in the level
        // and can still be found.
        EXPECT_EQ(FindObject("Wall")->Get<MeshRenderer>()->enabled(), theme.WallMaterial != nullptr);
        auto* ground = FindFirst<GroundBehaviour>();
        // The square mesh stands in for the normal ground exactly when the theme has no ground
        // material.
        EXPECT_EQ(ground->MeshSquared->sceneObject()->activeSelf(), theme.GroundMaterial == nullptr);
        auto* platform = FindFirst<PlatformBehaviour>();
        EXPECT_EQ(platform->BeamsContainer->activeSelf(), !theme.HidePlatformBeams);
        EXPECT_EQ(platform->FullPlatform->Get<MeshRenderer>()->sharedMaterial(), theme.PlatformMaterial);
        auto* background = FindFirst<BackgroundParallaxBehaviour>();
        EXPECT_TRUE(background->_layer1Active && background->_layer4Active);
        // The side wall takes the theme's material on a renderer that stays off in play.
        const MeshRenderer* side = FindObject("SideWall")->Get<MeshRenderer>();
        EXPECT_NE(theme.SideWallMaterial, nullptr);
        EXPECT_EQ(side->sharedMaterial(), theme.SideWallMaterial);
        EXPECT_FALSE(side->enabled());
        EXPECT_EQ(side->sceneObject()->tag(), "Limit");
        Destroy(level);
        // The frame lets the removal finish. Otherwise the searches by name and type in the next
        // world could return objects of this one.
        engine.RunFrame();
    }

    SharedBool challenge;
    // The level index still points at the last ordinary world, Factory, so the challenge materials
    // found below show that challenge mode takes precedence over the level number.
    challenge.SetValue(true);
    worlds->challengeMode = &challenge;
    // The previous set was destroyed, so Decorate needs a new one to dress.
    buildAll();
    worlds->Decorate();
    auto* crate = FindFirst<CrateBehaviour>();
    // The special crate box is shown only when the challenge theme has no crate material of its
    // own, the same rule as for the square ground.
    EXPECT_EQ(crate->BoxChallenge->sceneObject()->activeSelf(), worlds->ChallengeTheme->CrateMaterial == nullptr);
    EXPECT_EQ(FindFirst<PlatformBehaviour>()->FullPlatform->Get<MeshRenderer>()->sharedMaterial(),
              worlds->ChallengeTheme->PlatformMaterial);
    EXPECT_NE(worlds->ChallengeTheme->SideWallMaterial, nullptr);
    EXPECT_EQ(FindObject("SideWall")->Get<MeshRenderer>()->sharedMaterial(), worlds->ChallengeTheme->SideWallMaterial);
}

}  // namespace
