/*
 * Connects the animation module to the data layer: a loader for controller references, the
 * Animator component type, and a validator that checks animation files.
 */
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataError.h"
#include "engine/data/DataPaths.h"
#include "engine/data/ResourceLoaders.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterResourceLoader<AnimatorController>("controller",
                                               [](const std::string& path) { return AnimatorController::Load(path); });
    Animator::RegisterType();
    RegisterDataValidator("animations", [](const std::string& dataPath) {
        std::vector<std::string> errors;
        ValidateAnimatorFile(dataPath, errors);
        // ValidateAnimatorFile collects its messages in a list, so one file can report several
        // errors.
        for (const std::string& e : errors) ReportDataError(DataError::FromLine(e));
    });
}

}  // namespace engine
