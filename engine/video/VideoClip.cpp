/*
 * Loads clips by name and draws the ones described as shapes. Load looks in a process-wide cache,
 * then reads either a recorded GIF, whose frame times ParseRecorded collects, or a JSON file,
 * which Parse turns into a tree of nodes with animation tracks. A file that fails is logged and
 * replaced by a plain fallback clip, so loading still yields a clip. RenderAt walks the tree for
 * one moment in time: Evaluate applies the tracks to a copy of a node's values, and DrawNode
 * combines placement and alpha from parent to child. Rendering leaves the clip unchanged, so
 * moments can be drawn in any order.
 */
#include "engine/video/VideoClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/video/GifDecoder.h"

namespace engine {
namespace {

using Node = VideoClip::Node;
using Property = VideoClip::Property;
using ShapeType = VideoClip::ShapeType;

constexpr int kMaxSize = 2048;
constexpr float kMaxFrameRate = 120;
constexpr float kMaxDuration = 600;
constexpr float kMaxCoordinate = 10000;
constexpr float kMaxRotation = 100000;
constexpr float kMaxScale = 100;
// Top-level shapes are level 1, so a node on level 16 may not have children. This bounds the
// recursion of both reading and drawing.
constexpr int kMaxDepth = 16;
// A frame boundary is met when the time is within this of it (float times of exact frames).
constexpr double kFrameTolerance = 1e-6;
constexpr float kFallbackSize = 16;
constexpr float kFallbackSeconds = 1;
constexpr Color kFallbackBackground{0.1f, 0.1f, 0.1f, 1};
constexpr float kDefaultLineWidth = 4;
// Carries outBack about 10% past its end value before it settles.
constexpr float kBackOvershoot = 1.70158f;

// ReadType casts the position found here straight to ShapeType, so the order must match the enum.
constexpr std::string_view kTypeNames[] = {"group", "circle", "ellipse", "rect", "ring", "line", "polygon"};
// Positions are cast to Property and back. The assert below checks the count only, not the order.
constexpr std::string_view kPropertyNames[] = {"x",         "y",         "rotation", "scale",  "alpha",
                                               "radius",    "thickness", "width",    "height", "cornerRadius",
                                               "lineWidth", "trimStart", "trimEnd"};
static_assert(std::size(kPropertyNames) == size_t(Property::Count));
// ReadKey casts the position to Ease, so the order must match that enum as well.
constexpr std::string_view kEaseNames[] = {"linear",  "step",     "inQuad",     "outQuad", "inOutQuad",
                                           "inCubic", "outCubic", "inOutCubic", "outBack", "inOutSine"};

struct Range {
    float min, max;
};
// The same limits apply to a node's own value and to its animation keys.
Range RangeOf(Property p) {
    switch (p) {
        case Property::X:
        case Property::Y:
            return {-kMaxCoordinate, kMaxCoordinate};
        case Property::Rotation:
            return {-kMaxRotation, kMaxRotation};
        case Property::Scale:
            return {0, kMaxScale};
        case Property::Alpha:
        case Property::TrimStart:
        case Property::TrimEnd:
            return {0, 1};
        default:
            return {0, kMaxCoordinate};
    }
}

// The properties a type has besides placement, and those it cannot do without.
std::vector<Property> ShapeProperties(ShapeType t) {
    switch (t) {
        case ShapeType::Circle:
            return {Property::Radius};
        case ShapeType::Ring:
            return {Property::Radius, Property::Thickness};
        case ShapeType::Ellipse:
            return {Property::Width, Property::Height};
        case ShapeType::Rect:
            return {Property::Width, Property::Height, Property::CornerRadius};
        case ShapeType::Line:
            return {Property::LineWidth, Property::TrimStart, Property::TrimEnd};
        default:
            return {};
    }
}
// Radius and thickness need no look at the type, because ReadValues asks only about properties the
// type has. Width and height are tied to the types that cannot be drawn without them.
bool IsRequired(ShapeType t, Property p) {
    return p == Property::Radius || p == Property::Thickness ||
           ((p == Property::Width || p == Property::Height) && (t == ShapeType::Ellipse || t == ShapeType::Rect));
}

bool ParseColor(const nlohmann::json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Checked first because std::stoi below would throw on text that is not a number and would
    // accept a sign. The cast is needed because std::isxdigit must not be given a negative char.
    if (!std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    float channels[4] = {1, 1, 1, 1};
    // Two digits per channel: "#ff8000" gives 1, 128 / 255 = 0.502 and 0, and alpha keeps its 1
    // when the last pair is absent.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k)
        channels[k] = float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadColor(DataFileReader& r, std::string_view key, Color& out) {
    const nlohmann::json* v = r.Find(key);
    // A missing colour is not an error; `out` keeps what it had, and so it does when the text is
    // malformed.
    if (!v) return false;
    if (ParseColor(*v, out)) return true;
    r.errors().Expected(r.PointerOf(key), "a colour \"#rrggbb\" or \"#rrggbbaa\"", *v);
    return false;
}

bool ReadPoints(DataFileReader& r, size_t minimum, std::vector<Vec2>& out) {
    const nlohmann::json* v = r.Find("points");
    std::string expected = "an array of " + std::to_string(minimum) + " or more [x, y] points";
    if (!v) {
        r.Missing("points", expected);
        return false;
    }
    bool ok = v->is_array() && v->size() >= minimum;
    // Stops at the first bad point, so a broken list gives one error however many points are
    // wrong. Points read before it stay in `out`.
    for (size_t i = 0; ok && i < v->size(); ++i) {
        const nlohmann::json& p = (*v)[i];
        ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
        if (ok) out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    if (!ok) r.errors().Expected(r.PointerOf("points"), expected, *v);
    return ok;
}

// One key: [time, value] or [time, value, "ease"].
bool ReadKey(const nlohmann::json& k, const std::string& ptr, DataFileErrors& errors, bool isColor, Range range,
             float duration, VideoClip::Key& out) {
    const char* shape = isColor ? "[time, \"#colour\", \"ease\"?]" : "[time, number, \"ease\"?]";
    if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number()) {
        errors.Expected(ptr, shape, k);
        return false;
    }
    out.time = k[0].get<float>();
    if (out.time < 0 || out.time > duration) {
        errors.Expected(ptr + "/0", "a time in [0, " + DataFileReader::FormatNumber(duration) + "]", k[0]);
        return false;
    }
    // The conditional covers the whole test: a colour key fails when it does not parse, a number
    // key when it is not a number or lies outside the range. ParseColor has already stored the
    // colour on success.
    if (isColor ? !ParseColor(k[1], out.color)
                : !k[1].is_number() || k[1].get<float>() < range.min || k[1].get<float>() > range.max) {
        errors.Expected(
            ptr + "/1",
            isColor ? "a colour \"#rrggbb\" or \"#rrggbbaa\"" : DataFileReader::RangeText(range.min, range.max), k[1]);
        return false;
    }
    if (!isColor) out.value = k[1].get<float>();
    // The ease shapes the way from the previous key to this one, so on the first key it has no
    // effect.
    if (k.size() == 3) {
        auto it = k[2].is_string() ? std::find(std::begin(kEaseNames), std::end(kEaseNames), k[2].get<std::string>())
                                   : std::end(kEaseNames);
        if (it == std::end(kEaseNames)) {
            errors.Expected(ptr + "/2", "an ease (linear, step, inQuad, outQuad, ...)", k[2]);
            return false;
        }
        out.ease = VideoClip::Ease(it - std::begin(kEaseNames));
    }
    return true;
}

// Builds one track per animated member. Bad keys are skipped rather than ending the read, so one
// pass reports problems in the others too; Parse still rejects the clip because errors were
// counted.
void ReadAnimate(const nlohmann::json& j, const std::string& ptr, DataFileErrors& errors,
                 const std::vector<std::string_view>& animatable, float duration, Node& out) {
    DataFileReader r(j, ptr, errors, std::span<const std::string_view>(animatable));
    if (!r.isObject()) return;
    for (const auto& [key, keys] : j.items()) {
        auto name = std::find(animatable.begin(), animatable.end(), key);
        if (name == animatable.end()) continue;  // reported as unknown by the reader
        VideoClip::Track track;
        track.isColor = key == "color";
        // The search cannot miss: apart from "color", the animatable names are taken from
        // kPropertyNames or repeat entries of it.
        if (!track.isColor)
            track.property = Property(std::find(std::begin(kPropertyNames), std::end(kPropertyNames), key) -
                                      std::begin(kPropertyNames));
        std::string keysPtr = r.PointerOf(key);
        if (!keys.is_array() || keys.empty()) {
            errors.Expected(keysPtr, "an array of keys", keys);
            continue;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            VideoClip::Key k;
            std::string keyPtr = keysPtr + "/" + std::to_string(i);
            if (!ReadKey(keys[i], keyPtr, errors, track.isColor, RangeOf(track.property), duration, k)) continue;
            // Equal times are allowed and make a jump. With keys (0, 0), (1, 5), (1, 9) the value
            // climbs towards 5 and is 9 from time 1 on.
            if (!track.keys.empty() && k.time < track.keys.back().time) {
                errors.Add(keyPtr + "/0", "keys must be in time order (" + DataFileReader::FormatNumber(k.time) +
                                              " comes after " + DataFileReader::FormatNumber(track.keys.back().time) +
                                              ")");
                continue;
            }
            track.keys.push_back(k);
        }
        // Dropping empty tracks lets Evaluate use the first key without a check.
        if (!track.keys.empty()) out.tracks.push_back(std::move(track));
    }
}

// Declared ahead because ReadNode and ReadChildren call each other.
void ReadNode(const nlohmann::json& j, const std::string& ptr, DataFileErrors& errors, float duration, int depth,
              Node& out);

void ReadChildren(DataFileReader& r, float duration, int depth, std::vector<Node>& out) {
    const nlohmann::json* children = r.Find("children");
    if (!children) return;
    if (!children->is_array()) {
        r.errors().Expected(r.PointerOf("children"), "an array of shapes", *children);
        return;
    }
    if (depth >= kMaxDepth) {
        r.errors().Add(r.PointerOf("children"), "shapes nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    // Sized once before filling, so the references passed to ReadNode stay valid while deeper
    // levels grow their own vectors.
    out.resize(children->size());
    for (size_t i = 0; i < children->size(); ++i)
        ReadNode((*children)[i], r.PointerOf("children") + "/" + std::to_string(i), r.errors(), duration, depth + 1,
                 out[i]);
}

// The node's type; false (and one error) when it is missing or unknown.
bool ReadType(const nlohmann::json& j, const std::string& ptr, DataFileErrors& errors, ShapeType& out) {
    const char* expected = "one of group, circle, ellipse, rect, ring, line, polygon";
    auto it = j.find("type");
    if (it == j.end()) {
        errors.Add(ptr + "/type", std::string("missing (expected ") + expected + ")");
        return false;
    }
    auto found = it->is_string() ? std::find(std::begin(kTypeNames), std::end(kTypeNames), it->get<std::string>())
                                 : std::end(kTypeNames);
    if (found == std::end(kTypeNames)) {
        errors.Expected(ptr + "/type", expected, *it);
        return false;
    }
    out = ShapeType(found - std::begin(kTypeNames));
    return true;
}

// The members a node of `type` may have, and those of them that "animate" may drive.
void MemberNames(ShapeType type, std::vector<std::string_view>& known, std::vector<std::string_view>& animatable) {
    // The views point at string literals, so they outlive both lists.
    animatable = {"x", "y", "rotation", "scale", "alpha"};
    for (Property p : ShapeProperties(type)) animatable.push_back(kPropertyNames[size_t(p)]);
    if (type != ShapeType::Group) animatable.push_back("color");
    // Children are accepted on shapes of any type, not just on groups.
    known = {"type", "name", "comment", "children", "animate"};
    known.insert(known.end(), animatable.begin(), animatable.end());
    if (type == ShapeType::Line || type == ShapeType::Polygon) known.push_back("points");
}

void ReadValues(DataFileReader& r, Node& out) {
    // Written before the reads, so a member left out of the file can keep them: normal size,
    // opaque, the whole line visible.
    out.values[size_t(Property::Scale)] = 1;
    out.values[size_t(Property::Alpha)] = 1;
    out.values[size_t(Property::LineWidth)] = kDefaultLineWidth;
    out.values[size_t(Property::TrimEnd)] = 1;
    std::vector<Property> properties = {Property::X, Property::Y, Property::Rotation, Property::Scale, Property::Alpha};
    for (Property p : ShapeProperties(out.type)) properties.push_back(p);
    for (Property p : properties) {
        Range range = RangeOf(p);
        r.Number(kPropertyNames[size_t(p)], out.values[size_t(p)], range.min, range.max, IsRequired(out.type, p));
    }
    if (out.type != ShapeType::Group) ReadColor(r, "color", out.color);
    if (out.type == ShapeType::Line) ReadPoints(r, 2, out.points);
    if (out.type == ShapeType::Polygon) ReadPoints(r, 3, out.points);
}

void ReadNode(const nlohmann::json& j, const std::string& ptr, DataFileErrors& errors, float duration, int depth,
              Node& out) {
    if (!j.is_object()) {
        errors.Expected(ptr, "a shape object", j);
        return;
    }
    // Without its type the node's other members cannot be checked: one error, not a list.
    if (!ReadType(j, ptr, errors, out.type)) return;
    std::vector<std::string_view> known, animatable;
    MemberNames(out.type, known, animatable);
    DataFileReader r(j, ptr, errors, std::span<const std::string_view>(known));
    r.String("name", out.name);
    ReadValues(r, out);
    if (const nlohmann::json* a = r.Find("animate"))
        ReadAnimate(*a, r.PointerOf("animate"), errors, animatable, duration, out);
    ReadChildren(r, duration, depth, out.children);
}

// Maps progress in [0, 1] to eased progress. Apart from Step the curves start at 0 and end at 1,
// and OutBack goes above 1 on the way.
float ApplyEase(VideoClip::Ease e, float x) {
    using E = VideoClip::Ease;
    switch (e) {
        case E::Linear:
            return x;
        case E::Step:
            // Holds the previous key's value for the whole segment; the new value appears when
            // Locate moves past this key's time.
            return 0;
        case E::InQuad:
            return x * x;
        case E::OutQuad:
            return 1 - (1 - x) * (1 - x);
        case E::InOutQuad:
            // Two mirrored halves that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return x < 0.5f ? 2 * x * x : 1 - (2 - 2 * x) * (2 - 2 * x) / 2;
        case E::InCubic:
            return x * x * x;
        case E::OutCubic:
            return 1 - (1 - x) * (1 - x) * (1 - x);
        case E::InOutCubic:
            return x < 0.5f ? 4 * x * x * x : 1 - (2 - 2 * x) * (2 - 2 * x) * (2 - 2 * x) / 2;
        case E::OutBack: {
            float y = x - 1;
            return 1 + (kBackOvershoot + 1) * y * y * y + kBackOvershoot * y * y;
        }
        case E::InOutSine:
            return -(std::cos(kPi * x) - 1) / 2;
    }
    return x;
}

// The segment of `keys` around `t`: index of its end key and how far along (eased) t is.
void Locate(const std::vector<VideoClip::Key>& keys, float t, size_t& end, float& x) {
    // Expects at least two keys and `t` after the first one, which Evaluate ensures. Keys at 0, 1
    // and 3 with t = 2 give end key 2 and progress 0.5 before easing.
    end = 1;
    while (end < keys.size() && keys[end].time <= t) ++end;
    // Past the last key its value is held.
    if (end >= keys.size()) {
        end = keys.size() - 1, x = 1;
        return;
    }
    const VideoClip::Key& a = keys[end - 1];
    const VideoClip::Key& b = keys[end];
    // The `<=` in the search guarantees a.time <= t < b.time, so the segment has a length above
    // zero even when keys share a time.
    x = ApplyEase(b.ease, InverseLerp(a.time, b.time, t));
}

// A node's properties at one moment: its own values with its tracks applied.
struct NodeState {
    std::array<float, size_t(Property::Count)> values;
    Color color;
    float operator[](Property p) const { return values[size_t(p)]; }
};

void Evaluate(const VideoClip::Track& track, float t, NodeState& state) {
    const std::vector<VideoClip::Key>& keys = track.keys;
    size_t end = 0;
    float x = 0;
    // With a single key, or at or before the first one, both ends are key 0 and its value is held.
    // A track therefore replaces the node's own value over the whole clip.
    if (keys.size() > 1 && t > keys.front().time) Locate(keys, t, end, x);
    const VideoClip::Key& a = keys[end == 0 ? 0 : end - 1];
    const VideoClip::Key& b = keys[end];
    if (track.isColor)
        state.color = Lerp(a.color, b.color, x);
    else
        state.values[size_t(track.property)] = Lerp(a.value, b.value, x);
}

// Placement and inherited alpha are already in `m` and `color`; from the state come just the sizes
// and the trim of the shape.
void DrawShape(const Node& node, const NodeState& s, const Affine2D& m, const Color& color, ShapeRasterizer& r) {
    switch (node.type) {
        case ShapeType::Group:
            break;
        case ShapeType::Circle:
            r.FillCircle(m, s[Property::Radius], color);
            break;
        case ShapeType::Ellipse:
            r.FillEllipse(m, s[Property::Width], s[Property::Height], color);
            break;
        case ShapeType::Rect:
            r.FillRect(m, s[Property::Width], s[Property::Height], s[Property::CornerRadius], color);
            break;
        case ShapeType::Ring:
            r.FillRing(m, s[Property::Radius], s[Property::Thickness], color);
            break;
        case ShapeType::Polygon:
            r.FillPolygon(m, node.points, color);
            break;
        case ShapeType::Line:
            r.StrokePolyline(m, node.points, s[Property::LineWidth], color, s[Property::TrimStart],
                             s[Property::TrimEnd]);
            break;
    }
}

void DrawNode(const Node& node, const Affine2D& parent, float parentAlpha, float t, ShapeRasterizer& r) {
    // A copy, so the tracks never write into the clip, which is shared through the cache.
    NodeState s{node.values, node.color};
    for (const VideoClip::Track& track : node.tracks) Evaluate(track, t, s);
    // Clamped: an overshooting ease (outBack) may carry a value past its range between keys.
    float alpha = parentAlpha * Clamp01(s[Property::Alpha]);
    if (alpha <= 0) return;  // a hidden node hides its children too
    // The rightmost step acts first: scale, rotate, move, then the parent's placement. With scale
    // 2, rotation 90 and x 10, the local point (1, 0) becomes (2, 0), then (0, 2), then (10, 2) in
    // the parent.
    Affine2D m = parent * Affine2D::Translate({s[Property::X], s[Property::Y]}) *
                 Affine2D::Rotate(s[Property::Rotation]) * Affine2D::Scale(s[Property::Scale]);
    // The alpha of the node's colour affects this shape alone, while `alpha` is also handed to the
    // children. Since it is applied shape by shape, overlapping shapes in a half-transparent group
    // show through each other.
    Color color{Clamp01(s.color.r), Clamp01(s.color.g), Clamp01(s.color.b), Clamp01(s.color.a) * alpha};
    DrawShape(node, s, m, color, r);
    // Drawn after their parent, so children lie on top of it, and later siblings on top of earlier
    // ones.
    for (const Node& child : node.children) DrawNode(child, m, alpha, t, r);
}

// The transparent comparison allows a lookup by string_view without building a string. Clips are
// held by pointer, so their addresses survive later insertions.
struct ClipCache {
    std::string directory;  // "" : videos/ of the data root
    std::map<std::string, std::unique_ptr<VideoClip>, std::less<>> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

}  // namespace

int VideoClip::frameCount() const {
    if (!frameStarts_.empty()) return int(frameStarts_.size());
    // The tolerance stops float noise from adding a frame: 0.1f seconds at 30 frames per second is
    // slightly above 3 and would round up to 4. Even the shortest clip counts as one frame.
    return std::max(1, int(std::ceil(double(duration) * frameRate - kFrameTolerance)));
}

int VideoClip::FrameAt(double seconds) const {
    if (!frameStarts_.empty()) {
        // Finds the last frame that has started. With starts at 0, 0.1 and 0.3, time 0.25 gives
        // frame 1.
        auto after = std::upper_bound(frameStarts_.begin(), frameStarts_.end(), seconds + kFrameTolerance);
        return std::clamp(int(after - frameStarts_.begin()) - 1, 0, frameCount() - 1);
    }
    int frame = int(std::floor(seconds * frameRate + kFrameTolerance));
    // Times before the start give the first frame, times past the end the last one.
    return std::clamp(frame, 0, frameCount() - 1);
}

void VideoClip::RenderFrame(int frame, ShapeRasterizer& into) const {
    // The moment the frame starts: frame 45 at 30 per second is 1.5 seconds. A clip without a rate
    // is drawn at time 0.
    RenderAt(frameRate > 0 ? float(double(frame) / frameRate) : 0.0f, into);
}

void VideoClip::RenderAt(float seconds, ShapeRasterizer& into) const {
    // The caller has to set the target first; without one nothing happens.
    Image* target = into.target();
    if (!target) return;
    // Gives the image the clip's size; a target that already fits keeps its buffer, so repeated
    // frames do not reallocate it here.
    if (target->width != width || target->height != height) {
        target->width = width;
        target->height = height;
        target->rgba.assign(size_t(width) * size_t(height) * 4, 0);
    }
    into.Clear(background);
    for (const Node& node : shapes) DrawNode(node, Affine2D{}, 1, seconds, into);
}

bool VideoClip::Parse(const nlohmann::json& json, VideoClip& out, DataFileErrors& errors) {
    // Success is judged by new errors only, since the caller's list may already hold some. On
    // failure `out` may be partly filled and should be discarded.
    int before = errors.count();
    DataFileReader r(json, "", errors, {"comment", "width", "height", "frameRate", "duration", "background", "shapes"});
    if (!r.isObject()) return false;
    r.Int("width", out.width, 1, kMaxSize, true);
    r.Int("height", out.height, 1, kMaxSize, true);
    r.Number("frameRate", out.frameRate, 1, kMaxFrameRate, true);
    // Must come before the shapes, because key times are checked against it.
    r.Number("duration", out.duration, 0.001f, kMaxDuration, true);
    ReadColor(r, "background", out.background);
    const nlohmann::json* shapes = r.Find("shapes");
    if (!shapes) {
        r.Missing("shapes", "an array of shapes");
    } else if (!shapes->is_array() || shapes->empty()) {
        errors.Expected(r.PointerOf("shapes"), "an array of 1 or more shapes", *shapes);
    } else {
        out.shapes.resize(shapes->size());
        for (size_t i = 0; i < shapes->size(); ++i)
            ReadNode((*shapes)[i], r.PointerOf("shapes") + "/" + std::to_string(i), errors, out.duration, 1,
                     out.shapes[i]);
    }
    return errors.count() == before;
}

bool VideoClip::ParseRecorded(std::vector<uint8_t> bytes, VideoClip& out, std::string& error) {
    GifDecoder gif;
    // This walks the file's blocks without decoding pixels, so broken picture data inside a frame
    // does not show up here.
    if (!gif.Open(bytes, error)) return false;
    out.width = gif.width();
    out.height = gif.height();
    out.frameStarts_.clear();
    double t = 0;
    for (const GifDecoder::FrameInfo& f : gif.frames()) {
        out.frameStarts_.push_back(t);
        // A delay of 0 or 1 hundredth is read as 10 hundredths, as players of the format do.
        t += (f.delayCentiseconds <= 1 ? 10 : f.delayCentiseconds) / 100.0;
    }
    if (t > kMaxDuration) {
        error = "longer than " + std::to_string(int(kMaxDuration)) + " seconds";
        return false;
    }
    out.duration = float(t);
    // An average, here 3 / 0.4 = 7.5 for that example; FrameAt goes by the start times instead.
    // The division is sound because Open demands a frame and each one adds at least 0.02 seconds.
    out.frameRate = float(double(out.frameStarts_.size()) / t);
    // Moved last, since the decoder reads through a view of these bytes until then.
    out.recorded_ = std::move(bytes);
    return true;
}

std::unique_ptr<VideoClip> VideoClip::LoadRecordedFile(const std::string& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = std::make_unique<VideoClip>();
    // A file that could not be opened yields no bytes, so the empty test covers it too.
    std::string error = in.bad() || bytes.empty() ? "cannot read the file" : "";
    if (error.empty() && ParseRecorded(std::move(bytes), *clip, error)) {
        clip->name = std::move(name);
        return clip;
    }
    Log::Error(path + ": " + error);
    return Fallback(std::move(name));
}

std::unique_ptr<VideoClip> VideoClip::Fallback(std::string name) {
    auto clip = std::make_unique<VideoClip>();
    clip->name = std::move(name);
    // One frame of 16x16 pixels with no shapes, so it renders as plain background. Its failed flag
    // tells it apart from a loaded clip.
    clip->width = clip->height = int(kFallbackSize);
    clip->frameRate = 1;
    clip->duration = kFallbackSeconds;
    clip->background = kFallbackBackground;
    clip->loadFailed_ = true;
    return clip;
}

std::unique_ptr<VideoClip> VideoClip::LoadFile(const std::string& path, std::string name) {
    DataFileErrors errors(path, nullptr);
    nlohmann::json json;
    auto clip = std::make_unique<VideoClip>();
    // Parsing is tried only when the file could be read as JSON.
    if (DataFileReader::ReadFile(path, json, errors) && Parse(json, *clip, errors)) {
        clip->name = std::move(name);
        return clip;
    }
    // Keeps the log to one line per file: the first problem, and how many more there are.
    std::string line = errors.first();
    if (errors.count() > 1) line += " (and " + std::to_string(errors.count() - 1) + " more problems)";
    Log::Error(line);
    return Fallback(std::move(name));
}

const VideoClip* VideoClip::Load(std::string_view name) {
    ClipCache& cache = Cache();
    // Fallback clips are cached as well, so a broken file is read and logged once, not on each
    // request.
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second.get();
    std::string dir = cache.directory.empty() ? (DataPaths::Root() / "videos").string() : cache.directory;
    std::string base = dir + "/" + std::string(name);
    // The overload taking an error code does not throw; a failed check counts as no GIF, and the
    // JSON file is tried.
    std::error_code ignored;
    auto clip = std::filesystem::exists(base + ".gif", ignored) ? LoadRecordedFile(base + ".gif", std::string(name))
                                                                : LoadFile(base + ".json", std::string(name));
    // Taken before the move below empties `clip`.
    const VideoClip* raw = clip.get();
    cache.clips.emplace(std::string(name), std::move(clip));
    return raw;
}

// Clips already cached stay as they are; a new directory matters for names loaded afterwards,
// unless UnloadAll is called.
void VideoClip::SetDirectory(std::string directory) { Cache().directory = std::move(directory); }

const std::string& VideoClip::directory() { return Cache().directory; }

// Destroys the clips, so pointers handed out by Load must not be used afterwards.
void VideoClip::UnloadAll() { Cache().clips.clear(); }

// Runs the same parsers as loading but touches neither the cache nor the log; problems go into the
// caller's list instead.
bool ValidateVideoClip(const std::string& path, std::vector<std::string>& errors) {
    if (path.ends_with(".gif")) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        VideoClip clip;
        std::string error = bytes.empty() ? "cannot read the file" : "";
        if (error.empty() && VideoClip::ParseRecorded(std::move(bytes), clip, error)) return true;
        errors.push_back(path + ": " + error);
        return false;
    }
    DataFileErrors found(path, &errors);
    nlohmann::json json;
    if (!DataFileReader::ReadFile(path, json, found)) return false;
    VideoClip clip;
    return VideoClip::Parse(json, clip, found);
}

}  // namespace engine
