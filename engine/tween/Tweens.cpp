/*
 * Builds ready-made tweens for a float or a Transform property, and passes kills and queries on to
 * the engine's tween manager. Each Transform factory wraps the property in a getter and a setter,
 * hands them to To with the end value, and sets the Transform's scene object as the target, which
 * is what KillTarget and IsTweeningTarget look up. Creating a sequence makes the manager if there
 * is none yet; kills and queries only look for an existing one and report 0 or false without it.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The lambdas keep the raw pointer and no target is set, so the float must outlive the tween, and
// KillTarget can't find it unless the caller sets a target.
Tween Tweens::FloatTo(float* value, float end, float duration) {
    return To([value] { return *value; }, [value](float v) { *value = v; }, end, duration);
}

Tween Tweens::MoveTo(Transform& t, const Vec3& position, float duration) {
    Transform* p = &t;
    return To([p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, position, duration)
        .SetTarget(p->sceneObject());
}

Tween Tweens::LocalMoveTo(Transform& t, const Vec3& localPosition, float duration) {
    Transform* p = &t;
    return To([p] { return p->localPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, localPosition,
              duration)
        .SetTarget(p->sceneObject());
}

Tween Tweens::LocalMoveXTo(Transform& t, float x, float duration) {
    Transform* p = &t;
    // Reads the whole position back on every write and replaces only x, so tweens on y or z can
    // run alongside: with (1, 2, 3) and v = 5 it writes (5, 2, 3).
    auto set = [p](float v) {
        Vec3 pos = p->localPosition();
        pos.x = v;
        p->SetLocalPosition(pos);
    };
    return To([p] { return p->localPosition().x; }, set, x, duration).SetTarget(p->sceneObject());
}

Tween Tweens::LocalMoveYTo(Transform& t, float y, float duration) {
    Transform* p = &t;
    auto set = [p](float v) {
        Vec3 pos = p->localPosition();
        pos.y = v;
        p->SetLocalPosition(pos);
    };
    return To([p] { return p->localPosition().y; }, set, y, duration).SetTarget(p->sceneObject());
}

Tween Tweens::ScaleTo(Transform& t, const Vec3& localScale, float duration) {
    Transform* p = &t;
    return To([p] { return p->localScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, localScale, duration)
        .SetTarget(p->sceneObject());
}

// Only the end is uniform: from (1, 2, 1) to 3, eased progress 0.5 gives (2, 2.5, 2).
Tween Tweens::ScaleTo(Transform& t, float uniformScale, float duration) {
    return ScaleTo(t, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween Tweens::ScaleXTo(Transform& t, float x, float duration) {
    Transform* p = &t;
    auto set = [p](float v) {
        Vec3 s = p->localScale();
        s.x = v;
        p->SetLocalScale(s);
    };
    return To([p] { return p->localScale().x; }, set, x, duration).SetTarget(p->sceneObject());
}

Tween Tweens::RotateTo(Transform& t, const Quat& rotation, float duration) {
    Transform* p = &t;
    return To([p] { return p->rotation(); }, [p](const Quat& q) { p->SetRotation(q); }, rotation, duration)
        .SetTarget(p->sceneObject());
}

Tween Tweens::LocalRotateTo(Transform& t, const Quat& localRotation, float duration) {
    Transform* p = &t;
    return To([p] { return p->localRotation(); }, [p](const Quat& q) { p->SetLocalRotation(q); }, localRotation,
              duration)
        .SetTarget(p->sceneObject());
}

// Blends the three angles as plain numbers, not as a rotation, so a turn can exceed 180 degrees:
// from 0 to 270 on one axis it passes 135 halfway, where LocalRotateTo would turn 90 the other
// way.
Tween Tweens::LocalEulerTo(Transform& t, const Vec3& degrees, float duration) {
    Transform* p = &t;
    return To([p] { return p->localEulerAngles(); }, [p](const Vec3& e) { p->SetLocalEulerAngles(e); }, degrees,
              duration)
        .SetTarget(p->sceneObject());
}

TweenSequence Tweens::Sequence() { return TweenSequence(TweenManager::Get().CreateSequence()); }

int Tweens::Kill(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillId(id, complete) : 0;
}

int Tweens::Kill(int id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillId(int64_t(id), complete) : 0;
}

int Tweens::KillTarget(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target, complete) : 0;
}

// Ends every top-level tween aimed at the scene object, not just those moving this Transform.
int Tweens::KillTarget(const Transform& t, bool complete) { return KillTarget(t.sceneObject(), complete); }

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(std::string_view id) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweeningId(id);
}

bool Tweens::IsTweening(int id) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweeningId(int64_t(id));
}

bool Tweens::IsTweeningTarget(const Object* target) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweeningTarget(target);
}

// A sequence counts once, however many tweens it holds.
size_t Tweens::ActiveCount() {
    TweenManager* m = TweenManager::Current();
    return m ? m->ActiveCount() : 0;
}

}  // namespace engine
