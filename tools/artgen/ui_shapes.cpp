// The vector shapes of the kit's icons: badges, paws, arrows, locks, the wheel and the rest.

#include "ui_shapes.h"

#include <algorithm>
#include <cmath>

#include "cat.h"
#include "emoji.h"
#include "sticker.h"

namespace Zorvello::Art {

// Draws into a layer the size of the canvas, then finishes it with the icon rim.
void Rimmed(Canvas& c, const std::function<void(cairo_t*)>& draw, double rim) {
    // The layer has its own context, so draw sees none of the state set on c, though coordinates
    // match one to one. It runs once, before Rimmed returns, so a lambda may capture the caller's
    // locals by reference.
    Canvas art(c.width(), c.height());
    draw(art.cr());
    PaintSticker(c.cr(), art.surface(), 0, rim);
}

void Badge(Canvas& c, Rgb color, uint32_t cp, double emojiFill) {
    cairo_t* cr = c.cr();
    // Everything scales with the shorter side. At 100 by 100 the shadow reaches down to 96 and the
    // disc's outline to 95, so both fit in the canvas.
    double s = std::min(c.width(), c.height()), cx = c.width() / 2.0, cy = c.height() / 2.0;
    cairo_arc(cr, cx, cy + s * 0.02, s * 0.44, 0, 2 * M_PI);
    SetColor(cr, Alpha(Ink, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - s * 0.01, s * 0.44, 0, 2 * M_PI);
    // The small inner circle sits up and to the left, which places the light there. The outer
    // radius of 0.46 encloses the whole disc, whose centre is 0.01 higher and whose radius is
    // 0.44.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - s * 0.15, cy - s * 0.2, s * 0.05, cx, cy, s * 0.46);
    Rgb hi = Lighter(color, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, color.r, color.g, color.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this only gives up the local
    // one. The preserved path is still needed for the outline below.
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, s * 0.04);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    PaintEmoji(cr, cp, cx, cy - s * 0.01, s * emojiFill);
}

void PawPrint(cairo_t* cr, double cx, double cy, double s, Rgb fill, Rgb line) {
    Ellipse(cr, cx, cy + s * 0.12, s * 0.26, s * 0.21);
    FillStroke(cr, fill, line, s * 0.06);
    // Toe centres are in units of s, measured from the paw's centre. The highest outline reaches
    // 0.3 + 0.12 + 0.025 = 0.445 s above it, so the print fits in a square of side s.
    const Pt toes[4] = {{-0.3, -0.14}, {-0.11, -0.3}, {0.11, -0.3}, {0.3, -0.14}};
    for (Pt t : toes) {
        Ellipse(cr, cx + t.x * s, cy + t.y * s, s * 0.1, s * 0.12);
        FillStroke(cr, fill, line, s * 0.05);
    }
}

void Arrow(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double line) {
    // The arrow points right inside the box whose top left is (x, y). With w = 100 and h = 50 the
    // shaft spans 15 to 35 down, and the head runs from 55 to the tip at 100.
    cairo_move_to(cr, x, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.55, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.55, y);
    cairo_line_to(cr, x + w, y + h * 0.5);
    cairo_line_to(cr, x + w * 0.55, y + h);
    cairo_line_to(cr, x + w * 0.55, y + h * 0.7);
    cairo_line_to(cr, x, y + h * 0.7);
    cairo_close_path(cr);
    FillStroke(cr, fill, Ink, line);
}

// The wheel's eight sectors clockwise from the top, each centred on its angle.
void WheelDisc(cairo_t* cr, double cx, double cy, double r) {
    const Rgb colors[8] = {Teal,          Mustard,       Brick,         Hex(0x4FA3C7),
                           Hex(0x8C6BD6), Hex(0xE07B4F), Hex(0x3E9F90), Hex(0xF2C230)};
    // Start with no current point on the context: cairo_arc would join it to the circle with a
    // line.
    cairo_arc(cr, cx, cy + r * 0.03, r, 0, 2 * M_PI);
    SetColor(cr, Alpha(Ink, 0.35));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        // Angles grow clockwise because y points down. Sector 0 points straight up, sector 2 to
        // the right, and each covers 22.5 degrees either side of its middle.
        double mid = -M_PI / 2 + i * M_PI / 4;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r * 0.9, mid - M_PI / 8, mid + M_PI / 8);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r * 0.9);
        Rgb a = Lighter(colors[i], 0.25), b = colors[i];
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, r * 0.02);
        SetColor(cr, Ink);
        cairo_stroke(cr);
    }
    // Rim with lights between the sectors.
    cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
    // The band covers radii 0.9 to 1.0, hiding the outer ends of the sector outlines. The two thin
    // ink circles that follow run along its edges.
    cairo_set_line_width(cr, r * 0.1);
    SetColor(cr, Hex(0x5A3E2A));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 1.0, 0, 2 * M_PI);
    cairo_set_line_width(cr, r * 0.025);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        // The lights are 22.5 degrees apart, starting on the boundary to the left of the top
        // sector. Even ones therefore sit on boundaries in white, and odd ones over sector centres
        // in yellow.
        double a = -M_PI / 2 - M_PI / 8 + i * M_PI / 8;
        cairo_arc(cr, cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95, r * 0.032, 0,
                  2 * M_PI);
        FillStroke(cr, (i % 2) ? Hex(0xFFF2B0) : White, Ink, r * 0.012);
    }
}

void Lock(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.22, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.22, cy);
    cairo_move_to(cr, cx - s * 0.22, cy);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.12);
    // The shackle is stroked twice, 0.18 s wide in ink and then 0.1 s wide in grey, which leaves
    // 0.04 s of ink on each side. cairo_stroke clears the path, so it is built again for the
    // second pass.
    cairo_set_line_width(cr, s * 0.1 + s * 0.08);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.22, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.22, cy);
    cairo_move_to(cr, cx - s * 0.22, cy);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.12);
    cairo_set_line_width(cr, s * 0.1);
    SetColor(cr, Hex(0xB8C2CC));
    cairo_stroke(cr);
    // The body is painted after the shackle and starts 0.04 s above its feet, so it hides the cut
    // ends.
    RoundRect(cr, cx - s * 0.34, cy - s * 0.04, s * 0.68, s * 0.5, s * 0.08);
    GradientFillStroke(cr, Hex(0xFFD766), Hex(0xD99A22), cy, cy + s * 0.46, Ink, s * 0.06);
    cairo_arc(cr, cx, cy + s * 0.17, s * 0.07, 0, 2 * M_PI);
    SetColor(cr, Ink);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.03, cy + s * 0.17, s * 0.06, s * 0.14);
    cairo_fill(cr);
}

void Hanger(cairo_t* cr, double w, double h) {
    double cx = w / 2, s = std::min(w, h);
    // The hook runs down to 0.42 h, past the bar's apex at 0.38 h, and the bar is stroked later,
    // so the joint is covered.
    cairo_move_to(cr, cx, h * 0.42);
    cairo_line_to(cr, cx, h * 0.3);
    cairo_curve_to(cr, cx, h * 0.22, cx + s * 0.12, h * 0.22, cx + s * 0.12, h * 0.15);
    cairo_curve_to(cr, cx + s * 0.12, h * 0.05, cx - s * 0.1, h * 0.05, cx - s * 0.1, h * 0.15);
    cairo_set_line_width(cr, s * 0.05 + s * 0.06);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    SetColor(cr, Hex(0xB8C2CC));
    cairo_stroke(cr);
    cairo_move_to(cr, cx, h * 0.38);
    cairo_line_to(cr, w * 0.93, h * 0.8);
    cairo_line_to(cr, w * 0.07, h * 0.8);
    // This triangle is only stroked, so the space inside the hanger stays transparent.
    cairo_close_path(cr);
    cairo_set_line_width(cr, s * 0.08 + s * 0.06);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.08);
    SetColor(cr, Hex(0xC8955A));
    cairo_stroke(cr);
    // A little scarf on the bar: it holds clothes.
    cairo_move_to(cr, w * 0.35, h * 0.8);
    cairo_line_to(cr, w * 0.3, h * 0.95);
    cairo_line_to(cr, w * 0.45, h * 0.95);
    cairo_line_to(cr, w * 0.5, h * 0.8);
    cairo_close_path(cr);
    FillStroke(cr, Brick, Ink, s * 0.03);
}

void SizeIcon(Canvas& c, int size) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Bigger sizes: more and larger cartons.
    struct Stack {
        int count;
        double side;
    };
    // The count is the number of cartons drawn, not the size itself: size 8 shows 6. The counts 1,
    // 3, 6, 10 and 15 each fill a complete pyramid, and the side shrinks as the count grows so
    // that the pile fits. Any size other than 1, 3, 8 or 20 gets the pile of 15.
    Stack st = size == 1    ? Stack{1, 44}
               : size == 3  ? Stack{3, 40}
               : size == 8  ? Stack{6, 30}
               : size == 20 ? Stack{10, 23}
                            : Stack{15, 18.5};
    // Rows are listed from the bottom up and must add up to the count. A new count needs its own
    // line here, or a single carton is drawn.
    int perRow[5] = {1, 0, 0, 0, 0};
    if (st.count == 3) perRow[0] = 2, perRow[1] = 1;
    if (st.count == 6) perRow[0] = 3, perRow[1] = 2, perRow[2] = 1;
    if (st.count == 10) perRow[0] = 4, perRow[1] = 3, perRow[2] = 2, perRow[3] = 1;
    if (st.count == 15) perRow[0] = 5, perRow[1] = 4, perRow[2] = 3, perRow[3] = 2, perRow[4] = 1;
    // Sides are given for a canvas 116 high and scale with its height; at 116 a side of 44 becomes
    // 41.8.
    double s = st.side * (h / 116.0) * 0.95;
    double base = h - 10 - s / 2;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < perRow[row]; ++i) {
            // Each row is centred on the canvas: with two cartons the offsets are -0.51 s and
            // +0.51 s. Higher rows are drawn later and so lie over the ones beneath.
            double x = w / 2 + (i - (perRow[row] - 1) / 2.0) * s * 1.02;
            DrawCarton(cr, x, base - row * s * 0.98, s);
        }
}

void Pip(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = 5;
    // Both states share this path, so switching a pip changes its colours but not its shape.
    RoundRect(cr, m, m + 2, w - 2 * m, h - 2 * m - 2, (w - 2 * m) * 0.3);
    if (on)
        GradientFillStroke(cr, Hex(0xFFD766), Hex(0xE39A2A), m, h - m, Ink, 4);
    else
        FillStroke(cr, Hex(0xD6CBB6), Hex(0x9C8F7A), 4);
}

void Close(Canvas& c) {
    cairo_t* cr = c.cr();
    // Only the width is read, so the canvas should be square for the button to be centred.
    double s = c.width(), cx = s / 2, cy = s / 2;
    cairo_arc(cr, cx, cy + 3, s * 0.42, 0, 2 * M_PI);
    SetColor(cr, Alpha(Ink, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
    GradientFillStroke(cr, Hex(0xE0604A), Brick, cy - s * 0.4, cy + s * 0.4, Ink, s * 0.05);
    // Both bars are laid down in ink before either is drawn in white. Finishing one bar at a time
    // would let the second bar's ink cut across the first one's white.
    for (int pass = 0; pass < 2; ++pass) {
        double d = s * 0.16;
        cairo_move_to(cr, cx - d, cy - d);
        cairo_line_to(cr, cx + d, cy + d);
        cairo_move_to(cr, cx + d, cy - d);
        cairo_line_to(cr, cx - d, cy + d);
        cairo_set_line_width(cr, pass ? s * 0.09 : s * 0.09 + s * 0.06);
        SetColor(cr, pass ? White : Ink);
        cairo_stroke(cr);
    }
}

void Disc(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line) {
    // The shadow reaches r + 0.6 line below the centre, slightly past the outline's r + 0.5 line.
    // With r = 40 and a line of 5 that is 43 against 42.5, so leave that much room.
    cairo_arc(cr, cx, cy + line * 0.6, r, 0, 2 * M_PI);
    SetColor(cr, Alpha(Ink, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    GradientFillStroke(cr, Lighter(fill, 0.25), fill, cy - r, cy + r, Ink, line);
}

}  // namespace Zorvello::Art
