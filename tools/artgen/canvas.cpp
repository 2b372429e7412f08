/*
 * Wraps cairo with an image surface that frees itself and a set of drawing helpers. The shape
 * builders only add to the current path, while the fill and stroke helpers consume it, so a caller
 * builds a shape first and then paints it. Blur works directly on the surface's bytes, and
 * SoftShadow uses it on a scratch copy before tinting the result. Text goes through one font face
 * per thread, opened on first use.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Zorvello::Art {

Rgb Mix(Rgb x, Rgb y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// surface_ must stay declared before cr_, because members are initialised in declaration order and
// the context is made from the surface. Cairo reports failure through a status instead of a null
// pointer, so one check after both calls is enough.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a surface of " + std::to_string(width) + " x " +
                                 std::to_string(height));
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// The pointer belongs to the surface and dies with the Canvas. Rows are Stride() bytes apart,
// which may be more than width * 4.
unsigned char* Canvas::Pixels() {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int Canvas::Stride() const {
    return cairo_image_surface_get_stride(surface_);
}

void SetColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so that opposite corners cannot overlap: a 40
    // x 10 box asked for radius 8 gets 5 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
    SetColor(cr, fill);
    // The preserving fill keeps the path for the stroke. The stroke comes second, so the inner
    // half of the line lies over the fill.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, line);
    cairo_stroke(cr);
}

void GradientFillStroke(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb line,
                        double width) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped at once.
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, width);
    SetColor(cr, line);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Only the path is built under the scale. Restoring before the caller strokes keeps the line
    // equally thick all round, and the 1e-3 minimum avoids a singular matrix, which would put the
    // context into an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

namespace {

// One box pass along rows (step 4 bytes) or columns (step = stride), all four channels.
void BoxPass(unsigned char* data, int count, int lines, int step, int lineStep, int radius,
             std::vector<int>& buf) {
    // The line is copied first because the output overwrites it while the sliding sum still needs
    // the original values behind the current pixel.
    buf.resize(static_cast<size_t>(count) * 4);
    int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        unsigned char* p = data + static_cast<size_t>(l) * lineStep;
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c) buf[i * 4 + c] = p[static_cast<size_t>(i) * step + c];
        int sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < count)
                for (int c = 0; c < 4; ++c) sum[c] += buf[i * 4 + c];
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < 4; ++c)
                p[static_cast<size_t>(i) * step + c] = static_cast<unsigned char>(sum[c] / window);
            int out = i - radius, in = i + radius + 1;
            for (int c = 0; c < 4; ++c) {
                if (out >= 0) sum[c] -= buf[out * 4 + c];
                if (in < count) sum[c] += buf[in * 4 + c];
            }
        }
    }
}

}  // namespace

void Blur(cairo_surface_t* s, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<int> buf;
    // Each pass uses half the radius, and the three add up: radius 6 gives passes of 3, which
    // spread a pixel by up to 9. The flush before and the dirty mark after are needed because
    // cairo does not see direct writes to the bytes.
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(data, w, h, 4, stride, r, buf);
        BoxPass(data, h, w, stride, 4, r, buf);
    }
    cairo_surface_mark_dirty(s);
}

void SoftShadow(cairo_t* cr, cairo_surface_t* layer, double dx, double dy, int radius, Rgb color) {
    int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
    cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* sc = cairo_create(shadow);
    cairo_set_source_surface(sc, layer, dx, dy);
    cairo_paint(sc);
    cairo_destroy(sc);
    Blur(shadow, radius);
    SetColor(cr, color);
    // Only the blurred alpha is used as a mask, so the layer's own colours vanish and `color`
    // supplies the tint. The layer itself is not drawn; the caller paints it afterwards.
    cairo_mask_surface(cr, shadow, 0, 0);
    cairo_surface_destroy(shadow);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    for (int i = 0; i < 8; ++i) {
        // Even steps are the points, odd steps the notches at 0.32 r. Step 0 is straight up, since
        // y grows downwards.
        double a = -M_PI / 2 + i * M_PI / 4, d = (i % 2) ? r * 0.32 : r;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
    FillStroke(cr, fill, Ink, std::max(1.5, r * 0.14));
}

namespace {

// One FreeType face per thread: FreeType objects must not be shared between threads.
struct TextFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    TextFace() {
        if (FT_Init_FreeType(&library) || FT_New_Face(library, PURRO_ARTGEN_TEXT_FONT, 0, &face))
            throw std::runtime_error("cannot open the text font " PURRO_ARTGEN_TEXT_FONT);
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    // Released in reverse order of creation, since the cairo face wraps the FreeType face, which
    // belongs to the library.
    ~TextFace() {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

// The returned face is borrowed and lives until its thread ends, so callers must not destroy it.
cairo_font_face_t* BoldFace() {
    thread_local TextFace face;
    return face.cairoFace;
}

}  // namespace

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  double maxWidth, Rgb fill, Rgb line, double lineWidth) {
    cairo_save(cr);
    cairo_set_font_face(cr, BoldFace());
    cairo_font_options_t* opts = cairo_font_options_create();
    // Without hinting, text width grows in proportion to size, so a single rescale is enough to
    // fit.
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // A 200 wide text at size 40 with a limit of 150 drops to size 30. It is measured again
    // because the centring below needs the new extents.
    if (ext.width > maxWidth && ext.width > 0) {
        size *= maxWidth / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (lineWidth > 0) {
        cairo_set_line_width(cr, lineWidth);
        SetColor(cr, line);
        // Stroked before the fill, which then covers the inner half: a lineWidth of 4 shows about
        // 2 around the letters.
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace Zorvello::Art
