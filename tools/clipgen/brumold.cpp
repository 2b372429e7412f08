// Brumold: a golden moon drawn by its ring, rising through drifting mist, over a letter-spaced
// serif wordmark, on the night colour the intro shows behind it.
#include <cmath>
#include <numbers>

#include "draw.h"

namespace Zorvello::Clips {

namespace {

constexpr double Pi = std::numbers::pi;
// The same three values stand as this mark's background in marks.h. Change both together, or the
// clip's edges will show against the intro.
constexpr Rgb Night{17 / 255.0, 13 / 255.0, 33 / 255.0};
constexpr Rgb Gold{0.95, 0.78, 0.43};
constexpr Rgb Mist{0.55, 0.47, 0.78};
constexpr Rgb Cream{0.96, 0.91, 0.82};
constexpr double Cx = 480.0;
constexpr double Cy = 205.0;
constexpr double Radius = 100.0;

// The seed restarts on every call, so a star keeps its place from frame to frame and only its
// alpha depends on t.
void Stars(cairo_t* cr, double t) {
    // Fixed pseudo-random sky inside the part of the frame the intro shows.
    uint32_t seed = 2410u;
    for (int i = 0; i < 26; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The remainder is 0 to 539, so x stays within 210 to 749, inside the middle 60 % of a 960
        // pixel frame (192 to 768). The shift drops the low bits, which repeat quickly in a
        // generator of this kind.
        double x = 210.0 + (seed >> 8) % 540;
        seed = seed * 1664525u + 1013904223u;
        double y = 40.0 + (seed >> 8) % 460;
        // Skips stars within 125 pixels of the moon's centre. Both coordinates are drawn before
        // the test, so a skipped star does not shift the ones after it.
        if (std::hypot(x - Cx, y - Cy) < Radius + 25.0) continue;
        double twinkle = 0.5 + 0.5 * std::sin(3.0 * t + i * 1.7);
        Fill(cr, Cream, 0.15 + 0.35 * twinkle * Phase(t, 0.0, 0.6));
        cairo_arc(cr, x, y, 1.2 + (i % 3) * 0.5, 0.0, 2.0 * Pi);
        cairo_fill(cr);
    }
}

void Moon(cairo_t* cr, double t) {
    double sweep = EaseInOut(Phase(t, 0.15, 0.95));
    // A zero-length arc with round caps could still leave a dot at the top of the ring.
    if (sweep > 0.0) {
        cairo_set_line_width(cr, 6.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Fill(cr, Gold);
        // Angles grow clockwise because y points down: the ring starts at the top, and at sweep
        // 0.5 it has reached the bottom by the right side.
        cairo_arc(cr, Cx, Cy, Radius, -Pi / 2.0, -Pi / 2.0 + sweep * 2.0 * Pi);
        cairo_stroke(cr);
    }
    double grow = BackOut(Phase(t, 0.55, 1.15));
    if (grow <= 0.0) return;
    // The disc settles at 84 pixels. BackOut peaks near 1.1, so it swells to about 92 on the way,
    // still inside the ring's inner edge at 97.
    double r = (Radius - 16.0) * grow;
    double rise = 14.0 * (1.0 - EaseOut(Phase(t, 0.55, 1.6)));
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(Cx - 30, Cy - 35 + rise, 5, Cx, Cy + rise, r);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, 1.0, 0.9, 0.62);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, 0.88, 0.55, 0.28);
    cairo_set_source(cr, glow);
    cairo_arc(cr, Cx, Cy + rise, r, 0.0, 2.0 * Pi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(glow);
}

void MistBands(cairo_t* cr, double t) {
    struct Band {
        double y, length, from;
    };
    static constexpr Band Bands[] = {
        {28.0, 170.0, -320.0}, {54.0, 210.0, 300.0}, {80.0, 130.0, -260.0}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 13.0);
    for (int i = 0; i < 3; ++i) {
        const Band& band = Bands[i];
        double p = EaseOut(Phase(t, 0.75 + 0.12 * i, 1.55 + 0.12 * i));
        if (p <= 0.0) continue;
        // The travel term is gone at p = 1, leaving a sway of up to 10 pixels either way.
        double x = Cx + band.from * (1.0 - p) + 10.0 * std::sin(1.3 * t + i * 2.1);
        // A night-coloured gap first, so each band cuts the moon like mist in front of it.
        Fill(cr, Night, p);
        cairo_set_line_width(cr, 21.0);
        cairo_move_to(cr, x - band.length / 2.0, Cy + band.y);
        cairo_line_to(cr, x + band.length / 2.0, Cy + band.y);
        cairo_stroke(cr);
        Fill(cr, Mist, 0.85 * p);
        // 11 over the 21 pixel gap leaves a dark margin of 5 pixels on both sides.
        cairo_set_line_width(cr, 11.0);
        cairo_move_to(cr, x - band.length / 2.0, Cy + band.y);
        cairo_line_to(cr, x + band.length / 2.0, Cy + band.y);
        cairo_stroke(cr);
    }
}

LetterLook Letter(int i, double t) {
    double p = EaseOut(Phase(t, 1.05 + 0.07 * i, 1.5 + 0.07 * i));
    // SpacedText subtracts the rise from the baseline, so a letter starts 14 pixels high and sinks
    // into place.
    return {p, 14.0 * (1.0 - p)};
}

}  // namespace

void DrawBrumold(cairo_t* cr, double t) {
    Fill(cr, Night);
    cairo_paint(cr);
    // The night colour is painted before the group opens, so the closing fade removes the drawing
    // and leaves the background solid.
    cairo_push_group(cr);
    Stars(cr, t);
    Moon(cr, t);
    MistBands(cr, t);

    cairo_set_font_face(cr, FontFace("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"));
    cairo_set_font_size(cr, 58.0);
    SpacedText(cr, "BRUMOLD", Cx, 405.0, 14.0, Cream, Letter, t);

    double line = EaseInOut(Phase(t, 1.6, 2.15));
    if (line > 0.0) {
        Fill(cr, Gold);
        cairo_rectangle(cr, Cx - 150.0 * line, 430.0, 300.0 * line, 3.0);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    // At 30 frames a second the last frame is at 89 / 30 = 2.967 s, where the alpha is still about
    // 0.08.
    cairo_paint_with_alpha(cr, 1.0 - Phase(t, 2.6, 3.0));
}

}  // namespace Zorvello::Clips
