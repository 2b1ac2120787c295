// A platform: theming, the beam column that reaches down to the ground, and what a projectile
// strike does (a platform built broken shatters under a player shot; every projectile is
// swallowed one frame after contact).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
class ThemeObject;
class BackgroundObject;

class PlatformBehaviour : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kShardImpulseMax = 5.0f;     // N*s, per axis, drawn from [0, max]
    static constexpr float kShardLifetime = 2.0f;       // seconds from the shatter to removal
    static constexpr float kStandDepthBelowHit = 1.0f;  // the stand sits this far below the hit
    static constexpr int kCrashSoundVariants = 3;

    // Editor-set. BeamsContainer's child 0 is the beam template, the others its copies.
    engine::Ref<engine::SceneObject> BeamsContainer;
    engine::Ref<engine::SceneObject> Stand;           // foot of the column, on the ground
    engine::Ref<engine::SceneObject> FullPlatform;    // intact model
    engine::Ref<engine::SceneObject> BrokenPlatform;  // cracked model
    engine::Ref<engine::SceneObject> PlatformShards;  // inactive group of loose pieces
    engine::Ref<engine::SceneObject> Colliders;       // holds the platform's colliders
    bool IsBroken = false;                            // built cracked; never changed at run time
    float BeamsHeight = 2.0f;                         // world units of one beam segment

    // Waits one frame, shatters a broken platform hit by a player shot, then returns the
    // projectile to the pool in every case.
    engine::Routine ProjectileRoutine(engine::SceneObject* projectile);
    // Starts ProjectileRoutine on this platform (for editor-wired events).
    void ProjectileProcedure(engine::SceneObject* projectile);

    // Edit-time column: shows the model IsBroken selects, then rebuilds the beams and places
    // the stand from a ray cast straight down from BeamsContainer. False (nothing rebuilt)
    // when the ray hits nothing. The game never calls it during play: the column saved with
    // the level is what the player sees.
    bool RebuildBeams();
    // The column's ray, cast straight down from BeamsContainer: the distance to the first hit
    // (world units), or false when nothing is below (or there is no BeamsContainer).
    bool CastBeamRay(float& distance) const;
    // The column for a ray that hit at `distance`: how many segments (the template beam
    // included, at least 1), where copy i (1-based) sits in BeamsContainer, and where the
    // Stand goes in its parent.
    static int BeamSegments(float distance, float beamsHeight);
    static engine::Vec3 BeamCopyPosition(int copy, float beamsHeight);
    static engine::Vec3 StandPosition(float distance);

    void OnEnable() override;

private:
    void ApplyTheme(const ThemeObject& theme, const BackgroundObject* background);
    void Shatter();

    // Shattering is final: shots that touched in the same frame as the first one only go back
    // to the pool (no second throw of the shards, sound or pulse).
    bool shattered_ = false;
};
