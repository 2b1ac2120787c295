// Placeholder of the game state machine owned by the game-flow work: the status, tutorial
// step and settings that combat code reads, and WaitAndCall.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/routines/Routine.h"
#include "game/core/Settings.h"
#include "game/core/Singleton.h"

class GameManager : public Singleton<GameManager> {
public:
    enum class Status : int32_t {
        PreIntro = 0,
        MainMenu = 1,
        Playing = 2,
        CheckingIfWon = 3,
        Celebrating = 4,
        Wait_for_player_stop = 5,
        GunShop = 6,
        GetPrize = 7,
        ChallengeOffer = 8,
        FinalizingVictory = 9,
    };
    enum class TutorialStep : int32_t {
        shoot_first = 0,
        jump_first = 1,
        jump_second = 2,
        jump_waitingForShot = 3,
        jump_waitingForGrounded = 4,
        end = 5,
    };

    Status status = Status::PreIntro;
    Settings* settings = nullptr;
    TutorialStep tutorialStep = TutorialStep::end;
    bool GameOverInLastSession = false;

    // Waits `delay` seconds of game time, then calls `callback` once; the caller starts it.
    static engine::Routine WaitAndCall(float delay, std::function<void()> callback) {
        co_await engine::WaitSeconds(delay);
        callback();
    }
};
