/*
 * Maps a tutorial type to a template path and, when there is one, builds that screen under the
 * given parent.
 */
#include "game/ui_kit/Tutorial.h"

#include "game/ui_kit/ScreenBuilder.h"
#include "game/ui_kit/TutorialManager.h"

namespace KUI {

const char* Tutorial::PathOf(TYPE type) {
    switch (type) {
        case TYPE::MOVE:
            return "KUI/Tutorials/TutorialMove";
        case TYPE::TAP:
            return "KUI/Tutorials/TutorialTap";
        case TYPE::SLIDE_HORIZONTAL:
            return "KUI/Tutorials/TutorialSlideHorizontal";
        case TYPE::SLIDE_VERTICAL:
            return "KUI/Tutorials/TutorialSlideVertical";
        case TYPE::HOLD_RELEASE:
            return "KUI/Tutorials/TutorialHoldAndRelease";
        case TYPE::SWIPE:
            return "KUI/Tutorials/TutorialSwipe";
        case TYPE::NULL_:
            break;
    }
    // Reached for NULL_ and for a number outside the enum; the constructor then builds nothing.
    return nullptr;
}

// The built component is not kept here, so the screen does not depend on this object staying
// alive.
Tutorial::Tutorial(TYPE type, engine::Transform& parent) {
    // The hand wires itself to the kit's slots; nothing is passed to it.
    if (const char* path = PathOf(type)) BuildScreen<TutorialManager>(path, parent);
}

}  // namespace KUI
