#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"

namespace engine {

void SdlInputSource::Poll(uint64_t) {
    Window* window = Window::Current();
    if (!window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        SdlEventTranslator::Metrics metrics{window->windowSize(), window->drawableSize()};
        switch (translator_.Translate(event, metrics)) {
            case SdlEventTranslator::Request::Quit:
                Engine::Get().RequestQuit();
                break;
            case SdlEventTranslator::Request::ToggleFullscreen:
                window->ToggleFullscreen();
                break;
            case SdlEventTranslator::Request::Resized:
                window->RefreshSize();
                break;
            case SdlEventTranslator::Request::None:
                break;
        }
    }
}

}  // namespace engine
