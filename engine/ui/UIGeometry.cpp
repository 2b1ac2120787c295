/*
 * Builds the quads of plain, nine-sliced and partly filled pictures, and maps them to the screen.
 * The Append functions copy the caller's style into each quad and set only positions and uvs,
 * working in unscaled layout space. MapQuads then runs over the quads just appended, so callers
 * note the vector's size beforehand. Positions have y up while v runs down the picture, which is
 * why the v coordinates are flipped throughout.
 */
#include "engine/ui/UIGeometry.h"

#include <cmath>
#include <utility>

namespace engine::uigeom {
namespace {

constexpr float kTwoPi = 2.0f * kPi;
constexpr float kSplitEpsilon = 1e-6f;

// Start direction of a radial sweep for each origin (bottom, right, top, left), in radians.
float RadialStartAngle(int origin) {
    // The mask wraps origins outside 0..3, so 5 acts as 1 and -1 as 3.
    switch (origin & 3) {
        case 0:
            return -0.5f * kPi;
        case 1:
            return 0.0f;
        case 2:
            return 0.5f * kPi;
        default:
            return kPi;
    }
}

// Measures how far the point lies from the start in the sweep's direction. fmod keeps the sign of
// its input, so negatives are lifted into 0..2 pi. Clockwise from the bottom (-pi/2), a point on
// the left (pi) gives -3pi/2, which becomes pi/2: inside a half sweep.
bool InsideSweep(float xn, float yn, float start, float sweep, bool clockwise) {
    float a = std::atan2(yn, xn);
    float rel = clockwise ? start - a : a - start;
    rel = std::fmod(rel, kTwoPi);
    if (rel < 0) rel += kTwoPi;
    return rel <= sweep;
}

// x (in normalised box units, -1..1) where a ray from the centre at angle crosses the
// horizontal line y = yn; false when it does not cross inside the box.
bool RayCrossing(float angle, float yn, float& xn) {
    float s = std::sin(angle), c = std::cos(angle);
    if (std::fabs(s) < kSplitEpsilon) return false;
    float t = yn / s;
    // A negative t would be a crossing behind the centre, on the opposite ray. For angle pi/4 and
    // yn = 0.5, t is about 0.71 and xn is 0.5.
    if (t <= 0) return false;
    xn = t * c;
    return xn > -1.0f && xn < 1.0f;
}

// Cuts one strip where the sweep's two edge rays cross its middle line, tests the midpoint of each
// piece and joins neighbouring pieces that are inside. Coordinates are normalised per axis, so in
// a box of any aspect an eighth of a turn goes from a side's middle to a corner.
void AppendRadialRow(std::vector<UIQuad>& out, const UIQuad& style, const Box2& box, float ya, float yb, float start,
                     float sweep, bool clockwise) {
    Vec2 c = box.center();
    Vec2 half = box.size() * 0.5f;
    float yn = ((ya + yb) * 0.5f - c.y) / half.y;
    // The split at 0 is needed for a strip through the centre: there yn is 0 and RayCrossing
    // reports nothing, yet the two halves can differ.
    float splits[5] = {-1.0f, 0.0f, 1.0f, 0, 0};
    int n = 3;
    float x;
    if (RayCrossing(start, yn, x)) splits[n++] = x;
    if (RayCrossing(clockwise ? start - sweep : start + sweep, yn, x)) splits[n++] = x;
    // Insertion sort of at most five values; the crossings were added after the fixed splits.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && splits[j] < splits[j - 1]; --j) std::swap(splits[j], splits[j - 1]);

    Vec2 size = box.size();
    float vTop = (box.max.y - yb) / size.y, vBottom = (box.max.y - ya) / size.y;
    auto emit = [&](float a, float b) {
        float x0 = c.x + a * half.x, x1 = c.x + b * half.x;
        AppendQuad(out, style, {{x0, ya}, {x1, yb}}, {(x0 - box.min.x) / size.x, vTop},
                   {(x1 - box.min.x) / size.x, vBottom});
    };
    float runStart = 0;
    bool inRun = false;
    for (int i = 0; i + 1 < n; ++i) {
        float a = splits[i], b = splits[i + 1];
        // Near-empty pieces are skipped without ending a run, so coinciding splits do not break
        // one quad in two.
        if (b - a <= kSplitEpsilon) continue;
        bool inside = InsideSweep((a + b) * 0.5f, yn, start, sweep, clockwise);
        if (inside && !inRun) {
            runStart = a;
            inRun = true;
        } else if (!inside && inRun) {
            emit(runStart, a);
            inRun = false;
        }
    }
    // A run still open here reaches the right edge.
    if (inRun) emit(runStart, 1.0f);
}

}  // namespace

Box2 FitAspect(const Box2& box, float aspect, Vec2 pivot) {
    Vec2 size = box.size();
    if (aspect <= 0 || size.x <= 0 || size.y <= 0) return box;
    // A box wider than the aspect is limited by its height, otherwise by its width. A 200x100 box
    // with aspect 1 gives 100x100; pivot x 0.5 leaves 50 free on each side, pivot x 0 puts it at
    // the left.
    Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
    Vec2 anchor = box.min + Mul(size, pivot);
    Vec2 min = anchor - Mul(fitted, pivot);
    return {min, min + fitted};
}

void AppendQuad(std::vector<UIQuad>& out, const UIQuad& style, const Box2& box, Vec2 uvTopLeft, Vec2 uvBottomRight) {
    UIQuad q = style;
    q.min = box.min;
    q.max = box.max;
    q.uvMin = uvTopLeft;
    q.uvMax = uvBottomRight;
    out.push_back(q);
}

void AppendSliced(std::vector<UIQuad>& out, const UIQuad& style, const Box2& box, UIBorder px, const UIBorder& uv,
                  bool fillCenter) {
    Vec2 size = box.size();
    if (size.x <= 0 || size.y <= 0) return;
    // Both borders shrink by the same factor: 30 and 10 in a width of 20 become 15 and 5. The
    // middle column then has no width and is skipped below. The uvs stay, so the border picture is
    // squeezed, not cropped.
    if (float sum = px.left + px.right; sum > size.x) {
        px.left *= size.x / sum;
        px.right *= size.x / sum;
    }
    if (float sum = px.bottom + px.top; sum > size.y) {
        px.bottom *= size.y / sum;
        px.top *= size.y / sum;
    }
    const float xs[4] = {box.min.x, box.min.x + px.left, box.max.x - px.right, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + px.bottom, box.max.y - px.top, box.max.y};
    const float us[4] = {0, uv.left, 1 - uv.right, 1};
    const float vs[4] = {1, 1 - uv.bottom, uv.top, 0};  // v runs down the picture
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            // Row 0 is the bottom row, so its upper edge takes the v at row + 1.
            AppendQuad(out, style, {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, {us[col], vs[row + 1]},
                       {us[col + 1], vs[row]});
        }
}

void AppendFilled(std::vector<UIQuad>& out, const UIQuad& style, const Box2& box, const FillSpec& fill,
                  float rowHeight) {
    float amount = Clamp01(fill.amount);
    Vec2 size = box.size();
    if (amount <= 0 || size.x <= 0 || size.y <= 0) return;
    switch (fill.method) {
        case FillMethod::Horizontal: {
            // The uvs shrink with the box, so the picture is revealed rather than squeezed: 0.25
            // of a 200 wide box draws 50 with u 0..0.25.
            float w = size.x * amount;
            if (fill.origin == 1)
                AppendQuad(out, style, {{box.max.x - w, box.min.y}, box.max}, {1 - amount, 0}, {1, 1});
            else
                AppendQuad(out, style, {box.min, {box.min.x + w, box.max.y}}, {0, 0}, {amount, 1});
            return;
        }
        case FillMethod::Vertical: {
            float h = size.y * amount;
            if (fill.origin == 1)
                AppendQuad(out, style, {{box.min.x, box.max.y - h}, box.max}, {0, 0}, {1, amount});
            else
                AppendQuad(out, style, {box.min, {box.max.x, box.min.y + h}}, {0, 1 - amount}, {1, 1});
            return;
        }
        case FillMethod::Radial360: {
            if (amount >= 1) {
                AppendQuad(out, style, box);
                return;
            }
            // Rounds up so no strip is taller than asked, unless the cap applies: height 10.5 with
            // rowHeight 1 gives 11 strips.
            int rows = int(std::ceil(size.y / std::max(rowHeight, kSplitEpsilon)));
            rows = std::clamp(rows, 1, kMaxRadialRows);
            float dy = size.y / float(rows);
            float start = RadialStartAngle(fill.origin), sweep = amount * kTwoPi;
            for (int r = 0; r < rows; ++r) {
                float ya = box.min.y + dy * float(r);
                // The last strip ends exactly on the box's edge, whatever rounding dy has
                // gathered.
                float yb = r + 1 == rows ? box.max.y : ya + dy;
                AppendRadialRow(out, style, box, ya, yb, start, sweep, fill.clockwise);
            }
            return;
        }
    }
}

// Compacts in place: w never passes i, so no unread quad is overwritten, and quads before first
// stay untouched.
void MapQuads(std::vector<UIQuad>& out, size_t first, const UIAffine& a) {
    size_t w = first;
    for (size_t i = first; i < out.size(); ++i) {
        UIQuad q = out[i];
        Vec2 p0 = a.Apply(q.min), p1 = a.Apply(q.max);
        q.min = p0;
        q.max = p1;
        // A negative scale reverses the corners. x 10..30 under scale -1 becomes -10..-30;
        // swapping restores min < max, and swapping the uvs too keeps the picture mirrored.
        if (a.scale.x < 0) {
            std::swap(q.min.x, q.max.x);
            std::swap(q.uvMin.x, q.uvMax.x);
        }
        if (a.scale.y < 0) {
            std::swap(q.min.y, q.max.y);
            std::swap(q.uvMin.y, q.uvMax.y);
        }
        if (q.max.x - q.min.x <= 0 || q.max.y - q.min.y <= 0) continue;
        out[w++] = q;
    }
    out.resize(w);
}

}  // namespace engine::uigeom
