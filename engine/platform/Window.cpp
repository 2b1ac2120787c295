/*
 * Opens an SDL window with an OpenGL context, keeps its sizes and the game's area current, and
 * paces the frames shown. Open runs Create, and if any stage fails lets Close clear up whatever
 * was made by then. Present swaps only while a frame is pending; after the swap it may sleep in
 * the frame limiter, or count towards a probe that finds out whether vsync really waits. The
 * result of that probe can switch the limiter on for the rest of the window's life.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__  // the browser build has WebGL2 and no libepoxy
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
// 3 * 10 + 3 = 33, for OpenGL 3.3.
constexpr int kGlVersion = kGlMajor * 10 + kGlMinor;  // as epoxy_gl_version() reports it
constexpr int kDepthBits = 24;
// Connecting to a display now and then fails once for no lasting reason (seen about once in a
// hundred window openings on a virtual X server); a configured display is tried again.
constexpr int kDisplayAttempts = 4;
constexpr uint32_t kDisplayRetryDelayMs = 20;

// Goes up when a context is ready and again when one is deleted. A value remembered beside a GL
// object and compared later tells whether its context is still the same.
uint32_t gContextGeneration = 0;

SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

// SDL falls back to drivers that show nothing when there is no display; a window there is
// of no use to a player, so it counts as no display unless the user asked for that driver.
bool IsDisplaylessDriver(const char* driver) {
    if (!driver) return true;
    bool displayless = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return displayless && !(requested && std::strcmp(requested, driver) == 0);
}

// The refresh rate of the window's display, or the limiter's default when the display does not say.
int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a rate of 0 when it is unknown; the > 0 test also keeps zero out of the division
    // in ProbeVsync.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return int(FrameLimiter::kDefaultRate);
}

WindowOpenResult Fail(WindowOpenStatus status, std::string message) { return {status, std::move(message)}; }

// A variable that is set but empty counts as not set.
bool DisplayConfigured() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::string NoDisplayMessage() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where = x && *x               ? std::string("cannot reach the display \"") + x + "\""
                        : wayland && *wayland ? std::string("cannot reach the display \"") + wayland + "\""
                                              : std::string("no display to open a window on (DISPLAY is not set)");
    return where + "; run with --headless instead";
}

}  // namespace

Window::Window() = default;

// Also covers a window already closed, as Close checks each part before releasing it.
Window::~Window() { Close(); }

uint32_t Window::contextGeneration() { return gContextGeneration; }

// Null when there is no engine, no window system in it, or the window is not open, so callers need
// one test.
Window* Window::Current() {
    if (!Engine::Exists()) return nullptr;
    Window* w = Engine::Get().FindSystem<Window>();
    return w && w->isOpen() ? w : nullptr;
}

WindowOpenResult Window::Open(const WindowOptions& options) {
    Window& window = Engine::Get().System<Window>();
    if (window.isOpen()) return Fail(WindowOpenStatus::Failed, "the window is already open");
    WindowOpenResult result = window.Create(options);
    if (!result.ok()) {
        // The error text is already copied into `result`, so SDL calls made during the teardown
        // cannot change it.
        window.Close();
        return result;
    }
    InputSystem& input = Engine::Get().System<InputSystem>();
    // Opening again after a Close finds the earlier source; a second one would compete for the
    // same SDL queue.
    if (!input.FindSource<SdlInputSource>()) input.AddSource(std::make_unique<SdlInputSource>());
    Engine::Get().System<Renderer>();
    Engine::Get().SetRendering(true);
    return result;
}

WindowOpenResult Window::Create(const WindowOptions& options) {
    // Stops SDL from making touch events out of the mouse. A click would otherwise arrive as a
    // finger too, and the translator drops only the opposite kind, mouse events made from touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    pauseOnFocusLoss_ = options.pauseOnFocusLoss;
    // At most four tries with 20 ms between them, so a dead display costs about 60 ms of waiting.
    // With no display configured the first failure is final.
    for (int attempt = 1;; ++attempt) {
        bool initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (initialised && !IsDisplaylessDriver(SDL_GetCurrentVideoDriver())) break;
        std::string message =
            initialised ? NoDisplayMessage()
                        : std::string("cannot open a window (") + SDL_GetError() + "); run with --headless instead";
        // SDL counts subsystem starts, so one that succeeded with an unusable driver is undone
        // before the next try. videoInitialised_ is set after the loop, so Close balances just the
        // start that was kept.
        if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!DisplayConfigured() || attempt == kDisplayAttempts) return Fail(WindowOpenStatus::NoDisplay, message);
        SDL_Delay(kDisplayRetryDelayMs);
    }
    videoInitialised_ = true;
#ifdef __EMSCRIPTEN__
    // WebGL2, which the browser offers as OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL applies GL attributes to windows and contexts created afterwards, so all of them have to
    // precede SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Zero or negative sizes are raised to 1.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window_) return Fail(WindowOpenStatus::Failed, std::string("cannot create the window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(Sdl(window_));
    if (!context_)
        return Fail(WindowOpenStatus::Failed,
                    std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    // epoxy_gl_version asks the current context, so this must come before the version check below.
    SDL_GL_MakeCurrent(Sdl(window_), static_cast<SDL_GLContext>(context_));
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < kGlVersion)
        return Fail(WindowOpenStatus::Failed, "OpenGL 3.3 is needed; this driver offers " +
                                                  std::to_string(epoxy_gl_version() / 10) + "." +
                                                  std::to_string(epoxy_gl_version() % 10));
#endif
    ++gContextGeneration;
    fullscreen_ = options.fullscreen;
    // Reads the sizes back from SDL, as the window may not get the size it asked for, above all in
    // fullscreen.
    RefreshSize();
    // Clears what an earlier opening decided, so each window is judged afresh. In probedPresents_,
    // -1 means no probe is running and 0 or more counts presents.
    limitFrames_ = false;
    probedPresents_ = -1;
#ifdef __EMSCRIPTEN__
    // The browser paces the frames itself; a sleep there would only stall the page.
    (void)options.vsync;
#else
    if (options.vsync) {
        // Some drivers accept the interval yet report 0 afterwards; both cases go straight to the
        // limiter. An interval that seems to hold is still put to the probe.
        if (SDL_GL_SetSwapInterval(1) != 0 || SDL_GL_GetSwapInterval() == 0)
            StartFrameLimiter("vsync is not available on this display");
        else
            probedPresents_ = 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
#endif
    return {WindowOpenStatus::Opened, ""};
}

// Works on a half-built window and can be called twice, since each part is checked and then
// cleared. The context goes before its window, and the video subsystem last.
void Window::Close() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
        ++gContextGeneration;  // whatever was made in it is gone
    }
    if (window_) {
        SDL_DestroyWindow(Sdl(window_));
        window_ = nullptr;
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = false;
    }
    framePending_ = false;
}

// Window units and pixels are kept apart: the translator needs both to scale the mouse. The game's
// area is cut from the pixel size, and Input is told that area's size, not the window's.
void Window::RefreshSize() {
    if (!window_) return;
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    SDL_GL_GetDrawableSize(Sdl(window_), &dw, &dh);
    windowSize_ = {float(w), float(h)};
    drawableSize_ = {float(dw), float(dh)};
    safeArea_ = SafeArea::Within(drawableSize_);
    Input::SetScreenSize(safeArea_.size);
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // fullscreen_ follows only a switch SDL accepted, so after a failure the same call can be
    // tried again.
    if (SDL_SetWindowFullscreen(Sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    RefreshSize();
}

void Window::SetTitle(std::string_view title) {
    // A string_view need not end in a null character, which SDL's C interface requires, hence the
    // copy.
    if (window_) SDL_SetWindowTitle(Sdl(window_), std::string(title).c_str());
}

// Clearing framePending_ makes a second call in the same frame return early, with neither a swap
// nor a wait.
void Window::Present() {
    if (!window_ || !framePending_) return;
    SDL_GL_SwapWindow(Sdl(window_));
    framePending_ = false;
    if (limitFrames_)
        limiter_.Wait();
    else if (probedPresents_ >= 0)
        ProbeVsync();
}

// Also ends any probe, so Present goes to the limiter from the next frame on.
void Window::StartFrameLimiter(const char* why) {
    int rate = RefreshRate(Sdl(window_));
    limiter_.SetRate(rate);
    limitFrames_ = true;
    probedPresents_ = -1;
    Log::Info(std::string(why) + "; frames are held to " + std::to_string(rate) + " a second");
}

// A swap interval the driver accepts may still not wait (virtual displays): presents that come
// in far faster than the refresh rate show the loop is not held.
void Window::ProbeVsync() {
    constexpr int kWarmUpPresents = 10, kProbePresents = 30;
    constexpr double kFastestHeldShare = 0.5;  // of the refresh period, on average
    FrameLimiter::Clock::time_point now = FrameLimiter::Clock::now();
    // The first presents may return early while the driver fills its queue, so timing starts at
    // the tenth and ends at the fortieth, spanning 30 intervals.
    if (++probedPresents_ == kWarmUpPresents) probeStart_ = now;
    if (probedPresents_ < kWarmUpPresents + kProbePresents) return;
    probedPresents_ = -1;
    double seconds = std::chrono::duration<double>(now - probeStart_).count();
    // At 60 Hz, 30 held frames take 0.5 s; half of that is the limit, so finishing in under 0.25
    // s, faster than 120 frames a second, turns the limiter on.
    if (seconds < kProbePresents / double(RefreshRate(Sdl(window_))) * kFastestHeldShare)
        StartFrameLimiter("vsync does not hold the frame rate on this display");
}

// Shows a frame still pending from the last round; if Present was already called, this does
// nothing.
void Window::BeginFrame() { Present(); }

}  // namespace engine
