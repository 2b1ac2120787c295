// Builds the kit once: a persistent root object "KUI" and, under it, every screen the style
// asset asks for, in a fixed order.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui_kit/KUISettings.h"

namespace KUI {

class KUIManager {
public:
    static constexpr const char* kRootName = "KUI";

    explicit KUIManager(KUISettings* settings);

    KUISettings* Settings() const { return settings; }
    engine::SceneObject* root() const { return root_.Get(); }

private:
    KUISettings* settings;
    engine::Ref<engine::SceneObject> root_;
};

}  // namespace KUI
