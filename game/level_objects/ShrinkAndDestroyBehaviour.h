// Lets a pooled object (a spent case, a magazine) return itself: 2 s after each enable it
// shrinks to nothing and goes back to its pool.
#pragma once
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody;
}

class ShrinkAndDestroyBehaviour : public engine::Component {
public:
    static void RegisterType();

    void OnEnable() override;

private:
    engine::Routine ShrinkRoutine();
    engine::Ref<engine::RigidBody> body_;
};
