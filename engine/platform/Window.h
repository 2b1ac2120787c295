// Window: the game's SDL2 window with its OpenGL 3.3 core context (through libepoxy). It is
// an engine system: opening it registers the SDL event pump as an input source, adds the
// Renderer system and turns rendering on; at the start of each frame it presents the frame rendered the frame before
// (so the last rendered frame stays readable for screenshots until then). A headless run
// never opens it, and then no window and no GL context exist.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/SafeArea.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

struct WindowOptions {
    // Window size in screen units; on a HiDPI screen the drawable (pixel) size is larger.
    int width = 540;
    int height = 960;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    std::string title = "Kickback";
    // Vertical sync; where the display cannot give it, the loop is held to the display's
    // refresh rate by sleeping instead. Off: frames run as fast as they can (tests, benchmarks).
    bool vsync = true;
    // Losing the keyboard focus pauses the game as minimising does; off where windows share a
    // display without a player (tests side by side on one virtual display).
    bool pauseOnFocusLoss = true;
};

enum class WindowOpenStatus : uint8_t {
    Opened,
    NoDisplay,  // nothing to show a window on: the program should run --headless instead
    Failed,     // a display exists but the window or an OpenGL 3.3 context could not be made
};

struct WindowOpenResult {
    WindowOpenStatus status = WindowOpenStatus::Failed;
    std::string message;  // one line for the user (empty when opened)
    bool ok() const { return status == WindowOpenStatus::Opened; }
};

class Window final : public EngineSystem {
public:
    static constexpr int kOrder = -2000;  // before input: present, then poll

    Window();
    ~Window() override;
    int order() const override { return kOrder; }

    // Opens the window (requires an Engine): after it, each Engine::RunFrame reads SDL input and
    // renders. On failure nothing is left open, rendering stays off and the message says why;
    // without a display it tells the user to use --headless. Opening twice fails.
    static WindowOpenResult Open(const WindowOptions& options);
    // The open window, or nullptr (headless, or no Engine).
    static Window* Current();
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    Vec2 windowSize() const { return windowSize_; }
    Vec2 drawableSize() const { return drawableSize_; }  // pixels
    // The portrait part of the drawable the game lives in; its size is Input::screenSize().
    const SafeArea& safeArea() const { return safeArea_; }
    bool isFullscreen() const { return fullscreen_; }
    bool pausesOnFocusLoss() const { return pauseOnFocusLoss_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    void SetTitle(std::string_view title);
    // Re-reads the sizes after the window changed and tells Input the new safe area's size.
    void RefreshSize();

    // The renderer calls this after drawing a frame into the back buffer.
    void MarkFrameRendered() { framePending_ = true; }
    bool framePending() const { return framePending_; }
    // Shows the rendered frame now (BeginFrame does it for the frame before), then sleeps out
    // the frame's period when vertical sync was asked for but does not hold the loop.
    void Present();
    bool limitsFrames() const { return limitFrames_; }
    void BeginFrame() override;

    // Changes each time a GL context is created; GPU objects made under another one are gone.
    static uint32_t contextGeneration();

private:
    WindowOpenResult Create(const WindowOptions& options);
    void StartFrameLimiter(const char* why);
    void ProbeVsync();

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    Vec2 windowSize_, drawableSize_;
    SafeArea safeArea_;
    bool fullscreen_ = false;
    bool pauseOnFocusLoss_ = true;
    bool framePending_ = false;
    bool videoInitialised_ = false;
    FrameLimiter limiter_;
    bool limitFrames_ = false;
    int probedPresents_ = -1;  // presents timed so far to see whether vsync holds; -1: not probing
    FrameLimiter::Clock::time_point probeStart_{};
};

}  // namespace engine
