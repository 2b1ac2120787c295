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
};
