// The junk items no emoji shows well, drawn as outlined vector shapes.

#include "junk_vector.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "emoji.h"

namespace Zorvello::Art {

namespace {

// A fixed number of pixels; it does not grow with the item's size.
constexpr double W = 6;  // outline width of the vector items

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, w);
    SetColor(cr, c);
    cairo_stroke(cr);
}

// A stroke with a dark outline: the wide ink pass, then the colour.
void InkedStroke(cairo_t* cr, double w, Rgb c) {
    // The extra 2 * W leaves W of ink showing on each side. With w = 8.5 the ink is 20.5 wide, and
    // the path is kept so the colour pass can follow it exactly.
    cairo_set_line_width(cr, w + 2 * W);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    SetColor(cr, c);
    cairo_stroke(cr);
}

// A glow with zero alpha selects the plain skeleton in `bone`; otherwise `glow` colours the lines
// and `bone` is not used. The halo around the neon one is not drawn here but comes from its
// "glow-pink" modifier in PaintJunk.
void FishBones(cairo_t* cr, double s, Rgb bone, Rgb glow) {
    bool neon = glow.a > 0;
    Rgb line = neon ? glow : bone;
    // Spine and ribs.
    cairo_move_to(cr, -0.3 * s, 0);
    cairo_line_to(cr, 0.28 * s, 0);
    for (int i = 0; i < 4; ++i) {
        double x = -0.2 * s + i * 0.12 * s;
        // The two middle ribs are the longest: the half-lengths run 0.155, 0.185, 0.185, 0.155
        // times s.
        double h = 0.2 * s - std::abs(i - 1.5) * 0.03 * s;
        cairo_move_to(cr, x + 0.04 * s, -h);
        cairo_curve_to(cr, x - 0.02 * s, -h * 0.4, x - 0.02 * s, h * 0.4, x + 0.04 * s, h);
    }
    // Spine and ribs share one path, so the whole ink pass lies beneath the whole colour pass and
    // no outline cuts across a joint.
    InkedStroke(cr, 0.05 * s, line);
    // Tail fin and skull.
    cairo_move_to(cr, -0.3 * s, 0);
    cairo_line_to(cr, -0.46 * s, -0.16 * s);
    cairo_line_to(cr, -0.42 * s, 0);
    cairo_line_to(cr, -0.46 * s, 0.16 * s);
    cairo_close_path(cr);
    FillStroke(cr, line, Ink, W);
    cairo_move_to(cr, 0.26 * s, -0.16 * s);
    cairo_curve_to(cr, 0.42 * s, -0.16 * s, 0.5 * s, -0.02 * s, 0.48 * s, 0.04 * s);
    cairo_curve_to(cr, 0.42 * s, 0.14 * s, 0.32 * s, 0.16 * s, 0.26 * s, 0.14 * s);
    cairo_close_path(cr);
    FillStroke(cr, line, Ink, W);
    cairo_arc(cr, 0.36 * s, -0.05 * s, 0.035 * s, 0, 2 * M_PI);
    SetColor(cr, Ink);
    cairo_fill(cr);
}

void Horns(cairo_t* cr, double s) {
    // Angles run clockwise on screen because y points down, so 1.05 to 1.95 pi goes over the top
    // and gives a headband whose highest point is at -0.11 s.
    cairo_arc(cr, 0, 0.25 * s, 0.36 * s, M_PI * 1.05, M_PI * 1.95);
    InkedStroke(cr, 0.07 * s, Hex(0x9A6A3A));
    for (int side = -1; side <= 1; side += 2) {
        // `side` sends each horn's tip outwards, to 0.56 s left or right, while the foot spans bx
        // - 0.1 s to bx + 0.1 s on both.
        double bx = side * 0.26 * s;
        cairo_move_to(cr, bx - 0.1 * s, -0.02 * s);
        cairo_curve_to(cr, bx + side * 0.05 * s, -0.3 * s, bx + side * 0.2 * s, -0.35 * s,
                       bx + side * 0.3 * s, -0.45 * s);
        cairo_curve_to(cr, bx + side * 0.15 * s, -0.2 * s, bx + 0.12 * s, -0.05 * s, bx + 0.1 * s,
                       0.02 * s);
        cairo_close_path(cr);
        FillStroke(cr, Cardboard, Ink, W);
        Line(cr, bx - 0.02 * s, -0.1 * s, bx + side * 0.12 * s, -0.25 * s, 3,
             Darker(Cardboard, 0.3));
    }
}

void Lighter(cairo_t* cr, double s) {
    // The flame goes first so that the metal parts drawn next hide its lower end.
    PaintEmoji(cr, 0x1F525, 0.02 * s, -0.33 * s, 0.34 * s);
    RoundRect(cr, -0.17 * s, -0.18 * s, 0.34 * s, 0.55 * s, 0.06 * s);
    GradientFillStroke(cr, Hex(0xFFE06A), Hex(0xC88B16), -0.18 * s, 0.37 * s, Ink, W);
    RoundRect(cr, -0.17 * s, -0.24 * s, 0.2 * s, 0.1 * s, 0.02 * s);
    FillStroke(cr, Hex(0xB8BEC6), Ink, W * 0.8);
    Line(cr, -0.1 * s, -0.05 * s, -0.1 * s, 0.3 * s, 5, Hex(0xFFF3B8));
}

void BottleCap(cairo_t* cr, double s) {
    Ellipse(cr, 0, 0.08 * s, 0.36 * s, 0.14 * s);
    SetColor(cr, Ink);
    cairo_fill(cr);
    const int teeth = 21;
    // The 42 steps of pi / 21 make one full turn, alternating between radius 0.39 s and 0.34 s.
    // The last step is even like the first, so the outline closes on a tooth's tip. Halving y
    // shows the cap tilted instead of from straight above.
    for (int i = 0; i <= teeth * 2; ++i) {
        double a = i * M_PI / teeth;
        double r = (i % 2) ? 0.34 * s : 0.39 * s;
        double x = std::cos(a) * r, y = std::sin(a) * r * 0.5;
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xC9CFD6), Ink, W);
    Ellipse(cr, 0, 0, 0.28 * s, 0.13 * s);
    FillStroke(cr, Hex(0xD8372B), Ink, W * 0.6);
    Ellipse(cr, -0.06 * s, -0.03 * s, 0.1 * s, 0.04 * s);
    SetColor(cr, Hex(0xFFFFFF, 0.6));
    cairo_fill(cr);
}

void TeaBag(cairo_t* cr, double s) {
    // The string is drawn before tag and bag, which cover its two ends.
    cairo_move_to(cr, 0.05 * s, -0.12 * s);
    cairo_curve_to(cr, 0.2 * s, -0.35 * s, 0.1 * s, -0.4 * s, 0.28 * s, -0.42 * s);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    RoundRect(cr, 0.2 * s, -0.5 * s, 0.2 * s, 0.14 * s, 0.02 * s);
    FillStroke(cr, Hex(0xE84A3A), Ink, W * 0.7);
    RoundRect(cr, -0.25 * s, -0.12 * s, 0.42 * s, 0.5 * s, 0.05 * s);
    FillStroke(cr, Hex(0xE3CFA2), Ink, W);
    Ellipse(cr, -0.04 * s, 0.18 * s, 0.12 * s, 0.09 * s);
    SetColor(cr, Hex(0x9C6B35, 0.55));
    cairo_fill(cr);
    Line(cr, -0.22 * s, -0.04 * s, 0.14 * s, -0.04 * s, 3, Hex(0xB89A68));
}

void EggCarton(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.45 * s, -0.05 * s);
    cairo_line_to(cr, 0.45 * s, -0.05 * s);
    cairo_line_to(cr, 0.4 * s, 0.25 * s);
    cairo_line_to(cr, -0.4 * s, 0.25 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xBDB3A2), Ink, W);
    for (int i = 0; i < 3; ++i) {
        // The cups sit at -0.28 s, 0 and 0.28 s; the egg below reuses the last position and so
        // stands in the right-hand cup.
        double x = -0.28 * s + i * 0.28 * s;
        Ellipse(cr, x, -0.05 * s, 0.12 * s, 0.07 * s);
        FillStroke(cr, Hex(0x8F8574), Ink, W * 0.6);
    }
    // One egg still in it.
    Ellipse(cr, 0.28 * s, -0.15 * s, 0.1 * s, 0.13 * s);
    FillStroke(cr, Hex(0xFFF6E6), Ink, W * 0.8);
    for (int i = 0; i < 3; ++i)
        Line(cr, -0.28 * s + i * 0.28 * s, 0.02 * s, -0.26 * s + i * 0.28 * s, 0.22 * s, 3,
             Hex(0x9C927F));
}

void Matchbox(cairo_t* cr, double s) {
    // Three faces of a box that meet at (-0.05 s, 0.12 s). Each shared corner is repeated with the
    // same numbers in the neighbouring faces, so moving one means moving it in all of them.
    cairo_move_to(cr, -0.4 * s, -0.05 * s);
    cairo_line_to(cr, 0.1 * s, -0.2 * s);
    cairo_line_to(cr, 0.45 * s, -0.05 * s);
    cairo_line_to(cr, -0.05 * s, 0.12 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x6B4423), Ink, W);
    cairo_move_to(cr, -0.4 * s, -0.05 * s);
    cairo_line_to(cr, -0.05 * s, 0.12 * s);
    cairo_line_to(cr, -0.05 * s, 0.3 * s);
    cairo_line_to(cr, -0.4 * s, 0.12 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xD8362A), Ink, W);
    cairo_move_to(cr, -0.05 * s, 0.12 * s);
    cairo_line_to(cr, 0.45 * s, -0.05 * s);
    cairo_line_to(cr, 0.45 * s, 0.12 * s);
    cairo_line_to(cr, -0.05 * s, 0.3 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xF2C230), Ink, W);
    PaintEmoji(cr, 0x1F525, 0.2 * s, 0.1 * s, 0.16 * s, -0.3);
}

void Straw(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.3 * s, 0.35 * s);
    cairo_line_to(cr, -0.05 * s, -0.15 * s);
    cairo_line_to(cr, 0.3 * s, -0.38 * s);
    InkedStroke(cr, 0.09 * s, White);
    // InkedStroke has used up the path, so it is traced again for the red stripes.
    cairo_move_to(cr, -0.3 * s, 0.35 * s);
    cairo_line_to(cr, -0.05 * s, -0.15 * s);
    cairo_line_to(cr, 0.3 * s, -0.38 * s);
    double dash[2] = {0.05 * s, 0.05 * s};
    cairo_set_dash(cr, dash, 2, 0);
    // Round caps would add half the line width, 0.045 s, to both ends of each stripe and so close
    // the 0.05 s gaps.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, 0.09 * s);
    SetColor(cr, Hex(0xE0453A));
    cairo_stroke(cr);
    // Dash and cap go back before the next outline is stroked, which would otherwise come out
    // dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The chewed, flattened end.
    cairo_move_to(cr, 0.24 * s, -0.44 * s);
    cairo_line_to(cr, 0.4 * s, -0.44 * s);
    cairo_line_to(cr, 0.36 * s, -0.32 * s);
    cairo_line_to(cr, 0.22 * s, -0.33 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xF4EDE4), Ink, W * 0.8);
}

void Peg(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_rotate(cr, -0.5);
    for (int side = -1; side <= 1; side += 2) {
        // The halves lie on either side of the y = 0 axis, from -0.1 s to 0 and from 0 to 0.1 s,
        // and touch along it.
        RoundRect(cr, -0.42 * s, side > 0 ? 0.0 : -0.1 * s, 0.84 * s, 0.1 * s, 0.04 * s);
        FillStroke(cr, Hex(0xD9A867), Ink, W);
    }
    RoundRect(cr, -0.05 * s, -0.13 * s, 0.14 * s, 0.26 * s, 0.05 * s);
    FillStroke(cr, Hex(0xB8C0C8), Ink, W * 0.8);
    cairo_restore(cr);
}

void TinTab(cairo_t* cr, double s) {
    // With the even-odd rule a point that lies inside both the outer shape and an inner one counts
    // twice and stays empty, so the two inner shapes become holes in a single fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundRect(cr, -0.38 * s, -0.22 * s, 0.76 * s, 0.44 * s, 0.2 * s);
    RoundRect(cr, -0.26 * s, -0.12 * s, 0.32 * s, 0.24 * s, 0.1 * s);
    cairo_arc(cr, 0.2 * s, 0, 0.06 * s, 0, 2 * M_PI);
    GradientFillStroke(cr, Hex(0xE4E9EE), Hex(0x9AA6B2), -0.22 * s, 0.22 * s, Ink, W);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Nail(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.3 * s, -0.3 * s);
    cairo_line_to(cr, -0.05 * s, 0.05 * s);
    cairo_line_to(cr, 0.32 * s, 0.18 * s);
    InkedStroke(cr, 0.1 * s, Hex(0xA9B2BB));
    cairo_move_to(cr, 0.3 * s, 0.14 * s);
    cairo_line_to(cr, 0.42 * s, 0.22 * s);
    cairo_line_to(cr, 0.28 * s, 0.23 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xA9B2BB), Ink, W * 0.6);
    Ellipse(cr, -0.32 * s, -0.33 * s, 0.16 * s, 0.07 * s);
    FillStroke(cr, Hex(0x8D97A1), Ink, W * 0.8);
}

void Eraser(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_rotate(cr, -0.25);
    RoundRect(cr, -0.36 * s, -0.16 * s, 0.72 * s, 0.32 * s, 0.06 * s);
    FillStroke(cr, Hex(0xF08BA8), Ink, W);
    cairo_rectangle(cr, 0.05 * s, -0.16 * s, 0.31 * s, 0.32 * s);
    SetColor(cr, Hex(0x4C8FD6));
    cairo_fill(cr);
    // The blue part was painted over the inner half of the outline, so the outline is stroked once
    // more on top.
    RoundRect(cr, -0.36 * s, -0.16 * s, 0.72 * s, 0.32 * s, 0.06 * s);
    cairo_set_line_width(cr, W);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    // Bite marks along the top edge.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 3; ++i) {
        // Circles of radius 0.04 s spaced 0.07 s apart overlap slightly and read as one ragged
        // edge.
        cairo_arc(cr, -0.28 * s + i * 0.07 * s, -0.17 * s, 0.04 * s, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Spring(cairo_t* cr, double s) {
    // All six rings get their ink first and then all get their metal. Doing both ring by ring
    // would lay the ink of one ring over the metal of the ring above.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 6; ++i) {
            double y = -0.35 * s + i * 0.13 * s;
            Ellipse(cr, 0, y, 0.22 * s, 0.07 * s);
            cairo_set_line_width(cr, pass ? 0.035 * s : 0.035 * s + 2 * W);
            SetColor(cr, pass ? Hex(0xC4CCD4) : Ink);
            cairo_stroke(cr);
        }
    }
}

void Trowel(cairo_t* cr, double s) {
    cairo_save(cr);
    // The parts are laid out along the x axis and turned together; a negative angle is
    // anticlockwise on screen, so the blade points up to the right.
    cairo_rotate(cr, -0.6);
    RoundRect(cr, -0.5 * s, -0.06 * s, 0.3 * s, 0.12 * s, 0.05 * s);
    FillStroke(cr, Hex(0x3F9A4A), Ink, W);
    Line(cr, -0.2 * s, 0, -0.08 * s, 0, 0.04 * s, Hex(0x8A939C));
    cairo_move_to(cr, -0.1 * s, -0.12 * s);
    cairo_curve_to(cr, 0.15 * s, -0.2 * s, 0.35 * s, -0.1 * s, 0.48 * s, 0);
    cairo_curve_to(cr, 0.35 * s, 0.1 * s, 0.15 * s, 0.2 * s, -0.1 * s, 0.12 * s);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xE1E6EB), Hex(0x8C98A4), -0.2 * s, 0.2 * s, Ink, W);
    cairo_restore(cr);
}

void DoorKnob(cairo_t* cr, double s) {
    RoundRect(cr, -0.12 * s, -0.1 * s, 0.24 * s, 0.5 * s, 0.1 * s);
    FillStroke(cr, Hex(0xC8922A), Ink, W);
    cairo_arc(cr, 0, -0.12 * s, 0.27 * s, 0, 2 * M_PI);
    // The inner circle sits up and to the left of the knob's centre, which places the highlight
    // there. The outer radius of 0.3 s exceeds the knob's 0.27 s, so the gradient spans all of it.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(-0.1 * s, -0.22 * s, 0.02 * s, 0, -0.12 * s, 0.3 * s);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.5, 0.12);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, W);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0.3 * s, 0.035 * s, 0, 2 * M_PI);
    SetColor(cr, Ink);
    cairo_fill(cr);
}

void LavaLamp(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.1 * s, -0.42 * s);
    cairo_line_to(cr, 0.1 * s, -0.42 * s);
    cairo_line_to(cr, 0.2 * s, 0.18 * s);
    cairo_line_to(cr, -0.2 * s, 0.18 * s);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xFFD15A), Hex(0xFF8A2A), -0.42 * s, 0.18 * s, Ink, W);
    cairo_save(cr);
    // The glass outline again, now as a clip. The lowest blob reaches 0.12 s + 0.09 s = 0.21 s,
    // below the glass's end at 0.18 s, and is cut off there.
    cairo_move_to(cr, -0.1 * s, -0.42 * s);
    cairo_line_to(cr, 0.1 * s, -0.42 * s);
    cairo_line_to(cr, 0.2 * s, 0.18 * s);
    cairo_line_to(cr, -0.2 * s, 0.18 * s);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (Pt b : {Pt{-0.02, -0.25}, Pt{0.06, -0.02}, Pt{-0.08, 0.12}}) {
        Ellipse(cr, b.x * s, b.y * s, 0.07 * s, 0.09 * s);
        SetColor(cr, Hex(0xE0302A));
        cairo_fill(cr);
    }
    // The base and the cap lie outside the glass, so the clip has to go first.
    cairo_restore(cr);
    cairo_move_to(cr, -0.2 * s, 0.18 * s);
    cairo_line_to(cr, 0.2 * s, 0.18 * s);
    cairo_line_to(cr, 0.26 * s, 0.42 * s);
    cairo_line_to(cr, -0.26 * s, 0.42 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x8C4BD1), Ink, W);
    cairo_move_to(cr, -0.1 * s, -0.42 * s);
    cairo_line_to(cr, 0.1 * s, -0.42 * s);
    cairo_line_to(cr, 0.06 * s, -0.5 * s);
    cairo_line_to(cr, -0.06 * s, -0.5 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x8C4BD1), Ink, W);
}

void Toaster(cairo_t* cr, double s) {
    // Both slices reach below the body's top edge at -0.18 s, the first down to about -0.13 s, and
    // the body drawn afterwards hides that part.
    PaintEmoji(cr, 0x1F35E, -0.08 * s, -0.3 * s, 0.34 * s, -0.15);
    PaintEmoji(cr, 0x1F35E, 0.14 * s, -0.26 * s, 0.3 * s, 0.2);
    RoundRect(cr, -0.36 * s, -0.18 * s, 0.72 * s, 0.52 * s, 0.14 * s);
    GradientFillStroke(cr, Hex(0xB9A3F2), Hex(0x5E3FB5), -0.18 * s, 0.34 * s, Ink, W);
    for (Pt st : {Pt{-0.2, 0.0}, Pt{0.05, 0.14}, Pt{0.22, -0.02}, Pt{-0.1, 0.22}}) {
        cairo_arc(cr, st.x * s, st.y * s, 0.025 * s, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF6C8));
        cairo_fill(cr);
    }
    RoundRect(cr, 0.36 * s, -0.02 * s, 0.08 * s, 0.16 * s, 0.03 * s);
    FillStroke(cr, Hex(0x3A3550), Ink, W * 0.7);
    Line(cr, -0.3 * s, 0.34 * s, -0.3 * s, 0.4 * s, 0.06 * s, Ink);
    Line(cr, 0.3 * s, 0.34 * s, 0.3 * s, 0.4 * s, 0.06 * s, Ink);
}

// A golden swept wig on a white foam stand, so it reads as a wig and not as a pastry.
void Wig(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.14 * s, 0.46 * s);
    cairo_line_to(cr, 0.14 * s, 0.46 * s);
    cairo_line_to(cr, 0.08 * s, 0.3 * s);
    cairo_line_to(cr, -0.08 * s, 0.3 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xD9D2C6), Ink, W);
    Ellipse(cr, 0, 0.08 * s, 0.24 * s, 0.28 * s);
    FillStroke(cr, Hex(0xF4F0EA), Ink, W);
    // Locks hanging down both sides of the stand's head: it is hair.
    for (int side = -1; side <= 1; side += 2) {
        // Each lock starts at -0.12 s, where the swept top drawn later covers its upper end.
        double x = side * 0.27 * s;
        cairo_move_to(cr, x, -0.12 * s);
        cairo_curve_to(cr, x + side * 0.1 * s, 0.02 * s, x + side * 0.06 * s, 0.16 * s,
                       x + side * 0.02 * s, 0.24 * s);
        cairo_curve_to(cr, x - side * 0.04 * s, 0.14 * s, x - side * 0.06 * s, 0.0,
                       x - side * 0.08 * s, -0.1 * s);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xF0B33A), Ink, W * 0.8);
    }
    cairo_move_to(cr, -0.36 * s, 0.12 * s);
    cairo_curve_to(cr, -0.46 * s, -0.3 * s, -0.1 * s, -0.42 * s, 0.18 * s, -0.36 * s);
    cairo_curve_to(cr, 0.46 * s, -0.3 * s, 0.5 * s, -0.08 * s, 0.4 * s, 0.0);
    cairo_curve_to(cr, 0.3 * s, -0.14 * s, 0.12 * s, -0.16 * s, -0.02 * s, -0.08 * s);
    cairo_curve_to(cr, -0.14 * s, -0.04 * s, -0.22 * s, 0.04 * s, -0.28 * s, 0.16 * s);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xFFE07A), Hex(0xE6951E), -0.4 * s, 0.16 * s, Ink, W);
    for (int i = 0; i < 3; ++i) {
        // Three strands gather in one path and are stroked together after the loop; each starts
        // 0.12 s further right and 0.06 s higher than the one before.
        cairo_move_to(cr, -0.28 * s + i * 0.12 * s, -0.08 * s - i * 0.06 * s);
        cairo_curve_to(cr, -0.1 * s + i * 0.12 * s, -0.32 * s, 0.14 * s + i * 0.08 * s, -0.32 * s,
                       0.3 * s + i * 0.03 * s, -0.16 * s);
    }
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, Hex(0xB86A12));
    cairo_stroke(cr);
}

void BigMoustache(cairo_t* cr, double s) {
    for (int side = -1; side <= 1; side += 2) {
        // A signed unit for x mirrors the same curves: the tip lands at 0.42 s on the right and at
        // -0.42 s on the left, while y keeps using s.
        double d = side * s;
        cairo_move_to(cr, 0, -0.06 * s);
        cairo_curve_to(cr, d * 0.15, -0.2 * s, d * 0.35, -0.1 * s, d * 0.42, -0.25 * s);
        cairo_curve_to(cr, d * 0.5, -0.05 * s, d * 0.3, 0.12 * s, 0, 0.06 * s);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0x2B1B12), Ink, W);
    }
    Ellipse(cr, -0.12 * s, -0.08 * s, 0.08 * s, 0.03 * s);
    SetColor(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
}

}  // namespace

// Must name each emoji painted in this file: the flame of the lighter and the matchbox, and the
// bread of the toaster. JunkEmoji adds them to its own list for loading, and one left out would
// make PaintEmoji throw.
std::vector<uint32_t> VectorJunkEmoji() {
    return {0x1F525, 0x1F35E};
}

// Moves the origin to the item's centre and hands over to one drawing function, which works in
// fractions of `size`: 0.36 * s is 61.2 pixels at size 170. Each recipe whose emoji is 0 needs a
// branch here under the same id.
void DrawVectorJunk(cairo_t* cr, std::string_view id, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double s = size;
    if (id == "cardboard_horns")
        Horns(cr, s);
    else if (id == "golden_lighter")
        Lighter(cr, s);
    else if (id == "fish_bones")
        FishBones(cr, s, Hex(0xF3EEE4), {0, 0, 0, 0});
    else if (id == "neon_fishbone")
        FishBones(cr, s, Hex(0xFFB8F0), Hex(0xFF7BE6));
    else if (id == "bottle_cap")
        BottleCap(cr, s);
    else if (id == "tea_bag")
        TeaBag(cr, s);
    else if (id == "egg_carton")
        EggCarton(cr, s);
    else if (id == "empty_matchbox")
        Matchbox(cr, s);
    else if (id == "chewed_straw")
        Straw(cr, s);
    else if (id == "laundry_peg")
        Peg(cr, s);
    else if (id == "tin_tab")
        TinTab(cr, s);
    else if (id == "bent_nail")
        Nail(cr, s);
    else if (id == "chewed_eraser")
        Eraser(cr, s);
    else if (id == "spring_coil")
        Spring(cr, s);
    else if (id == "garden_trowel")
        Trowel(cr, s);
    else if (id == "door_knob")
        DoorKnob(cr, s);
    else if (id == "lava_lamp")
        LavaLamp(cr, s);
    else if (id == "cosmic_toaster")
        Toaster(cr, s);
    else if (id == "presidential_wig")
        Wig(cr, s);
    else if (id == "hero_moustache")
        BigMoustache(cr, s);
    else {
        // Balances the save above before leaving, so the caller's context is not left with this
        // transform.
        cairo_restore(cr);
        throw std::runtime_error("no vector art for junk item " + std::string(id));
    }
    cairo_restore(cr);
}

}  // namespace Zorvello::Art
