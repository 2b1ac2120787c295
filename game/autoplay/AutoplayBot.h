// AutoplayBot: plays the game like a person, through the pointer only (`kickback --autoplay`,
// tests). Each frame, before the input state is built, it looks at the world and queues the
// finger's next event: it accepts the consent dialog in the loader, taps the start hand and
// the screens' continue and close buttons, plays the two tutorial levels their way (a tap
// towards the enemy; a low tap, then a tap at the enemy from the air), shoots the enemies it
// sees in a clear line (leading the moving ones) and, when it sees none, fires the shot whose
// recoil lands it where it will (see JumpPlanner), waiting for each landing; a jump that went
// nowhere or not where planned is not made again from there, and a level with no kill for
// minutes is restarted from the pause menu (a lost attempt). One line per finished attempt
// goes to the sink:
//     level N: won, shots S, seconds T
//     level N: lost, shots S, seconds T
// (N the level number as LevelManager counts it; a challenge level prints `challenge K`, K
// its index in the challenge set; S the shots the bot fired; T the game seconds from the
// level's set-up to the win or the death, one decimal.)
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/input/InputSource.h"
#include "game/autoplay/BotScreenChoices.h"
#include "game/autoplay/JumpMemory.h"
#include "game/autoplay/JumpPlanner.h"
#include "game/autoplay/PointerGesture.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine
class EnemyController;
class GameManager;
class PlayerController;

class AutoplayBot final : public engine::InputSource {
public:
    struct Result {
        int level = 0;  // normal level number, or challenge index when challenge
        bool challenge = false;
        bool won = false;
        int shots = 0;
        double seconds = 0;  // game time of the attempt
    };
    using LineSink = std::function<void(const std::string&)>;

    static constexpr float kHandGuardSeconds = 0.5f;       // the start hand ignores earlier taps
    static constexpr float kAfterShotSeconds = 0.25f;      // real time given a shot to take effect
    static constexpr float kAfterJumpSeconds = 0.3f;       // real time before looking for the landing
    static constexpr float kAfterTapSeconds = 0.5f;        // between two taps on the screens
    static constexpr float kWedgedSeconds = 1.0f;          // at rest off a platform this long: wedged
    static constexpr float kTutorialLowTapHeight = 0.15f;  // of the screen height: inside the jump zone
    static constexpr float kFlightSlackSeconds = 0.15f;    // added to a shot's flight before shooting again
    static constexpr float kCelebrationSeconds = 2.5f;     // game time the level end's screens get to come up
    static constexpr float kRevealSeconds = 6.0f;          // the same when the level revealed a skin (its bar fills first)
    static constexpr float kGiveUpSeconds = 120.0f;        // game time without a kill before the level is restarted

    // Lines go to `sink` (stdout, flushed, when empty).
    explicit AutoplayBot(LineSink sink = {});
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void Poll(uint64_t frame) override;

    // Every finished attempt so far, in order.
    const std::vector<Result>& results() const { return results_; }
    static std::string Format(const Result& r);

private:
    struct Pending {
        engine::Ref<EnemyController> enemy;
        double until = 0;  // real time the shot at it has landed by
    };
    struct Tracked {
        engine::Ref<EnemyController> enemy;
        engine::Vec3 position;
        engine::Vec3 velocity;
    };

    void OnLevelBuilt();
    void CheckOutcome(GameManager& game, PlayerController* player);
    void Finish(bool won);
    void Act(GameManager& game, PlayerController* player);
    void Tutorial(GameManager& game, PlayerController& player);
    void Fight(PlayerController& player);
    bool ShootVisible(PlayerController& player, const engine::Vec3& pivot);
    bool ShootBarrel(PlayerController& player, const engine::Vec3& pivot);
    bool Jump(PlayerController& player);
    // Aims along `aim` as a jump from `feet` meant to come down at `landing` (nullopt: anywhere
    // but here), to be judged by the next jump (JumpMemory).
    bool JumpAlong(const engine::Vec3& pivot, const engine::Vec3& feet, engine::Vec2 aim,
                   std::optional<engine::Vec3> landing);
    bool Unstick(PlayerController& player);
    bool RecoilIsDeadly(PlayerController& player, engine::Vec2 aim) const;
    // The body's flight from now on, with no shot, meets a saw or a barrel.
    bool FallIsDeadly(PlayerController& player) const;
    JumpPlanner::Launch LaunchOf(const PlayerController& player) const;
    struct Incoming {
        engine::Vec3 direction;  // the bullet's flight
        engine::Vec3 miss;       // from its closest approach to the body's centre
    };
    std::optional<Incoming> IncomingBullet(const PlayerController& player) const;
    static engine::Vec2 AwayFrom(const Incoming& bullet);
    // Restarts the level from the pause menu when nothing was killed for kGiveUpSeconds; true
    // while doing so.
    bool GiveUp();
    bool TapStartHand();
    bool TapScreenButton();
    // Answers the screen that asks for a choice (BotScreenChoices); true when it tapped or
    // is waiting for that screen.
    bool AnswerScreen(const GameManager& game, const PlayerController* player);
    // The names of the buttons a tap would reach now.
    std::vector<std::string> ReachableButtons() const;
    void NoticeNewGuns();
    // Taps the first reachable interactable button with one of these object names, in order.
    bool TapButtonNamed(std::span<const char* const> names);
    // Closes the ad on screen once it lets itself be closed; true while an ad covers the game.
    bool CloseAd();
    bool TapTowardsEnemy(PlayerController& player);
    // Queues a full aim along `direction` (plane of play) from the arm pivot; false when no
    // finger point for it fits on the screen clear of the UI.
    bool AimAlong(const engine::Vec3& pivot, engine::Vec2 direction);
    // The finger point aiming along `direction` from `from`; clearOfUI: not on a UI element
    // (the game ignores presses there).
    bool FingerFor(const engine::Vec3& from, engine::Vec2 direction, engine::Vec2& finger, bool clearOfUI = true) const;
    void Wait(float realSeconds);
    void TrackEnemies();
    engine::Vec3 VelocityOf(const EnemyController& e) const;
    engine::Camera* AimCamera() const;
    float RecoilSpeed(const GameManager& game, const PlayerController& player) const;

    LineSink sink_;
    engine::SlotToken levelToken_ = 0;
    PointerGesture gesture_;
    JumpPlanner planner_;
    std::vector<Result> results_;
    std::vector<EnemyController*> enemies_;
    std::vector<Tracked> tracked_;
    std::vector<Pending> pending_;  // enemies with a shot on its way
    double stuckSince_ = -1;        // game time the body came to rest off any platform (-1: it has not)
    JumpMemory jumps_;
    double trackedAt_ = 0;
    Result attempt_;
    bool attemptOpen_ = false;
    double attemptStart_ = 0;
    double readyAt_ = 0;     // real time before which the bot does nothing new
    double menuSince_ = -1;  // game time the start screen came up (-1: not up)
    double celebratingSince_ = -1;  // game time the level end's screens started (-1: not up)
    BotScreenChoices choices_;
    size_t unlockedGuns_ = 0;  // length of the saved unlock list last seen
    int revealedSkinAtStart_ = -1;  // the saved last revealed skin when the level was set up
    int enemiesAlive_ = 0;          // the fewest live enemies seen this attempt
    double progressAt_ = 0;         // game time of the last kill (or of the set-up)
};
