// One word banner of a good shot: it waits a moment, rises by a share of the screen height and
// fades out near the top of its rise, then removes itself. All on the real-time clock, so the
// shot's slow motion does not hold it up.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class UIGroup;
}  // namespace engine

class UIInstantGratification : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::Text> tmpText;
    engine::Ref<engine::UIGroup> group;  // optional; faded with the text (its shadow, say)
    float startDelay = 0.25f;
    float moveUpDuration = 0.5f;
    float fadeDuration = 0.25f;
    float screenHeightPercentageToMove = 0.1f;
    float moveElapsedPercentageToFade = 0.8f;
    bool isFading = false;

    void Show();

private:
    engine::Routine Animate();
    void SetAlpha(float alpha);

    engine::RoutineHandle routine_;
};
