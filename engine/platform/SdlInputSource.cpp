#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
bool IsFocusChange(const SDL_Event& e) {
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}
}  // namespace

void SdlInputSource::Poll(uint64_t) {
    Window* window = Window::Current();
    if (!window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!window->pausesOnFocusLoss() && IsFocusChange(event)) continue;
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
