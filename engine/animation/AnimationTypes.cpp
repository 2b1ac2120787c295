#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataError.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Reflect.h"
#include "engine/data/ResourceLoaders.h"

namespace engine {

template <>
struct EnumNames<Animator::UpdateMode> {
    static constexpr EnumName<Animator::UpdateMode> values[] = {{Animator::UpdateMode::Normal, "Normal"},
                                                                {Animator::UpdateMode::UnscaledTime, "UnscaledTime"}};
};

void RegisterAnimationTypes() {
    RegisterResourceLoader<AnimatorController>("controller", [](const std::string& path) {
        return AnimatorController::Load(path);
    });
    Reflect<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Field("writeTransforms", &Animator::writeTransforms)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    RegisterDataValidator("animations", [](const std::string& dataPath) {
        std::vector<std::string> errors;
        ValidateAnimatorFile(dataPath, errors);
        for (const std::string& e : errors) ReportDataError(DataError::FromLine(e));
    });
}

}  // namespace engine
