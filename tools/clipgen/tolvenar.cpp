// Tolvenar: four coloured petals fly in and lock into a pinwheel, which turns a quarter; the
// lower-case wordmark slides up under it, underlined in coral, on the intro's paper colour.
#include <cmath>
#include <numbers>

#include "draw.h"

namespace Zorvello::Clips {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr Rgb Paper{246 / 255.0, 242 / 255.0, 236 / 255.0};
constexpr Rgb Ink{0.15, 0.27, 0.33};
constexpr Rgb Petals[] = {{0.16, 0.62, 0.56}, {0.91, 0.44, 0.32}, {0.91, 0.77, 0.42}, Ink};
constexpr Rgb Coral{0.91, 0.44, 0.32};
constexpr double Cx = 480.0;
constexpr double Cy = 195.0;

// A rounded square with one sharp corner at the origin, which points at the pinwheel's hub.
void Petal(cairo_t* cr, double s, double r) {
    cairo_move_to(cr, 0.0, 0.0);
    cairo_line_to(cr, s - r, 0.0);
    cairo_arc(cr, s - r, r, r, -Pi / 2.0, 0.0);
    cairo_line_to(cr, s, s - r);
    cairo_arc(cr, s - r, s - r, r, 0.0, Pi / 2.0);
    cairo_line_to(cr, r, s);
    cairo_arc(cr, r, s - r, r, Pi / 2.0, Pi);
    cairo_close_path(cr);
}

void Pinwheel(cairo_t* cr, double t) {
    double spin = EaseInOut(Phase(t, 1.05, 1.65)) * Pi / 2.0;
    for (int i = 0; i < 4; ++i) {
        double p = Phase(t, 0.1 + 0.12 * i, 0.8 + 0.12 * i);
        if (p <= 0.0) continue;
        double settle = BackOut(p);
        double angle = i * Pi / 2.0 + spin;
        double distance = Mix(420.0, 7.0, settle);
        cairo_save(cr);
        cairo_translate(cr, Cx, Cy);
        cairo_rotate(cr, angle);
        cairo_translate(cr, distance, distance);
        cairo_rotate(cr, (1.0 - settle) * Pi);
        cairo_scale(cr, Mix(0.4, 1.0, EaseOut(p)), Mix(0.4, 1.0, EaseOut(p)));
        Petal(cr, 80.0, 30.0);
        Fill(cr, Petals[i], EaseOut(Phase(t, 0.1 + 0.12 * i, 0.4 + 0.12 * i)));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

LetterLook Letter(int i, double t) {
    double p = EaseOut(Phase(t, 1.2 + 0.05 * i, 1.7 + 0.05 * i));
    return {p, -46.0 * (1.0 - p)};
}

}  // namespace

void DrawTolvenar(cairo_t* cr, double t) {
    Fill(cr, Paper);
    cairo_paint(cr);
    cairo_push_group(cr);
    Pinwheel(cr, t);

    // The word rises out of a slot under the emblem.
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 300.0, Width, 122.0);
    cairo_clip(cr);
    cairo_set_font_face(cr, FontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    cairo_set_font_size(cr, 70.0);
    SpacedText(cr, "tolvenar", Cx, 405.0, 3.0, Ink, Letter, t);
    cairo_restore(cr);

    double line = EaseOut(Phase(t, 1.7, 2.2));
    if (line > 0.0) {
        Fill(cr, Coral);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 9.0);
        cairo_move_to(cr, Cx - 95.0 * line, 443.0);
        cairo_line_to(cr, Cx + 95.0 * line, 443.0);
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1.0 - Phase(t, 2.6, 3.0));
}

}  // namespace Zorvello::Clips
