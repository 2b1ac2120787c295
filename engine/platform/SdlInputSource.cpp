/*
 * Drains SDL's event queue on each poll and carries out the requests the translator hands back.
 * Controllers being attached or removed are dealt with before translation, because they open and
 * close handles this object owns. Those handles sit in one list, and each change to it queues the
 * new count.
 */
#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

#include <cstddef>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
bool IsFocusChange(const SDL_Event& e) {
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}
}  // namespace

// Each handle in the list stands for one SDL open, so one close apiece balances them.
SdlInputSource::~SdlInputSource() {
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void SdlInputSource::OpenController(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    for (void* known : controllers_)
        if (known == c) {
            SDL_GameControllerClose(c);  // SDL counts opens: keep one
            return;
        }
    controllers_.push_back(c);
    QueueControllerCount();
}

// A removal names the joystick instance id, whereas an arrival names a device index, so the handle
// is found by asking each open controller for its id. An unknown id changes nothing.
void SdlInputSource::CloseController(int32_t instanceId) {
    for (size_t i = 0; i < controllers_.size(); ++i) {
        auto* c = static_cast<SDL_GameController*>(controllers_[i]);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) continue;
        SDL_GameControllerClose(c);
        controllers_.erase(controllers_.begin() + std::ptrdiff_t(i));
        QueueControllerCount();
        return;
    }
}

// The count travels in the event's fingerId field; 0 means the last controller has gone.
void SdlInputSource::QueueControllerCount() const {
    InputEvent e;
    e.type = InputEvent::Type::GamepadConnected;
    e.fingerId = int(controllers_.size());
    Input::Queue(e);
}

void SdlInputSource::Poll(uint64_t) {
    Window* window = Window::Current();
    if (!window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Filters focus changes alone, so minimising still pauses a window that opted out.
        if (!window->pausesOnFocusLoss() && IsFocusChange(event)) continue;
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            OpenController(event.cdevice.which);
            continue;
        }
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            CloseController(event.cdevice.which);
            continue;
        }
        // Built anew for each event, since a resize or fullscreen switch earlier in the same drain
        // changes the sizes.
        SdlEventTranslator::Metrics metrics{window->windowSize(), window->drawableSize(), window->safeArea().origin};
        SdlEventTranslator::Request request = translator_.Translate(event, metrics);
        switch (request) {
            case SdlEventTranslator::Request::Quit:
                Engine::Get().RequestQuit();
                break;
            case SdlEventTranslator::Request::ToggleFullscreen:
                window->ToggleFullscreen();
                break;
            case SdlEventTranslator::Request::Resized:
                window->RefreshSize();
                break;
            case SdlEventTranslator::Request::Pause:
            case SdlEventTranslator::Request::Resume:
                NoticePause(request == SdlEventTranslator::Request::Pause);
                break;
            case SdlEventTranslator::Request::None:
                break;
        }
    }
}

// Minimising also loses the focus (and restoring regains it): the components hear each change once.
void SdlInputSource::NoticePause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Engine::Get().SetPaused(paused);
}

}  // namespace engine
