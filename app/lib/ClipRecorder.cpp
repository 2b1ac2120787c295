/*
 * Turns rendered frames into GIF frames paced by the engine's clock, then encodes and saves them.
 * AfterFrame is called after each frame: it hides the tutorial panels and, when a clip frame is
 * due, captures the window, shrinks it, draws the finger on the small copy and hands that to the
 * encoder. Write comes last and reports how many frames were collected.
 */
#include "app/lib/ClipRecorder.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/tutorial/UITutorialScreens.h"
#include "game/core/tutorial/VideoTutorialManager.h"

namespace kickback {
namespace {

constexpr float kFingerRadius = 0.045f;  // of the clip's width
constexpr engine::Color kFingerFill{1, 1, 1, 0.35f};
constexpr engine::Color kFingerRing{1, 1, 1, 0.9f};

}  // namespace

bool ClipRecorder::AfterFrame() {
    KeepTutorialPanelsAway();
    double t = engine::Time::timeAsDouble() - options_.fromSeconds;
    if (t < 0) return false;
    // Clip frame n is due at n / fps seconds after the start, so at 15 fps the second waits for
    // 0.067 s. A call adds at most one frame.
    if (t < double(frames_) / options_.fps) return false;
    // A failed capture ends the recording; Write can still save the frames gathered so far.
    if (!engine::Screenshot::Capture(window_)) return true;
    Shrink(window_, frame_);
    MarkFinger(frame_, float(frame_.width) / float(window_.width));
    ++frames_;
    // Hundredths of a second per frame, rounded so the clip keeps its rate over its length.
    double end = std::round(100.0 * frames_ / options_.fps);
    // Taking the difference of rounded end times stops rounding errors from adding up: at 15 fps
    // the ends 7, 13, 20 give delays of 7, 6, 7.
    gif_.AddFrame(frame_, int(end - lastDelayEnd_));
    lastDelayEnd_ = end;
    return frames_ >= int(std::lround(options_.seconds * options_.fps));
}

bool ClipRecorder::Write() const {
    std::vector<uint8_t> bytes = gif_.Encode();
    if (bytes.empty()) {
        std::fprintf(stderr, "kickback: --record-clip: no frame was captured\n");
        return false;
    }
    std::ofstream out(options_.path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "kickback: --record-clip: cannot write %s\n", options_.path.c_str());
        return false;
    }
    std::printf("record-clip: %s, %d frames, %zu bytes\n", options_.path.c_str(), frames_, bytes.size());
    return true;
}

// The clip would otherwise show the video panel playing the previous clip, or the hints.
void ClipRecorder::KeepTutorialPanelsAway() const {
    if (auto* video = engine::FindFirst<Korvel::VideoTutorial::VideoTutorialManager>(true))
        if (video->sceneObject()->activeSelf()) video->sceneObject()->SetActive(false);
    if (auto* hints = engine::FindFirst<Korvel::GameUI::UITutorialScreens>(true))
        if (hints->sceneObject()->activeSelf()) hints->sceneObject()->SetActive(false);
}

// An area average: every clip pixel is the mean of the window pixels it covers.
void ClipRecorder::Shrink(const engine::Image& window, engine::Image& into) const {
    const int w = options_.width;
    const int h = std::max(1, int(std::lround(double(window.height) * w / window.width)));
    into.width = w;
    into.height = h;
    into.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    for (int y = 0; y < h; ++y) {
        // Neighbouring rows share a bound, so shrinking skips no window row: 1920 rows into 480
        // gives clip row 1 rows 4 to 7. The max keeps at least one row when the clip is larger
        // than the window, so n is never zero.
        int sy0 = y * window.height / h, sy1 = std::max(sy0 + 1, (y + 1) * window.height / h);
        for (int x = 0; x < w; ++x) {
            int sx0 = x * window.width / w, sx1 = std::max(sx0 + 1, (x + 1) * window.width / w);
            uint32_t sum[3] = {0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = window.Pixel(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            uint32_t n = uint32_t((sy1 - sy0) * (sx1 - sx0));
            uint8_t* q = into.Pixel(x, y);
            for (int c = 0; c < 3; ++c) q[c] = uint8_t(sum[c] / n);
        }
    }
}

void ClipRecorder::MarkFinger(engine::Image& frame, float scale) {
    if (!engine::Input::GetMouseButton(0)) return;
    engine::Vec2 p = engine::Input::mousePosition();  // origin bottom-left
    // Image rows count from the top, so y is flipped after scaling: at scale 0.25 in a 480-high
    // frame, a mouse y of 400 lands on row 380.
    engine::Vec2 at{p.x * scale, float(frame.height) - p.y * scale};
    float r = kFingerRadius * float(frame.width);
    marker_.SetTarget(&frame);
    marker_.FillCircle(engine::Affine2D::Translate(at), r, kFingerFill);
    marker_.FillRing(engine::Affine2D::Translate(at), r, r * 0.22f, kFingerRing);
}

}  // namespace kickback
