// --record-clip: films the game as it is played (by a --script timeline or the bot) and
// writes the footage as a looping GIF for the video tutorial. The window is captured through
// the screenshot path every few frames of the virtual clock, shrunk to the clip's size, and a
// ring marks the finger while it is down, so the clip shows the press, the drag and the release.
// The tutorial's own panels are kept out of the picture.
#pragma once

#include <string>

#include "engine/core/Image.h"
#include "engine/video/GifEncoder.h"
#include "engine/video/ShapeRasterizer.h"

namespace kickback {

struct ClipOptions {
    std::string path;
    double fromSeconds = 0;  // game time at which filming starts
    double seconds = 4;      // length of the clip
    int fps = 15;
    int width = 270;         // of the clip; the window is shrunk to it
};

class ClipRecorder {
public:
    explicit ClipRecorder(ClipOptions options) : options_(std::move(options)) {}

    // After each rendered frame; true once the clip is long enough.
    bool AfterFrame();
    // Writes the file; false (with a line on stderr) when it could not.
    bool Write() const;

private:
    void KeepTutorialPanelsAway() const;
    void Shrink(const engine::Image& window, engine::Image& into) const;
    void MarkFinger(engine::Image& frame, float scale);

    ClipOptions options_;
    engine::GifEncoder gif_;
    engine::Image window_, frame_;
    engine::ShapeRasterizer marker_;
    int frames_ = 0;
    double lastDelayEnd_ = 0;  // hundredths of a second written so far
};

}  // namespace kickback
