// The window and the SDL event pump: opening with and without a display, window requests,
// SDL events turned into engine input in pixels of the game's screen (origin bottom-left), the
// portrait safe area of wide windows and the frame limiter.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/SafeArea.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

using namespace engine;
using namespace kbtest;

namespace {

// --- the translator (no window needed)

class Translator : public ::testing::Test {
protected:
    // Input is static and outlives a test. Resetting it on both sides keeps a held button or touch
    // from leaking into the next test.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Input changes go straight to Input; the returned request is what is left for the window to
    // do, and the mouse and finger helpers drop it.
    SdlEventTranslator::Request Send(const SDL_Event& e) { return translator.Translate(e, metrics); }
    // x and y are window units from the top left, as SDL reports them. A `which` of
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    void MouseButton(uint32_t type, int x, int y, uint32_t which = 0, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }
    // Finger positions are fractions of the window, 0 to 1 from the top left, not pixels.
    void Finger(uint32_t type, int64_t id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    SdlEventTranslator::Request Key(uint32_t type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return Send(e);
    }

    // One translator serves the whole test, because it remembers things between events, such as
    // which small id a finger has.
    SdlEventTranslator translator;
    // A HiDPI window: 540 x 960 screen units over 1080 x 1920 pixels.
    SdlEventTranslator::Metrics metrics{{540, 960}, {1080, 1920}, {0, 0}};
};

TEST_F(Translator, MouseIsTheFingerInDrawablePixelsFromTheBottomLeft) {
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    // The events sent so far become the frame's input here, so the queries come after it.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Two pixels per unit and y turned over: x = 10 * 2 = 20, y = (960 - 20) * 2 = 1880.
    EXPECT_EQ(Input::mousePosition(), (Vec2{20, (960 - 20) * 2}));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 540;
    move.motion.y = 960;
    Send(move);
    MouseButton(SDL_MOUSEBUTTONUP, 540, 960);
    MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Three events fell in one frame and the last one sets the position: the right button at (5,
    // 5) gives 5 * 2 = 10 and (960 - 5) * 2 = 1910.
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 1910}));
}

TEST_F(Translator, TouchesGetSmallIdsAndTheFirstFingerDrivesThePointerOnce) {
    Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.75f);
    MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
    Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{270, 480}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{270, 480})) << "from the first finger, not SDL's synthetic mouse";

    Finger(SDL_FINGERMOTION, 9002, 0.6f, 0.5f);  // the second finger does not move the pointer
    Finger(SDL_FINGERUP, 7001, 0.25f, 0.75f);
    MouseButton(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The second finger is still down, yet the pointer is up: it doesn't pass on to another
    // finger.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A lifted finger stays in the list for the frame in which it ends, so the second finger is
    // still at index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{648, 960}));

    Finger(SDL_FINGERDOWN, 1234, 0.1f, 0.1f);  // a new finger takes the freed id
    Input::BeginFrame();
    // The second BeginFrame moves past the frame in which the touches changed. The list now holds
    // finger 9002 with id 1 and then the new finger with id 0, so an index in the list is not a
    // finger id.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "only a finger that lands with none down becomes the pointer";
}

TEST_F(Translator, AWideWindowsPointerIsMeasuredFromItsSafeArea) {
    // Pixels equal window units here, so the offset of the safe area is the one thing that shifts
    // x.
    metrics = {{1280, 720}, {1280, 720}, SafeArea::Within({1280, 720}).origin};
    MouseButton(SDL_MOUSEBUTTONDOWN, 640, 700);
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{640 - 437, 20})) << "the middle of the window is the middle of the area";
    MouseButton(SDL_MOUSEBUTTONUP, 640, 700);
    Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.25 * 1280 = 320, which is 117 pixels left of the area's edge at 437. The position is not
    // clamped, so a touch on the side strip can't pass for one on the game's edge.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320 - 437, 360})) << "left of the area: negative x";
}

TEST_F(Translator, ControllersGiveTheLeftStickWithADeadZoneAndButtonsByPosition) {
    auto axis = [this](uint8_t a, int16_t v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = v;
        Send(e);
    };
    auto button = [this](uint32_t type, uint8_t b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        Send(e);
    };
    // 3000 of 32767 is about 9% of the travel, and it reads as exactly zero.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    Input::BeginFrame();
    EXPECT_EQ(Input::gamepadStick(), (Vec2{0, 0}));
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick y grows downwards, so full up is the negative end and the sign is turned.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    Input::BeginFrame();
    Vec2 s = Input::gamepadStick();
    EXPECT_NEAR(s.x, s.y, 1e-4f);
    EXPECT_GT(s.y, 0) << "y up, as the screen";
    // Both axes at their ends would make a vector of length 1.41; it is cut to 1, about 0.71 on
    // each axis, so a diagonal is no stronger than a straight push.
    EXPECT_NEAR(s.Length(), 1, 1e-3f) << "full travel is length 1";

    // The trigger is an axis read as a button with separate levels for press and release: 20000
    // (61%) presses it, 14000 (43%) keeps it down although that is below half, and 2000 (6%) lets
    // it go. A trigger held near the middle therefore doesn't flicker.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);  // past half way
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::RightTrigger));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::DpadLeft));
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000);  // eased a little: still down
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::RightTrigger));
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000);
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::RightTrigger));
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::DpadLeft));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
}

TEST(SafeAreaTest, PortraitWindowsAreAllGameAndWiderOnesGetACentredPortraitStrip) {
    struct Case {
        Vec2 window, origin, size;
    };
    // The strip is 9/16 of the height wide, rounded to the nearest pixel, and its left edge is
    // rounded down. 1280 x 720 gives 720 * 9 / 16 = 405 and (1280 - 405) / 2 = 437.5, so 437; 1920
    // x 1080 gives 607.5, so 608, and 656. An empty window gives an empty area.
    for (const Case& c : {Case{{540, 960}, {0, 0}, {540, 960}}, Case{{1080, 1920}, {0, 0}, {1080, 1920}},
                          Case{{400, 720}, {0, 0}, {400, 720}},  // taller than 9:16
                          Case{{1280, 720}, {437, 0}, {405, 720}}, Case{{960, 960}, {210, 0}, {540, 960}},
                          Case{{1920, 1080}, {656, 0}, {608, 1080}}, Case{{1280, 1024}, {352, 0}, {576, 1024}},
                          Case{{0, 0}, {0, 0}, {0, 0}}}) {
        SafeArea a = SafeArea::Within(c.window);
        EXPECT_EQ(a.origin, c.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(a.size, c.size) << c.window.x << "x" << c.window.y;
    }
}

TEST(FrameLimiterTest, HoldsTheRateAndDoesNotMakeUpForAStall) {
    using namespace std::chrono;
    // 100 frames a second makes a period of 10 ms. The first Wait has no earlier frame to keep its
    // distance from, so six calls hold for five periods.
    FrameLimiter limiter(100);
    auto start = FrameLimiter::Clock::now();
    for (int i = 0; i < 6; ++i) limiter.Wait();
    EXPECT_GE(FrameLimiter::Clock::now() - start, milliseconds(50)) << "five periods of 10 ms after the first frame";
    // The stall skips about four periods. The first Wait after it comes back at once and starts a
    // new schedule there, and the second holds a full period. A limiter that caught up would let
    // both through at once and break the 10 ms bound; the 35 ms bound leaves room for a slow
    // scheduler.
    std::this_thread::sleep_for(milliseconds(40));
    auto afterStall = FrameLimiter::Clock::now();
    limiter.Wait();
    limiter.Wait();
    EXPECT_GE(FrameLimiter::Clock::now() - afterStall, milliseconds(10)) << "one full period after the late frame";
    EXPECT_LT(FrameLimiter::Clock::now() - afterStall, milliseconds(35)) << "no burst, no long wait";
}

TEST_F(Translator, KeysAndWindowRequests) {
    using Request = SdlEventTranslator::Request;
    // Escape asks nothing of the window: it goes to the game as the Back key.
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_ESCAPE), Request::None);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Back));
    // The repeat and the release fall in one frame. A repeat counted as a press would make
    // GetKeyDown true again.
    Key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Back));
    EXPECT_FALSE(Input::GetKey(engine::Key::Back));
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_F11), Request::ToggleFullscreen);
    // Were the repeat let through, holding F11 would switch fullscreen back and forth.
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_F11, true), Request::None);
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_a), Request::None);
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_EQ(Send(e), Request::Quit);
    // The same event is used again; its other fields are still zero, and just the type and the
    // window event change from here on.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(Send(e), Request::Quit);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(Send(e), Request::Resized);
    // The application's pause and resume notices.
    for (auto [event, request] :
         {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, Request::Pause}, std::pair{SDL_WINDOWEVENT_MINIMIZED, Request::Pause},
          std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, Request::Resume},
          std::pair{SDL_WINDOWEVENT_RESTORED, Request::Resume}}) {
        e.window.event = Uint8(event);
        EXPECT_EQ(Send(e), request) << int(event);
    }
}

// --- the real window

class WindowTest : public RenderTest {};
// Built on EngineTest and not on RenderTest, because this test needs an engine that has no window
// yet.
class NoDisplay : public EngineTest {};
// The size is set in the constructor because the test framework builds the fixture before it calls
// SetUp, so the values are in place when the window is opened.
class SmallWindow : public RenderTest {
protected:
    SmallWindow() {
        windowWidth = 400;
        windowHeight = 720;
    }
};

TEST_F(NoDisplay, OpeningSaysRunHeadless) {
    // The values are copied into strings, as the pointers from getenv may not survive the changes
    // below. The optionals tell an unset variable from an empty one, so an unset one stays unset.
    std::optional<std::string> display, wayland;
    if (const char* d = std::getenv("DISPLAY")) display = d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    WindowOpenResult result = Window::Open(WindowOptions{});
    // Restored right after the attempt and before the checks, so the later tests find their
    // display again whatever the result.
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
    EXPECT_EQ(result.status, WindowOpenStatus::NoDisplay) << result.message;
    EXPECT_NE(result.message.find("--headless"), std::string::npos) << result.message;
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_FALSE(Engine::Get().isRendering());
}

TEST_F(SmallWindow, OpensAtTheRequestedSizeAndFollowsResizes) {
    Window* w = Window::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Engine::Get().isRendering());
    EXPECT_EQ(w->drawableSize(), (Vec2{400, 720}));
    EXPECT_EQ(Input::screenSize(), (Vec2{400, 720}));
    // The second Open is refused and the first window stays as it was; the resize below still
    // works on it.
    EXPECT_EQ(Window::Open(WindowOptions{}).status, WindowOpenStatus::Failed) << "one window at a time";
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 500);
    // The window system may take some frames to apply the new size, so the loop runs until it
    // arrives, or for 30 frames at most.
    for (int i = 0; i < 30 && w->drawableSize() != Vec2{300, 500}; ++i) engine_->RunFrame();
    // 500 * 9 / 16 = 281.25, rounded to 281; the other 19 of the 300 columns are the sides.
    EXPECT_EQ(Input::screenSize(), (Vec2{281, 500})) << "wider than 9:16: the game gets a portrait strip";
    Image img = RenderFrame();
    EXPECT_EQ(img.width, 300) << "the picture is the whole window";
    EXPECT_EQ(img.height, 500);
}

class WideWindow : public RenderTest {
protected:
    WideWindow() {
        windowWidth = 1280;
        windowHeight = 720;
    }
};

TEST_F(WideWindow, TheSceneFillsTheSafeAreaAndTheSidesTakeADarkShadeOfIt) {
    AddCamera({0, 0, -10}, Color{0.8f, 0.4f, 0.2f, 1});
    EXPECT_EQ(Input::screenSize(), (Vec2{405, 720}));
    Image img = RenderFrame();
    ASSERT_EQ(img.width, 1280);
    // The picture has four bytes a pixel, row after row, with red first. The index is worked out
    // in size_t, so large pictures can't overflow an int.
    auto red = [&](int x, int y) { return int(img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4]); };
    // The camera's red of 0.8 is 0.8 * 255 = 204 as a byte; the tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(red(640, 360), 204, 2) << "inside the area: the camera's colour";
    EXPECT_NEAR(red(437, 10), 204, 2) << "the area's first column";
    // Columns 436 and 437 lie on either side of the area's left edge, so an error of one pixel in
    // placing the scene fails one of the two checks.
    EXPECT_LT(red(436, 10), 100) << "the column left of it is side";
    EXPECT_LT(red(100, 360), 100);
    EXPECT_GT(red(100, 360), 30) << "a shade of the scene, not black";
    EXPECT_LT(red(1200, 700), 100);
}

// Hears the application's pause notices.
class PauseRecorder : public Component {
public:
    std::vector<bool> notices;
    void OnPause(bool paused) override { notices.push_back(paused); }
};

// The event waits in SDL's queue, which keeps its own copy, until the next RunFrame reads it.
void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// A window that shares its display with others (the tests' virtual display) may leave the
// focus alone: only minimising pauses it then. (That the focus pauses by default is the
// translator's test above; with windows of other tests around, the real focus comes and goes.)
TEST_F(EngineTest, AWindowThatIgnoresTheFocusStillPausesWhenMinimised) {
    // The test opens its own window because it needs options that differ from the default; so it
    // also has to close it.
    WindowOptions options;
    options.vsync = false;
    options.pauseOnFocusLoss = false;
    WindowOpenResult opened = Window::Open(options);
    if (opened.status == WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    // The frames before clear() take in the events that opening the window brings, so that the
    // notices hold just those caused below.
    engine_->RunFrame();
    auto* recorder = CreateObject("Recorder")->AddComponent<PauseRecorder>();
    engine_->RunFrame();
    recorder->notices.clear();
    // Each event gets a frame of its own, so a pause and a resume can't cancel out within one. Of
    // the five, minimising gives the true and restoring the false; the three focus events give
    // nothing.
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                        SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        PushWindowEvent(event);
        engine_->RunFrame();
    }
    EXPECT_EQ(recorder->notices, (std::vector<bool>{true, false}));
    // Only one window may be open at a time, so leaving this one open would make the next test's
    // Open fail.
    Window::Current()->Close();
}

TEST_F(WindowTest, CloseAsksTheEngineToQuitAndEscapeIsBack) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    engine_->RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Back));
    EXPECT_FALSE(engine_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Quitting is a request that the engine notes: RunFrame returns as usual and the flag is read
    // afterwards.
    engine_->RunFrame();
    EXPECT_TRUE(engine_->quitRequested());
}

}  // namespace

namespace {

TEST_F(WindowTest, F11GoesFullscreenAndTheFrameFillsTheScreen) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    engine_->RunFrame();
    // The key press reaches the game's input as well as switching the window, both in the same
    // frame.
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Fullscreen));
    ASSERT_TRUE(Window::Current()->isFullscreen());
    SDL_DisplayMode mode{};
    // Display 0 is taken as the one the window fills; its desktop mode gives the size to expect.
    SDL_GetDesktopDisplayMode(0, &mode);
    Vec2 screen{float(mode.w), float(mode.h)};
    for (int i = 0; i < 30 && Window::Current()->drawableSize() != screen; ++i) engine_->RunFrame();
    EXPECT_EQ(Window::Current()->drawableSize(), screen) << "the drawable is the whole screen";
    // On a wide screen the game still gets its portrait strip, while the picture below covers the
    // whole screen: at 1920 x 1080 the game sees 608 x 1080.
    EXPECT_EQ(Input::screenSize(), SafeArea::Within(screen).size);
    Image img = RenderFrame();
    EXPECT_EQ(img.width, mode.w);
    EXPECT_EQ(img.height, mode.h);
}

}  // namespace
