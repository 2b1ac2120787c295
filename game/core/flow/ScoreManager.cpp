/*
 * Keeps the kill count and target, and signals the kills counter when either changes through
 * SetTarget or AddToCurrent.
 */
#include "game/core/flow/ScoreManager.h"

#include "engine/data/Reflect.h"
#include "game/hud/UIKillsController.h"

void ScoreManager::RegisterType() {
    engine::Reflect<ScoreManager>("ScoreManager")
        .Field("_target", &ScoreManager::_target)
        .Field("_current", &ScoreManager::_current);
}

void ScoreManager::SetTarget(int val) {
    _target = val;
    Korvel::GameUI::UIKillsController::OnInitialize.Raise(val);
}

void ScoreManager::AddToCurrent(int val) {
    // OnKilled carries no amount: one signal per call, whatever val is.
    _current += val;
    Korvel::GameUI::UIKillsController::OnKilled.Raise();
}
