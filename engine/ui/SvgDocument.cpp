/*
 * Turns SVG text into pictures through librsvg and cairo, which are opened at run time rather than
 * linked. Parse opens the library on first use, reads the text into a handle and settles the
 * document's size. Rasterize then draws that handle into a cairo surface and converts the pixels
 * to the engine's straight RGBA. The shared gSvg table is set by Parse, so whatever touches a
 * handle relies on a Parse that got that far. In the browser build both calls just fail with a
 * reason.
 */
#include "engine/ui/SvgDocument.h"

#ifdef __EMSCRIPTEN__
// The browser build has no SVG library; its sprites use the pictures rasterised when the
// bundle was built (Sprite), so a document here never loads.

namespace engine {

SvgDocument::~SvgDocument() = default;

bool SvgDocument::Parse(std::string_view, std::string& error) {
    error = "the browser build rasterises no SVG at run time";
    return false;
}

bool SvgDocument::Rasterize(int, int, Image&, std::string& error) const {
    error = "nothing to rasterise";
    return false;
}

}  // namespace engine

#else
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

// The SVG library (and the drawing and object libraries it brings), opened when the first
// document is parsed: a run that never reads a picture (--help, a data check) does not load it.
struct SvgApi {
    // Each pointer takes its type from the library's own header, so calls through the table are
    // checked by the compiler although nothing is linked.
    decltype(&::rsvg_handle_new_from_data) rsvg_handle_new_from_data = nullptr;
    decltype(&::rsvg_handle_set_dpi) rsvg_handle_set_dpi = nullptr;
    decltype(&::rsvg_handle_get_intrinsic_size_in_pixels) rsvg_handle_get_intrinsic_size_in_pixels = nullptr;
    decltype(&::rsvg_handle_get_intrinsic_dimensions) rsvg_handle_get_intrinsic_dimensions = nullptr;
    decltype(&::rsvg_handle_render_document) rsvg_handle_render_document = nullptr;
    decltype(&::g_object_unref) g_object_unref = nullptr;
    decltype(&::g_error_free) g_error_free = nullptr;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create = nullptr;
    decltype(&::cairo_create) cairo_create = nullptr;
    decltype(&::cairo_scale) cairo_scale = nullptr;
    decltype(&::cairo_destroy) cairo_destroy = nullptr;
    decltype(&::cairo_surface_flush) cairo_surface_flush = nullptr;
    decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data = nullptr;
    decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride = nullptr;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
};

// Returns the filled table, or null with the reason in error. The static initialiser runs once, so
// a failed load is not tried again: later calls report the same stored failure.
const SvgApi* Api(std::string& error) {
    static SvgApi api;
    static std::string failure;
    static const bool loaded = [] {
        // Static so that the library object outlives this lambda; the pointers bound from it are
        // used long afterwards.
        static SharedLibrary lib;
        // The chain stops at the first step that fails, and the table is handed out only when
        // every function is bound, so callers need no null checks per function.
        return lib.Open("librsvg-2.so.2", failure) &&
               lib.Bind(api.rsvg_handle_new_from_data, "rsvg_handle_new_from_data", failure) &&
               lib.Bind(api.rsvg_handle_set_dpi, "rsvg_handle_set_dpi", failure) &&
               lib.Bind(api.rsvg_handle_get_intrinsic_size_in_pixels, "rsvg_handle_get_intrinsic_size_in_pixels", failure) &&
               lib.Bind(api.rsvg_handle_get_intrinsic_dimensions, "rsvg_handle_get_intrinsic_dimensions", failure) &&
               lib.Bind(api.rsvg_handle_render_document, "rsvg_handle_render_document", failure) &&
               lib.Bind(api.g_object_unref, "g_object_unref", failure) &&
               lib.Bind(api.g_error_free, "g_error_free", failure) &&
               lib.Bind(api.cairo_image_surface_create, "cairo_image_surface_create", failure) &&
               lib.Bind(api.cairo_create, "cairo_create", failure) &&
               lib.Bind(api.cairo_scale, "cairo_scale", failure) &&
               lib.Bind(api.cairo_destroy, "cairo_destroy", failure) &&
               lib.Bind(api.cairo_surface_flush, "cairo_surface_flush", failure) &&
               lib.Bind(api.cairo_image_surface_get_data, "cairo_image_surface_get_data", failure) &&
               lib.Bind(api.cairo_image_surface_get_stride, "cairo_image_surface_get_stride", failure) &&
               lib.Bind(api.cairo_surface_destroy, "cairo_surface_destroy", failure);
    }();
    if (!loaded) error = "the SVG library cannot be loaded: " + failure;
    return loaded ? &api : nullptr;
}

// Set once a document has been parsed, so the library is loaded wherever a handle exists.
const SvgApi* gSvg = nullptr;

// The class keeps its handle as void*, which spares its header the librsvg include.
RsvgHandle* H(void* p) { return static_cast<RsvgHandle*>(p); }

// Takes ownership of e: the message is copied out before the error is freed. A null error or
// message gives the fallback.
std::string TakeError(GError* e, const char* fallback) {
    std::string text = e && e->message ? e->message : fallback;
    if (e) gSvg->g_error_free(e);
    return text;
}

// Cairo's premultiplied native-endian ARGB to straight RGBA, row by row.
void CopyUnpremultiplied(const unsigned char* src, int stride, Image& out) {
    for (int y = 0; y < out.height; ++y) {
        // The stride is in bytes and may be larger than width * 4, so each row start is computed
        // from it.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(stride));
        for (int x = 0; x < out.width; ++x) {
            uint32_t p = row[x];
            // Shifting the whole 32-bit word gives the right channels on either byte order, which
            // reading single bytes would not.
            uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            uint8_t* d = out.Pixel(x, y);
            // Also keeps the divisions below from dividing by zero.
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // Adding a / 2 rounds to nearest: with a = 128 and r = 64, (16320 + 64) / 128 gives
            // 128. The cap covers a colour above its alpha, which would not fit in a byte.
            d[0] = uint8_t(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            d[1] = uint8_t(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            d[2] = uint8_t(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            d[3] = uint8_t(a);
        }
    }
}

// Works in place in one pass. Filled pixels keep alpha 0, so they never serve as a source
// themselves and the colour spreads one pixel only, whatever the scan order.
void BleedIntoTransparent(Image& img) {
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* d = img.Pixel(x, y);
            if (d[3] != 0) continue;
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
                const uint8_t* s = img.Pixel(nx, ny);
                // Any alpha above 0 counts as a source; the first match in the order left, right,
                // above, below wins.
                if (s[3] == 0) continue;
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                break;
            }
        }
}

}  // namespace

SvgDocument::~SvgDocument() {
    // A non-null handle means Parse succeeded, so gSvg is set here.
    if (handle_) gSvg->g_object_unref(H(handle_));
}

// The new handle stays local until every check has passed, so a failed Parse leaves an earlier
// document and its size in place.
bool SvgDocument::Parse(std::string_view text, std::string& error) {
    if (!gSvg) gSvg = Api(error);
    if (!gSvg) return false;
    GError* e = nullptr;
    RsvgHandle* h = gSvg->rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &e);
    if (!h) {
        error = TakeError(e, "unreadable SVG");
        return false;
    }
    // Must come before the size query: it fixes how physical units become pixels, so a width of
    // 1in is 96.
    gSvg->rsvg_handle_set_dpi(h, 96.0);
    gdouble w = 0, ht = 0;
    // This fails when width and height give no pixel size, for example when they are percentages.
    // The viewBox then supplies it: "0 0 24 12" gives 24 x 12.
    if (!gSvg->rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &ht)) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle vb{};
        gSvg->rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        if (hasViewBox) {
            w = vb.width;
            ht = vb.height;
        }
    }
    // Written as a negation so that NaN is refused too. Rasterize divides by this size, so both
    // sides must be above zero.
    if (!(w > 0) || !(ht > 0)) {
        gSvg->g_object_unref(h);
        error = "no size (width/height or viewBox)";
        return false;
    }
    if (handle_) gSvg->g_object_unref(H(handle_));
    handle_ = h;
    size_ = {float(w), float(ht)};
    return true;
}

bool SvgDocument::Rasterize(int width, int height, Image& out, std::string& error) const {
    if (!handle_ || width <= 0 || height <= 0) {
        error = "nothing to rasterise";
        return false;
    }
    cairo_surface_t* surface = gSvg->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = gSvg->cairo_create(surface);
    // Each axis has its own factor, which is what stretches the picture: a 24 x 12 document drawn
    // at 48 x 48 scales by 2 and 4. The viewport below therefore stays in document units.
    gSvg->cairo_scale(cr, double(width) / size_.x, double(height) / size_.y);
    RsvgRectangle viewport{0, 0, size_.x, size_.y};
    GError* e = nullptr;
    bool ok = gSvg->rsvg_handle_render_document(H(handle_), cr, &viewport, &e);
    gSvg->cairo_destroy(cr);
    if (ok) {
        // Cairo requires a flush before its pixels are read directly.
        gSvg->cairo_surface_flush(surface);
        // The caller's image is replaced only after a successful render; on failure it is left as
        // it was.
        out = Image(width, height);
        CopyUnpremultiplied(gSvg->cairo_image_surface_get_data(surface), gSvg->cairo_image_surface_get_stride(surface), out);
        // Runs after the conversion because it copies straight colours between pixels.
        BleedIntoTransparent(out);
        ++out.version;
    } else {
        error = TakeError(e, "render failed");
    }
    gSvg->cairo_surface_destroy(surface);
    return ok;
}

}  // namespace engine

#endif
