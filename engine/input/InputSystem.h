// Takes part in the frame first: polls the input sources, then turns the queued events into
// the state of this frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    int order() const override { return -1000; }
    void BeginFrame() override;

    void AddSource(std::unique_ptr<InputSource> source);
    template <class T> T* FindSource() const {
        for (const auto& s : sources_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<InputSource>> sources_;
};

}  // namespace engine
