/*
 * Resets the input state when built, then each frame polls the sources before Input::BeginFrame,
 * so their events count in that same frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

InputSystem::InputSystem() { Input::Reset(); }
InputSystem::~InputSystem() = default;

void InputSystem::AddSource(std::unique_ptr<InputSource> source) { sources_.push_back(std::move(source)); }

void InputSystem::BeginFrame() {
    uint64_t frame = Time::State().frameCount + 1;
    for (auto& s : sources_) s->Poll(frame);
    Input::BeginFrame();
}

}  // namespace engine
