#include "game/core/flow/ScoreManager.h"

#include "game/hud/UIKillsController.h"

void ScoreManager::SetTarget(int val) {
    _target = val;
    Korvel::GameUI::UIKillsController::OnInitialize.Raise(val);
}

void ScoreManager::AddToCurrent(int val) {
    _current += val;
    Korvel::GameUI::UIKillsController::OnKilled.Raise();
}
