/*
 * Turns a freshly built level into a playable attempt. Init counts the live enemies, places and
 * revives the player, and gives the count to ScoreManager as the win target. It then resets the
 * end screens, the projectile counter, the zoom and the saws, and asks for a tutorial video on
 * certain levels. The move to PreIntro comes last, when the rest is ready.
 */
#include "game/core/levels/Level.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/core/worlds/WorldManager.h"
#include "game/enemies/EnemyController.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/level_objects/SawController.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace {

// Level numbers (not template numbers) that show a video tutorial, with the video shown.
struct VideoLevel {
    int level;
    int video;
};
// The numbers are compared with the unbounded current level, not with the place in the list, so
// the videos do not return when the list repeats. Level 8, for example, raises video 1.
constexpr VideoLevel kVideoLevels[] = {{1, 0}, {8, 1}, {23, 2}};

}  // namespace

void Level::RegisterType() {
    engine::Reflect<Level>("Level")
        .Field("playerSpawnPoint", &Level::playerSpawnPoint)
        .Required()
        .Field("EnemiesN", &Level::EnemiesN);
}

void Level::PlacePlayer() {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player) return;
    player->Reposition(playerSpawnPoint ? playerSpawnPoint->transform().position() : transform().position());
}

void Level::Init() {
    // An enemy that died while the level waited to be set up cannot be killed again: counted,
    // it would leave the level unwinnable.
    EnemiesN = 0;
    for (engine::SceneObject* o : engine::FindAllWithTag("Enemy")) {
        EnemyController* enemy = o->Get<EnemyController>();
        // An object tagged as an enemy but without an EnemyController is counted too; only those
        // known to be dead are left out.
        if (!enemy || !enemy->dead) ++EnemiesN;
    }
    WorldManager::Instance()->Decorate();
    PlacePlayer();
    if (PlayerController* player = PlayerController::Instance.Get()) {
        player->SetGunDown();
        player->dead = false;
        player->Init();
        player->SetGunReady(true);
    }
    ScoreManager* score = ScoreManager::Instance();
    // The target is the number of live enemies: with 4 alive and 1 dead it is 4, and MatchWon
    // turns true at the fourth kill. With a target of 0 it would be true at once.
    score->SetTarget(EnemiesN);
    score->_current = 0;
    if (KUI::KUITemplateManager* kit = KUI::KUITemplateManager::Instance()) {
        kit->ClearLevelEndScreens();
        kit->ShowLevelLabel();
    }
    Korvel::GameUI::UIProjectileCounter::OnReset.Raise();
    CameraBehaviour::Instance()->TriggerZoomReset();
    int number = LevelManager::Instance()->Current();
    for (const VideoLevel& v : kVideoLevels)
        if (number == v.level) Korvel::VideoTutorial::VideoTutorialManager::OnShowVideo.Raise(v.video);
    for (SawController* saw : engine::FindAll<SawController>()) saw->SetBloodOn(false);
    // InGameSkipLevelButtonController waits as long as this status lasts, so its delay does not
    // run during the intro.
    GameManager::Instance()->status = GameManager::Status::PreIntro;
}
