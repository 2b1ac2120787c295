// Marks the object an off-screen arrow points at; the enemy destroys it when it dies. Enabled
// markers are listed for the arrows to find.
#pragma once
#include <vector>

#include "engine/scene/Component.h"

class OffscreenIndicatorTarget : public engine::Component {
public:
    static const std::vector<OffscreenIndicatorTarget*>& All() { return all_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<OffscreenIndicatorTarget*> all_;
};
