/*
 * Builds the templates of the normal and challenge lists inside a temporary headless game, counts
 * the enemies in each and remembers the best by list and index. StartPlaying uses that same list
 * and index to start the level in the caller's game.
 */
#include "support/BusiestLevel.h"

#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/enemies/EnemyController.h"
#include "tests/support/GameScene.h"

namespace bench {

namespace {

void Consider(const Korvel::LevelManagement::LevelSetTemplate* set, bool challenge, BusiestLevel& best) {
    if (!set) return;
    for (size_t i = 0; i < set->levelTemplates.size(); ++i) {
        engine::TemplateHandle level = set->levelTemplates[i].Get();
        std::unique_ptr<engine::SceneObject> built = level ? level.Build() : nullptr;
        if (!built) continue;
        int enemies = int(built->GetAllInChildren<EnemyController>(true).size());
        int objects = int(level.objectCount());
        // A candidate has to be strictly better to replace the best. Against 5 enemies and 80
        // objects, 5 and 81 wins while 5 and 80 is passed over, so a full tie stays with the
        // earlier level, and the normal list is searched first.
        if (best.found && (enemies < best.enemies || (enemies == best.enemies && objects <= best.objects))) continue;
        best = {true, challenge, int(i), level.path(), enemies, objects};
    }
}

}  // namespace

BusiestLevel FindBusiestLevel() {
    kbtest::HeadlessGame game;
    BusiestLevel best;
    if (!game.LoadScene("Game")) return best;
    const Korvel::LevelManagement::TemplateLevelManager* loader = LevelManager::Instance()->templateLevelManager;
    if (!loader) return best;
    Consider(loader->levelSet, false, best);
    Consider(loader->levelChallengeSet, true, best);
    return best;
}

bool StartPlaying(kbtest::HeadlessGame& game, const BusiestLevel& level) {
    bool started =
        level.challenge ? kbtest::StartChallengeAt(game, level.index) : kbtest::StartGameAt(game, level.index);
    return started && kbtest::TapToPlay(game);
}

bool InPlay() {
    GameManager::Status s = GameManager::Instance()->status;
    return s == GameManager::Status::Playing || s == GameManager::Status::CheckingIfWon;
}

}  // namespace bench
