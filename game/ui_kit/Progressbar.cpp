/*
 * Chooses a template from the bar type, then builds it with the manager class that fits: one for
 * dotted bars, another shared by rounded and squared ones. Each manager receives just the colours
 * it uses.
 */
#include "game/ui_kit/Progressbar.h"

#include "game/ui_kit/DotProgressbarManager.h"
#include "game/ui_kit/ProgressbarManager.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

const char* Progressbar::PathOf(TYPE type) {
    switch (type) {
        case TYPE::ROUNDED:
            return "KUI/ProgressBar/ProgressbarRounded";
        case TYPE::SQUARED:
            return "KUI/ProgressBar/ProgressbarSquared";
        case TYPE::DOTTED:
            return "KUI/ProgressBar/DotProgressbar";
        case TYPE::NULL_:
            break;
    }
    // Reached for NULL_ and for any number outside the enum, such as one cast from bad data.
    return nullptr;
}

Progressbar::Progressbar(TYPE type, COLOR_BAR colorBar, COLOR_BASE colorBase, COLOR_DOTTED colorDotted,
                         engine::Transform& parent) {
    const char* path = PathOf(type);
    // Stops before BuildScreen, so a type without a template logs no load error.
    if (!path) return;
    if (type == TYPE::DOTTED) {
        // A dotted bar uses only colorDotted; the bar and base colours are ignored, and a failed
        // build does not fall through to the other manager.
        if (auto* bar = BuildScreen<DotProgressbarManager>(path, parent)) bar->SetSettings(colorDotted);
    } else if (auto* bar = BuildScreen<ProgressbarManager>(path, parent)) {
        bar->SetSettings(colorBar, colorBase);
    }
}

}  // namespace KUI
