/*
 * Listens for the death event while the object lives and works out the cause from the state of the
 * world when it fires. The signs are tested in a fixed order, which decides when several hold at
 * once; shot is what remains.
 */
#include "game/balance/DeathCauseWatch.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/enemies/Knife.h"
#include "game/level_objects/SawController.h"
#include "game/player/PlayerController.h"

namespace {
constexpr const char* kPlayerDied = "PlayerDied";

// Searches the whole level, so a saw bleeding far from the body counts too.
bool ASawBleeds() {
    for (SawController* saw : engine::FindAll<SawController>())
        if (saw->_blood && saw->_blood->isPlaying()) return true;
    return false;
}

bool AMortalKnifeAt(const engine::Vec3& body) {
    for (Knife* knife : engine::FindAll<Knife>())
        if (knife->isMortal && (knife->transform().position() - body).Length() <= DeathCauseWatch::kKnifeReach)
            return true;
    return false;
}
}  // namespace

DeathCauseWatch::DeathCauseWatch() {
    Korvel::EventManager::StartListening(kPlayerDied, this, &DeathCauseWatch::OnPlayerDied, true);
}

DeathCauseWatch::~DeathCauseWatch() {
    Korvel::EventManager::StopListening(kPlayerDied, this, &DeathCauseWatch::OnPlayerDied);
}

void DeathCauseWatch::OnPlayerDied() {
    if (!cause_.empty()) return;
    PlayerController* player = PlayerController::Instance.Get();
    // Tested first, so a blast next to a bleeding saw stays a blast. Without a player, only saw or
    // shot can result.
    if (player && !player->dead)
        cause_ = "blast";
    else if (ASawBleeds())
        cause_ = "saw";
    else if (player && AMortalKnifeAt(player->transform().position()))
        cause_ = "stab";
    else
        cause_ = "shot";
}
