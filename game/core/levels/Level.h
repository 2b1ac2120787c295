// On the root of every level template: its set-up prepares the player, the score and the
// screens for a new attempt and puts the game state machine into PreIntro.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class Level : public engine::Component {
public:
    engine::Ref<engine::SceneObject> playerSpawnPoint;  // where the player character starts
    int32_t EnemiesN = 0;                               // the win target found at set-up

    void Init();
    // The player to the spawn point (the level's own position without one). Done as soon as the
    // level is built too: the body, left where the last level ended, would otherwise push the
    // new level's enemies about (into a barrel or a saw) while the level waits to be set up.
    void PlacePlayer();

    static void RegisterType();
};
