// VideoClip: a short looping clip of one of two kinds, both drawn frame by frame on demand
// (a player keeps only the frame it shows, and nothing is drawn for a clip nobody shows):
// - recorded footage, data/videos/<name>.gif: an animated GIF (see GifEncoder), kept as its
//   compressed bytes and decoded by each player as it plays;
// - a vector animation, data/videos/<name>.json: shapes with keyframed properties,
//   rasterised on demand; text data that diffs and reviews like the rest of data/.
// A name with both files plays the GIF. The vector format:
//
//   {
//     "comment": "any text",
//     "width": 384, "height": 384,      required, pixels [1, 2048]
//     "frameRate": 30,                  required, frames per second [1, 120]
//     "duration": 3.2,                  required, seconds (0, 600]; playback wraps here
//     "background": "#1d2740",          "#rrggbb" or "#rrggbbaa", default opaque black
//     "shapes": [ node, ... ]           drawn in order, later ones on top
//   }
//
// A node (every member optional unless said):
//   "type": "group" | "circle" | "ellipse" | "rect" | "ring" | "line" | "polygon"   (required)
//   "name", "comment": text for readers
//   "x", "y" (pixels, origin top-left, y down), "rotation" (degrees, clockwise), "scale" (1),
//   "alpha" (1, multiplies down the tree): the node's placement inside its parent
//   "color": "#rrggbb[aa]" (white)         every type but group
//   circle: "radius"; ring: "radius", "thickness"; ellipse: "width", "height";
//   rect: "width", "height", "cornerRadius" (0) — all centred on the node's origin
//   line: "points" [[x, y], ...] (2 or more), "lineWidth" (4), "trimStart" (0), "trimEnd" (1)
//   polygon: "points" (3 or more)
//   "children": [ node, ... ]             drawn after the node, placed in its frame
//   "animate": { "<property>": [[time, value], [time, value, "<ease>"], ...] }
//       any number property above, or "color" with colour strings; times in seconds, in
//       order. Before the first key the first value holds, after the last the last. The ease
//       of a key shapes the segment that ends on it: linear (default), step (jump at the key),
//       inQuad, outQuad, inOutQuad, inCubic, outCubic, inOutCubic, outBack, inOutSine.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataFileReader.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/video/ShapeRasterizer.h"

namespace engine {

class VideoClip {
public:
    enum class ShapeType { Group, Circle, Ellipse, Rect, Ring, Line, Polygon };
    enum class Property {
        X,
        Y,
        Rotation,
        Scale,
        Alpha,
        Radius,
        Thickness,
        Width,
        Height,
        CornerRadius,
        LineWidth,
        TrimStart,
        TrimEnd,
        Count
    };
    enum class Ease { Linear, Step, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InOutSine };

    struct Key {
        float time = 0;
        float value = 0;
        Color color;
        Ease ease = Ease::Linear;
    };
    struct Track {
        Property property = Property::X;
        bool isColor = false;
        std::vector<Key> keys;
    };
    struct Node {
        ShapeType type = ShapeType::Group;
        std::string name;
        std::array<float, size_t(Property::Count)> values{};
        Color color = Color::White();
        std::vector<Vec2> points;
        std::vector<Track> tracks;
        std::vector<Node> children;
        float Value(Property p) const { return values[size_t(p)]; }
    };

    int width = 0;
    int height = 0;
    float frameRate = 0;
    float duration = 0;
    Color background = Color::Black();
    std::vector<Node> shapes;
    std::string name;

    // Frames in the clip (at least 1).
    int frameCount() const;
    // Recorded footage: the GIF file's bytes, for a GifDecoder (empty for a vector clip).
    bool isRecorded() const { return !recorded_.empty(); }
    const std::vector<uint8_t>& recordedBytes() const { return recorded_; }
    // The frame shown at `seconds` into the clip, clamped to the clip.
    int FrameAt(double seconds) const;
    // Draws the frame `frame` into `into`'s target, which is resized to the clip when needed.
    void RenderFrame(int frame, ShapeRasterizer& into) const;
    // Draws the picture at any time (not snapped to a frame).
    void RenderAt(float seconds, ShapeRasterizer& into) const;
    // True when this clip stands in for a file that could not be loaded: one still frame,
    // a nominal length so a player of it still loops (and its loop event still comes).
    bool loadFailed() const { return loadFailed_; }

    // Reads a clip (all problems to `errors`); false when it is unusable.
    static bool Parse(const nlohmann::json& json, VideoClip& out, DataFileErrors& errors);
    // Takes recorded footage (a GIF file's bytes): walks its frames for their times, decodes
    // no pixels. False with `error` when it is not a playable GIF.
    static bool ParseRecorded(std::vector<uint8_t> bytes, VideoClip& out, std::string& error);
    // The clip `name` of the videos directory (<name>.json), loaded once and cached; never
    // null. A missing or broken file logs one error line naming it and gives the stand-in.
    static const VideoClip* Load(std::string_view name);
    // Uncached; on failure one error line and the stand-in.
    static std::unique_ptr<VideoClip> LoadFile(const std::string& path, std::string name);
    static std::unique_ptr<VideoClip> Fallback(std::string name);
    // Where Load looks instead of videos/ of the data root (DataPaths::Root); "" (the default): there.
    static void SetDirectory(std::string directory);
    static const std::string& directory();
    static void UnloadAll();

private:
    static std::unique_ptr<VideoClip> LoadRecordedFile(const std::string& path, std::string name);

    bool loadFailed_ = false;
    std::vector<uint8_t> recorded_;
    std::vector<double> frameStarts_;  // recorded footage: when each frame comes up, seconds
};

// The data checker's entry: appends one line per problem; true when the clip is valid.
bool ValidateVideoClip(const std::string& path, std::vector<std::string>& errors);

}  // namespace engine
