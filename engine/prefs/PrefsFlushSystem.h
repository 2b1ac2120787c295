// Writes the preference store at the end of every frame that changed it. Prefs adds it to the
// Engine at the first change; the game need not create it.
#pragma once

#include <limits>

#include "engine/scene/EngineSystem.h"

namespace engine {

class PrefsFlushSystem : public EngineSystem {
public:
    // After every other system's EndFrame, so changes made there are in this frame's write.
    static constexpr int kOrder = std::numeric_limits<int>::max();

    ~PrefsFlushSystem() override;  // the engine is shutting down: write what is pending
    int order() const override { return kOrder; }
    void EndFrame() override;
};

}  // namespace engine
