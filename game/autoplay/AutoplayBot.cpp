#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/AdsScreens.h"
#include "engine/services/ConsentDialog.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/autoplay/BotAim.h"
#include "game/autoplay/BotSight.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/input/InputManager.h"

using Korvel::LevelManagement::LevelLoadManager;
using Status = GameManager::Status;
using Step = GameManager::TutorialStep;

namespace {

// Finger distances from the pivot (of the screen height) tried in turn when the longer ones
// leave the screen or land on a UI control.
constexpr float kReaches[] = {BotAim::kReach,        BotAim::kReach * 0.7f,   BotAim::kReach * 0.4f,
                              BotAim::kReach * 0.2f, BotAim::kReach * 0.075f, BotAim::kReach * 0.025f};
// Names of the screens' buttons that move the game on, most wanted first.
constexpr const char* kMoveOnButtons[] = {"ButtonContinue", "ButtonClose", "ButtonNoThanks", "ButtonSkip"};
// The consent dialog is accepted as it stands (both choices on).
constexpr const char* kConsentButtons[] = {engine::ConsentDialog::kAcceptButtonName};
constexpr const char* kAdButtons[] = {engine::AdsScreens::kCloseButton};
constexpr const char* kPauseButtons[] = {"ButtonPause"};
constexpr const char* kRestartButtons[] = {"ButtonRestart"};
constexpr float kStandingSpeed = 1.0f;  // on a platform and this slow: ready to jump again
constexpr float kMinTrackSeconds = 1e-4f;
constexpr float kBulletLookahead = 0.8f;        // real seconds of an enemy bullet's flight looked ahead
constexpr float kBulletDanger = 1.1f;           // passing nearer the body's centre than this hits it
constexpr float kScreenBorderFraction = 0.03f;  // of the screen width, kept clear for shots
// Heights over an enemy's body centre a tutorial tap may point at (the body is 2 high): the
// centre first, then up and down, for a player seen near the screen's edge.
constexpr float kBodyHeights[] = {0.0f, 0.5f, 0.9f, -0.5f, -0.9f};
constexpr float kTutorialProbeDistance = 100.0f;  // the tutorial's own test reaches as far
constexpr float kBlastSafety = 1.0f;              // kept between the player and a blast it sets off
constexpr float kLineSlack = 0.5f;                // a shot's line runs a little past its mark
constexpr int kUnstickAims = 24;
constexpr float kUnstickStepDegrees = 360.0f / kUnstickAims;

bool IsWon(Status s) {
    switch (s) {
        case Status::Wait_for_player_stop:
        case Status::GunShop:
        case Status::GetPrize:
        case Status::FinalizingVictory:
        case Status::Celebrating:
        case Status::ChallengeOffer:
            return true;
        default:
            return false;
    }
}

// Inside the screen by a small border (a projectile leaving the screen is removed).
bool OnScreen(engine::Vec2 p) {
    engine::Vec2 screen = engine::Input::screenSize();
    float border = screen.x * kScreenBorderFraction;
    return p.x >= border && p.y >= border && p.x <= screen.x - border && p.y <= screen.y - border;
}

bool IsUnder(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The centre of a UI element that is laid out with a size, or nullopt.
std::optional<engine::Vec2> CenterOf(const engine::SceneObject& o) {
    const engine::UIRect* r = o.Get<engine::UIRect>();
    if (!r) return std::nullopt;
    engine::Vec2 size = r->screenRect().size();
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return r->screenRect().center();
}

// A tap there reaches `o` (the topmost touchable graphic at the point is on it or below it).
bool Reaches(const engine::SceneObject& o, engine::Vec2 at) {
    engine::UISystem* ui = engine::UISystem::Instance();
    engine::Graphic* top = ui ? ui->Raycast(at) : nullptr;
    return top && IsUnder(top->sceneObject(), &o);
}

}  // namespace

AutoplayBot::AutoplayBot(LineSink sink) : sink_(std::move(sink)) {
    if (!sink_)
        sink_ = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
    levelToken_ = LevelLoadManager::OnLevelLoaded.Add([this] { OnLevelBuilt(); });
}

AutoplayBot::~AutoplayBot() { LevelLoadManager::OnLevelLoaded.Remove(levelToken_); }

std::string AutoplayBot::Format(const Result& r) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %d: %s, shots %d, seconds %.1f", r.challenge ? "challenge" : "level", r.level,
                  r.won ? "won" : "lost", r.shots, r.seconds);
    return line;
}

// ---------------------------------------------------------------- attempts

void AutoplayBot::OnLevelBuilt() {
    GameManager* game = GameManager::InstanceOrNull();
    LevelManager* levels = LevelManager::InstanceOrNull();
    attempt_ = Result{};
    attempt_.challenge = game && game->InChallengeMode();
    attempt_.level = levels ? levels->Current() : 0;
    if (attempt_.challenge) {
        SaveManager* save = SaveManager::InstanceOrNull();
        int count = levels ? levels->ChallengeLevelsCardinality() : 0;
        int next = save && save->gameData ? save->gameData->LastChallengeIndex + 1 : 0;
        attempt_.level = count > 0 ? next % count : next;
    }
    attemptOpen_ = true;
    attemptStart_ = engine::Time::timeAsDouble();
    choices_.NewLevel();
    SaveManager* saved = SaveManager::InstanceOrNull();
    revealedSkinAtStart_ = saved && saved->gameData ? saved->gameData->LastRevealedSkinIndex : -1;
    planner_.ForgetLandings();
    bool retry = !results_.empty() && !results_.back().won && results_.back().challenge == attempt_.challenge &&
                 results_.back().level == attempt_.level;
    jumps_.NewAttempt(retry);
    enemiesAlive_ = std::numeric_limits<int>::max();
    progressAt_ = attemptStart_;
    tracked_.clear();
    pending_.clear();
    stuckSince_ = -1;
}

void AutoplayBot::CheckOutcome(GameManager& game, PlayerController* player) {
    if (!attemptOpen_) return;
    if (IsWon(game.status))
        Finish(true);
    else if (player && player->dead)
        Finish(false);
}

void AutoplayBot::Finish(bool won) {
    attemptOpen_ = false;
    attempt_.won = won;
    attempt_.seconds = engine::Time::timeAsDouble() - attemptStart_;
    results_.push_back(attempt_);
    sink_(Format(attempt_));
}

// ---------------------------------------------------------------- the frame

void AutoplayBot::Poll(uint64_t /*frame*/) {
    if (gesture_.PlayNext()) return;
    GameManager* game = GameManager::InstanceOrNull();
    if (!game) {
        // The loader scene: the consent dialog may be waiting for an answer.
        if (engine::Time::unscaledTimeAsDouble() >= readyAt_ && TapButtonNamed(kConsentButtons)) Wait(kAfterTapSeconds);
        gesture_.PlayNext();
        return;
    }
    PlayerController* player = PlayerController::Instance.Get();
    TrackEnemies();
    CheckOutcome(*game, player);
    if (game->status == Status::MainMenu) {
        if (menuSince_ < 0) menuSince_ = engine::Time::timeAsDouble();
    } else {
        menuSince_ = -1;
    }
    if (game->status == Status::Celebrating) {
        if (celebratingSince_ < 0) celebratingSince_ = engine::Time::timeAsDouble();
    } else {
        celebratingSince_ = -1;
    }
    NoticeNewGuns();
    if (engine::Time::unscaledTimeAsDouble() < readyAt_) return;
    Act(*game, player);
    gesture_.PlayNext();
}

void AutoplayBot::Wait(float realSeconds) { readyAt_ = engine::Time::unscaledTimeAsDouble() + realSeconds; }

void AutoplayBot::Act(GameManager& game, PlayerController* player) {
    if (CloseAd()) return;
    if (AnswerScreen(game, player)) return;
    if (player && player->dead) {
        if (TapScreenButton()) Wait(kAfterTapSeconds);
        return;
    }
    switch (game.status) {
        case Status::MainMenu:
            if (engine::Time::timeAsDouble() - menuSince_ >= kHandGuardSeconds && TapStartHand())
                Wait(kAfterTapSeconds);
            return;
        case Status::Wait_for_player_stop:
            if (player && Unstick(*player)) Wait(kAfterJumpSeconds);
            return;
        case Status::Playing:
            // Before the first set-up the state machine may already say Playing over a level
            // that is still being built; the set-up then starts the level over.
            if (!player || !attemptOpen_) return;
            if (GiveUp()) return;
            if (game.tutorialStep != Step::end)
                Tutorial(game, *player);
            else
                Fight(*player);
            return;
        case Status::Celebrating: {
            // A revealed skin is offered once its bar has filled, after the level complete
            // popup is up: a person waits for it before moving on.
            SaveManager* saved = SaveManager::InstanceOrNull();
            bool revealed = saved && saved->gameData && saved->gameData->LastRevealedSkinIndex > revealedSkinAtStart_;
            float wait = revealed ? kRevealSeconds : kCelebrationSeconds;
            if (engine::Time::timeAsDouble() - celebratingSince_ < wait) return;
            if (TapScreenButton()) Wait(kAfterTapSeconds);
            return;
        }
        case Status::GunShop:
        case Status::GetPrize:
        case Status::ChallengeOffer:
            if (TapScreenButton()) Wait(kAfterTapSeconds);
            return;
        default:
            return;
    }
}

// A person who has killed nothing for minutes starts the level over from the pause menu; the
// attempt counts as lost, and the retry opens otherwise.
bool AutoplayBot::GiveUp() {
    BotSight::LiveEnemies(enemies_, false);
    int alive = int(enemies_.size());
    double now = engine::Time::timeAsDouble();
    if (alive < enemiesAlive_) {
        enemiesAlive_ = alive;
        progressAt_ = now;
    }
    if (now - progressAt_ < kGiveUpSeconds) return false;
    if (TapButtonNamed(kRestartButtons)) {
        Finish(false);
        Wait(kAfterTapSeconds);
        return true;
    }
    if (!TapButtonNamed(kPauseButtons)) return false;
    Wait(kAfterTapSeconds);
    return true;
}

// ---------------------------------------------------------------- screens

bool AutoplayBot::TapStartHand() {
    std::optional<engine::Vec2> at;
    engine::Engine::Get().ForEachObject([&](engine::SceneObject* o) {
        if (!at && o->name() == "Hand") at = CenterOf(*o);
    });
    if (!at) return false;
    gesture_.Tap(*at);
    return true;
}

bool AutoplayBot::TapScreenButton() { return TapButtonNamed(kMoveOnButtons); }

bool AutoplayBot::AnswerScreen(const GameManager& game, const PlayerController* player) {
    // A player who has seen the video tutorial skips it once its skip button shows.
    if (Korvel::VideoTutorial::VideoTutorialManager::isActive) {
        const char* skip[] = {"ButtonSkipVideo"};
        if (TapButtonNamed(skip)) {
            Wait(kAfterTapSeconds);
            return true;
        }
    }
    // In play nothing asks for an answer unless an offer has frozen the game or the player
    // is down.
    bool down = player && player->dead;
    if (game.status == Status::Playing && engine::Time::timeScale() > 0 && !down) return false;
    std::vector<std::string> reachable = ReachableButtons();
    auto visible = [&](std::string_view name) {
        return std::find(reachable.begin(), reachable.end(), name) != reachable.end();
    };
    bool onMainMenu = game.status == Status::MainMenu;
    std::string choice = choices_.Choose(visible, onMainMenu);
    if (choice.empty()) return false;
    if (choice == BotScreenChoices::kWait) return true;
    const char* names[] = {choice.c_str()};
    if (!TapButtonNamed(names)) return false;
    choices_.Tapped(choice);
    Wait(kAfterTapSeconds);
    return true;
}

std::vector<std::string> AutoplayBot::ReachableButtons() const {
    std::vector<std::string> names;
    for (engine::Button* b : engine::FindAll<engine::Button>()) {
        engine::SceneObject* o = b->sceneObject();
        if (!b->IsInteractable()) continue;
        std::optional<engine::Vec2> at = CenterOf(*o);
        if (at && Reaches(*o, *at)) names.push_back(o->name());
    }
    return names;
}

void AutoplayBot::NoticeNewGuns() {
    SaveManager* save = SaveManager::InstanceOrNull();
    if (!save || !save->gameData) return;
    size_t unlocked = save->gameData->UnlockedGunsIndexesOrderedList.size();
    if (unlockedGuns_ != 0 && unlocked > unlockedGuns_) choices_.GunUnlocked();
    unlockedGuns_ = unlocked;
}

bool AutoplayBot::TapButtonNamed(std::span<const char* const> names) {
    std::vector<engine::Button*> buttons = engine::FindAll<engine::Button>();
    for (const char* name : names) {
        for (engine::Button* b : buttons) {
            engine::SceneObject* o = b->sceneObject();
            if (o->name() != name || !b->IsInteractable()) continue;
            std::optional<engine::Vec2> at = CenterOf(*o);
            if (!at || !Reaches(*o, *at)) continue;
            gesture_.Tap(*at);
            return true;
        }
    }
    return false;
}

// An ad covers the game: wait for it to let itself be closed (a rewarded video only pays out
// when watched to the end), then close it.
bool AutoplayBot::CloseAd() {
    if (!engine::AdsMediation::IsShowingAd()) return false;
    if (TapButtonNamed(kAdButtons)) Wait(kAfterTapSeconds);
    return true;
}

// ---------------------------------------------------------------- the tutorials

// The first tap of each tutorial waits for the character to stand: the tutorial takes the tap
// even when the gun is not loaded yet (before the first landing), and then waits for no other.
void AutoplayBot::Tutorial(GameManager& game, PlayerController& player) {
    bool standing = player._onPlatform && player.Velocity().Length() <= kStandingSpeed;
    switch (game.tutorialStep) {
        case Step::shoot_first:
            if (standing && TapTowardsEnemy(player)) Wait(kAfterShotSeconds);
            return;
        case Step::jump_waitingForShot:
            if (TapTowardsEnemy(player)) Wait(kAfterShotSeconds);
            return;
        case Step::jump_first: {
            if (!standing || Korvel::VideoTutorial::VideoTutorialManager::isActive) return;
            engine::Vec2 screen = engine::Input::screenSize();
            gesture_.Tap({screen.x * 0.5f, screen.y * kTutorialLowTapHeight});
            ++attempt_.shots;
            Wait(kAfterShotSeconds);
            return;
        }
        default:
            return;
    }
}

// The tutorial takes a tap when the line from the body's centre towards the finger meets an
// enemy, then fires along the line from the arm pivot: the finger goes on the pivot's line to
// a point of the enemy's body, and is kept when the centre's line meets that enemy too.
bool AutoplayBot::TapTowardsEnemy(PlayerController& player) {
    engine::Camera* cam = AimCamera();
    if (!cam) return false;
    engine::Vec3 pivot = player.RotatingArmPivot->transform().position();
    engine::Vec3 center = player.WorldCapsuleCenter();
    engine::Vec2 centerOnScreen = cam->WorldToScreenPoint(center).xy();
    uint32_t enemyMask = engine::LayerMask::GetMask({"Enemy"});
    BotSight::LiveEnemies(enemies_, true);
    for (EnemyController* e : enemies_) {
        for (float height : kBodyHeights) {
            engine::Vec3 target = e->WorldCapsuleCenter() + engine::Vec3{0, height, 0};
            engine::Vec2 finger;
            // The tutorial screens lie over the whole screen; the tutorial reads the tap through them.
            if (!FingerFor(pivot, (target - pivot).xy(), finger, false)) continue;
            engine::Vec2 d = (finger - centerOnScreen).Normalized();
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(center, {d.x, d.y, 0}, kTutorialProbeDistance, hit, enemyMask)) continue;
            if (!hit.sceneObject() || hit.sceneObject()->GetInParent<EnemyController>() != e) continue;
            gesture_.Tap(finger);
            ++attempt_.shots;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- play

void AutoplayBot::Fight(PlayerController& player) {
    InputManager* input = InputManager::InstanceOrNull();
    if (!input || input->inhibited) return;
    engine::Vec3 pivot = player.RotatingArmPivot->transform().position();
    GameManager* game = GameManager::InstanceOrNull();
    bool unlimited = (game && game->InChallengeMode()) || player.settings->InfiniteBullets;
    bool loaded = player.currentBullets > 0 || unlimited;
    bool standing = player._onPlatform && player.Velocity().Length() <= kStandingSpeed;
    // An enemy bullet about to hit: standing, jump away at once; in the air, a shot's recoil
    // moves the body (at an enemy if one is in line, else straight across the bullet's path).
    if (std::optional<Incoming> bullet = IncomingBullet(player)) {
        if (standing && Jump(player)) {
            Wait(kAfterJumpSeconds);
            return;
        }
        if (!standing && loaded && (ShootVisible(player, pivot) || AimAlong(pivot, AwayFrom(*bullet)))) {
            Wait(kAfterShotSeconds);
            return;
        }
    }
    // Coming down into a saw or onto a barrel: a shot's recoil steers the body elsewhere.
    if (!standing && loaded && FallIsDeadly(player) && Jump(player)) {
        Wait(kAfterShotSeconds);
        return;
    }
    if (loaded && (ShootVisible(player, pivot) || ShootBarrel(player, pivot))) {
        Wait(kAfterShotSeconds);
        return;
    }
    if (standing && Jump(player)) {
        Wait(kAfterJumpSeconds);
        return;
    }
    if (Unstick(player)) Wait(kAfterJumpSeconds);
}

// Every shot is also a jump: its recoil must not carry the body into a saw.
bool AutoplayBot::RecoilIsDeadly(PlayerController& player, engine::Vec2 aim) const {
    bool deadly = false;
    JumpPlanner::Fly(LaunchOf(player), aim.Normalized(), &deadly);
    return deadly;
}

bool AutoplayBot::FallIsDeadly(PlayerController& player) const {
    bool deadly = false;
    JumpPlanner::Coast(LaunchOf(player), &deadly);
    return deadly;
}

JumpPlanner::Launch AutoplayBot::LaunchOf(const PlayerController& player) const {
    GameManager* game = GameManager::InstanceOrNull();
    JumpPlanner::Launch launch;
    launch.feet = player.transform().position();
    launch.velocity = player.Velocity();
    launch.recoil = game ? RecoilSpeed(*game, player) : player.Recoil(Settings::RecoilMode::Normal);
    launch.gravity = engine::Physics::gravity();
    launch.step = engine::Time::fixedDeltaTime();
    return launch;
}

// The first enemy bullet that will pass within kBulletDanger of the body's centre in the next
// kBulletLookahead seconds (the bullets move on real time).
std::optional<AutoplayBot::Incoming> AutoplayBot::IncomingBullet(const PlayerController& player) const {
    engine::Vec3 body = player.WorldCapsuleCenter();
    for (ProjectileController* p : engine::FindAll<ProjectileController>()) {
        if (!p->IsEnemyBullet || p->hasHit || p->_vel <= 0) continue;
        engine::Vec3 r = body - p->transform().position();
        float t = engine::Dot(r, p->_dir) / p->_vel;  // time of the closest approach
        if (t < 0 || t > kBulletLookahead) continue;
        engine::Vec3 miss = r - p->_dir * (p->_vel * t);
        if (miss.xy().Length() < kBulletDanger) return Incoming{p->_dir, miss};
    }
    return std::nullopt;
}

// The aim whose recoil throws the body straight off the bullet's path, to the side of it the body
// is on; up when it is on the path (the recoil moves the body against the aim).
engine::Vec2 AutoplayBot::AwayFrom(const Incoming& bullet) {
    constexpr float kOnPath = 0.1f;
    engine::Vec2 side{-bullet.direction.y, bullet.direction.x};
    if (bullet.miss.xy().Length() > kOnPath ? engine::Dot(side, bullet.miss.xy()) < 0 : side.y < 0) side = side * -1.0f;
    return side * -1.0f;
}

// A body at rest that is not standing on a platform is wedged (between a wall and a ledge,
// on a corner): after a while a shot aimed down throws it up and out.
bool AutoplayBot::Unstick(PlayerController& player) {
    double now = engine::Time::timeAsDouble();
    bool wedged = !player._onPlatform && player.Velocity().Length() <= PlayerController::kRestSpeed;
    if (!wedged) {
        stuckSince_ = -1;
        return false;
    }
    if (stuckSince_ < 0) stuckSince_ = now;
    if (now - stuckSince_ < kWedgedSeconds) return false;
    stuckSince_ = -1;
    return AimAlong(player.RotatingArmPivot->transform().position(), {0, -1});
}

bool AutoplayBot::ShootVisible(PlayerController& player, const engine::Vec3& pivot) {
    engine::Camera* cam = AimCamera();
    if (!cam) return false;
    BotSight::Seen onScreen = [cam](const engine::Vec3& p) { return OnScreen(cam->WorldToScreenPoint(p).xy()); };
    BotSight::LiveEnemies(enemies_, true);
    std::sort(enemies_.begin(), enemies_.end(), [&](EnemyController* a, EnemyController* b) {
        return engine::Distance(a->transform().position(), pivot) < engine::Distance(b->transform().position(), pivot);
    });
    double now = engine::Time::unscaledTimeAsDouble();
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [now](const Pending& p) { return !p.enemy || p.enemy->dead || p.until <= now; }),
                   pending_.end());
    for (EnemyController* e : enemies_) {
        bool shotAt =
            std::any_of(pending_.begin(), pending_.end(), [e](const Pending& p) { return p.enemy.Get() == e; });
        if (shotAt) continue;
        std::optional<engine::Vec3> point = BotSight::ClearShot(pivot, *e, onScreen);
        if (!point) continue;
        engine::Vec3 muzzle = BotSight::MuzzleFrom(pivot, (*point - pivot).xy());
        engine::Vec3 led = BotAim::Lead(muzzle, *point, VelocityOf(*e), player.ProjectileVelocity);
        engine::Vec2 aim = (led - pivot).xy();
        if (RecoilIsDeadly(player, aim) || !AimAlong(pivot, aim)) continue;
        // The projectile moves on real time; the shot lands after the gesture's frames and its flight.
        float flight = engine::Distance(muzzle, led) / std::max(player.ProjectileVelocity, 1.0f);
        pending_.push_back({engine::Ref<EnemyController>(e), now + flight + kFlightSlackSeconds});
        return true;
    }
    return false;
}

// A barrel whose blast reaches a live enemy and not the player is worth a shot: the enemies by it
// may be out of any clear line.
bool AutoplayBot::ShootBarrel(PlayerController& player, const engine::Vec3& pivot) {
    engine::Camera* cam = AimCamera();
    if (!cam) return false;
    BotSight::LiveEnemies(enemies_, false);
    engine::Vec3 body = player.WorldCapsuleCenter();
    for (ExplosiveBarrelBehaviour* b : engine::FindAll<ExplosiveBarrelBehaviour>()) {
        if (b->explosionTriggered || !b->canExplode) continue;
        engine::Vec3 at = b->transform().position();
        if (engine::Distance(at, body) < b->explosionRadius + kBlastSafety) continue;
        bool worth = std::any_of(enemies_.begin(), enemies_.end(), [&](EnemyController* e) {
            return engine::Distance(e->WorldCapsuleCenter(), at) < b->explosionRadius;
        });
        if (!worth || !OnScreen(cam->WorldToScreenPoint(at).xy())) continue;
        engine::Vec2 aim = (at - pivot).xy();
        engine::Vec3 muzzle = BotSight::MuzzleFrom(pivot, aim);
        engine::SceneObject* first = nullptr;
        engine::Vec3 hit;
        float reach = engine::Distance(muzzle, at) + kLineSlack;
        if (!BotSight::FirstTarget(muzzle, aim.Normalized(), reach, first, hit) || first != b->sceneObject()) continue;
        if (RecoilIsDeadly(player, aim) || !AimAlong(pivot, aim)) continue;
        return true;
    }
    return false;
}

bool AutoplayBot::Jump(PlayerController& player) {
    BotSight::LiveEnemies(enemies_, false);
    if (enemies_.empty()) return false;
    engine::Vec3 pivot = player.RotatingArmPivot->transform().position();
    JumpPlanner::Launch launch = LaunchOf(player);
    bool standing = player._onPlatform && player.Velocity().Length() <= kStandingSpeed;
    jumps_.Judge(launch.feet, standing, attempt_.shots);
    planner_.aimable = [&](engine::Vec2 aim) {
        engine::Vec2 finger;
        return !jumps_.Failed(launch.feet, aim) && FingerFor(pivot, aim, finger);
    };
    // The camera follows the player: from a landing, the level is seen as it is now shifted
    // by the move, at the same scale.
    engine::Camera* cam = AimCamera();
    if (!cam) return false;
    engine::Vec2 feetNow = cam->WorldToScreenPoint(launch.feet).xy();
    float ppu = (cam->WorldToScreenPoint(launch.feet + engine::Vec3{1, 0, 0}).xy() - feetNow).Length();
    planner_.seenFrom = [feetNow, ppu](const engine::Vec3& landing, const engine::Vec3& p) {
        return OnScreen(feetNow + (p - landing).xy() * ppu);
    };
    std::optional<JumpPlanner::Landing> plan = planner_.Plan(launch, enemies_);
    planner_.aimable = nullptr;
    planner_.seenFrom = nullptr;
    planner_.RememberLanding(launch.feet);
    if (plan) return JumpAlong(pivot, launch.feet, plan->aim, plan->feet);
    // Nowhere to land that the arcs find: a shot at the nearest enemy still moves the player;
    // when that went nowhere from here, the aims round the circle whose recoil is not deadly.
    EnemyController* nearest = *std::min_element(enemies_.begin(), enemies_.end(), [&](auto* a, auto* b) {
        return engine::Distance(a->transform().position(), pivot) < engine::Distance(b->transform().position(), pivot);
    });
    engine::Vec2 atNearest = (nearest->WorldCapsuleCenter() - pivot).xy().Normalized();
    if (!jumps_.Failed(launch.feet, atNearest) && JumpAlong(pivot, launch.feet, atNearest, std::nullopt)) return true;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kUnstickAims; ++i) {
            float degrees = kUnstickStepDegrees * float(i);
            engine::Vec2 aim{std::cos(degrees * engine::kDeg2Rad), std::sin(degrees * engine::kDeg2Rad)};
            if (jumps_.Failed(launch.feet, aim) || RecoilIsDeadly(player, aim)) continue;
            if (JumpAlong(pivot, launch.feet, aim, std::nullopt)) return true;
        }
        // Every aim has failed from here: the level has changed since (enemies moved, things
        // fell), so they are all worth a second try.
        jumps_.ForgetAt(launch.feet);
    }
    return false;
}

bool AutoplayBot::JumpAlong(const engine::Vec3& pivot, const engine::Vec3& feet, engine::Vec2 aim,
                            std::optional<engine::Vec3> landing) {
    if (!AimAlong(pivot, aim)) return false;
    jumps_.Made(feet, aim, landing, attempt_.shots);
    return true;
}

float AutoplayBot::RecoilSpeed(const GameManager& game, const PlayerController& player) const {
    return player.Recoil(game.InChallengeMode() ? player.settings->recoilModeChallenge : player.settings->recoilMode);
}

// ---------------------------------------------------------------- the finger

engine::Camera* AutoplayBot::AimCamera() const {
    // The camera the input manager measures the aim with.
    CameraBehaviour* rig = CameraBehaviour::InstanceOrNull();
    if (rig && rig->_mainCamera) return rig->_mainCamera.Get();
    return engine::Camera::main();
}

bool AutoplayBot::FingerFor(const engine::Vec3& from, engine::Vec2 direction, engine::Vec2& finger,
                            bool clearOfUI) const {
    engine::Camera* cam = AimCamera();
    if (!cam) return false;
    engine::Vec2 origin = cam->WorldToScreenPoint(from).xy();
    engine::UISystem* ui = clearOfUI ? engine::UISystem::Instance() : nullptr;
    for (float reach : kReaches) {
        std::optional<engine::Vec2> f = BotAim::FingerAlong(origin, direction, engine::Input::screenSize(), reach);
        if (!f || (ui && ui->Raycast(*f))) continue;
        finger = *f;
        return true;
    }
    return false;
}

bool AutoplayBot::AimAlong(const engine::Vec3& pivot, engine::Vec2 direction) {
    engine::Vec2 finger;
    if (!FingerFor(pivot, direction, finger)) return false;
    gesture_.Aim(finger);
    ++attempt_.shots;
    return true;
}

// ---------------------------------------------------------------- moving enemies

void AutoplayBot::TrackEnemies() {
    double now = engine::Time::timeAsDouble();
    double dt = now - trackedAt_;
    if (dt < kMinTrackSeconds) return;
    trackedAt_ = now;
    tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return !t.enemy; }),
                   tracked_.end());
    for (EnemyController* e : engine::FindAll<EnemyController>()) {
        engine::Vec3 p = e->transform().position();
        auto it = std::find_if(tracked_.begin(), tracked_.end(), [&](const Tracked& t) { return t.enemy.Get() == e; });
        if (it == tracked_.end()) {
            tracked_.push_back({engine::Ref<EnemyController>(e), p, {}});
            continue;
        }
        it->velocity = (p - it->position) * float(1.0 / dt);
        it->position = p;
    }
}

engine::Vec3 AutoplayBot::VelocityOf(const EnemyController& e) const {
    for (const Tracked& t : tracked_)
        if (t.enemy.Get() == &e) return t.velocity;
    return {};
}
