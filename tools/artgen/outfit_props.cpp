// The outfits' props, hung on the anchors the cat drawing reports so that they follow each pose.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cat.h"
#include "emoji.h"
#include "outfit_props.h"
#include "painters.h"

namespace Zorvello::Art {

namespace {

// Base outline width, shared with the cat so that props and body match. It does not grow with the
// head radius; small parts use a fraction of it.
constexpr double O = CatOutline;

// Draws in the head's frame: origin at the head's centre, x toward the face.
class HeadFrame {
public:
    // Translating before rotating makes the turn happen about the head's centre. In this frame
    // negative y is toward the crown and negative x toward the back of the head.
    HeadFrame(cairo_t* cr, const CatAnchors& a) : cr_(cr) {
        cairo_save(cr);
        cairo_translate(cr, a.head.x, a.head.y);
        cairo_rotate(cr, a.headAngle);
    }
    // Undoes the translation and rotation along with any colour, line width or fill rule set
    // meanwhile, so a head prop leaves no drawing state behind.
    ~HeadFrame() { cairo_restore(cr_); }

private:
    // Borrowed: the context must outlive the frame.
    cairo_t* cr_;
};

// The gradient fades from 0.9 opacity to nothing at exactly the radius of the filled circle, so no
// rim shows.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this one can be dropped here.
    cairo_pattern_destroy(g);
}

// A cape over the back, from the neck to past the hips, with a wavy hem.
void Cape(cairo_t* cr, const CatAnchors& a, Rgb color) {
    // u runs along the torso and up is square to it. As y grows downward, a level torso gives u
    // (1, 0) and up (0, -1), which is up the screen. Building the points from these two makes the
    // cape lean with the body.
    Pt u{std::cos(a.torsoAngle), std::sin(a.torsoAngle)};
    Pt up{u.y, -u.x};
    double r = a.headR;
    Pt top = a.neck + up * (r * 0.2);
    Pt tail = a.hip + u * -(r * 1.1) + up * (r * 0.35);
    Pt hemBack = a.hip + u * -(r * 1.3) + up * -(r * 0.9);
    Pt hemFront = a.shoulder + up * -(r * 0.2);
    // The hem stays clear of the ground in every pose.
    hemBack.y = std::min(hemBack.y, -6.0);
    // Smaller y is higher, so the minimum lifts a point that hangs too low: -2 becomes -6, while
    // -20 stays.
    hemFront.y = std::min(hemFront.y, -6.0);
    cairo_move_to(cr, top.x, top.y);
    // The midpoint of the back edge, pushed outward and used for both control points, makes the
    // cape bulge over the back instead of running straight.
    Pt mid = Lerp(top, tail, 0.5) + up * (r * 0.45);
    cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, tail.x, tail.y);
    cairo_line_to(cr, hemBack.x, hemBack.y);
    // Three scallops from back to front. Each ends at a third of the hem, and its control point
    // sits halfway along and 0.3 r higher: the first ends at 1/3 and is pulled up at 1/6. The last
    // one ends exactly on hemFront.
    for (int i = 1; i <= 3; ++i) {
        Pt q = Lerp(hemBack, hemFront, i / 3.0);
        Pt c = Lerp(hemBack, hemFront, (i - 0.5) / 3.0) + up * (r * 0.3);
        cairo_curve_to(cr, c.x, c.y, c.x, c.y, q.x, q.y);
    }
    cairo_close_path(cr);
    FillStroke(cr, color, Ink, O);
    // Drawn after the cape so that it covers the corner at the neck.
    Pt clasp = a.neck;
    cairo_arc(cr, clasp.x, clasp.y, r * 0.2, 0, 2 * M_PI);
    FillStroke(cr, Mustard, Ink, O * 0.7);
}

// Works from the neck point without any rotation, so the cloth hangs straight down whatever the
// angle of head or torso. Offsets are in head radii, which keeps the proportions at any cat size.
void Bandana(cairo_t* cr, const CatAnchors& a) {
    double r = a.headR;
    Pt n = a.neck;
    cairo_move_to(cr, n.x - r * 0.75, n.y - r * 0.3);
    cairo_line_to(cr, n.x + r * 0.85, n.y - r * 0.25);
    cairo_line_to(cr, n.x + r * 0.2, n.y + r * 1.05);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xD8332A), Ink, O);
    // Dot offsets are in head radii from the neck: with r = 30, {0.3, 0.1} lands 9 right and 3
    // down.
    for (Pt d : {Pt{-0.1, 0.05}, Pt{0.3, 0.1}, Pt{0.15, 0.45}, Pt{0.45, -0.05}}) {
        cairo_arc(cr, n.x + d.x * r, n.y + d.y * r, r * 0.07, 0, 2 * M_PI);
        SetColor(cr, White);
        cairo_fill(cr);
    }
    // The knot at the back with two tails flying behind.
    for (double dy : {-0.55, 0.05}) {
        // Both tails start at the knot. The first, with dy = -0.55, flies upward and the second,
        // with 0.05, droops slightly; each is 0.32 r deep at its outer edge.
        cairo_move_to(cr, n.x - r * 0.7, n.y - r * 0.28);
        cairo_line_to(cr, n.x - r * 1.45, n.y + r * dy);
        cairo_line_to(cr, n.x - r * 1.25, n.y + r * (dy + 0.32));
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xB0261F), Ink, O * 0.8);
    }
    // The knot goes on last to hide the point where the tails meet the cloth.
    Ellipse(cr, n.x - r * 0.7, n.y - r * 0.28, r * 0.2, r * 0.16);
    FillStroke(cr, Hex(0xB0261F), Ink, O * 0.7);
}

// Expects the head's frame, like the other props that take only r. Angles grow clockwise on
// screen, so the arc from pi to 2 pi passes over the top, and closing it gives the flat lower
// edge.
void Helmet(cairo_t* cr, double r) {
    cairo_arc(cr, 0.05 * r, -0.35 * r, 1.02 * r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xFFD84A), Hex(0xE7A91C), -1.4 * r, -0.3 * r, Ink, O);
    // The brim reaches from -1.15 r to 1.5 r while the dome spans -0.97 r to 1.07 r, so it sticks
    // out further over the face than at the back.
    RoundRect(cr, -1.15 * r, -0.45 * r, 2.65 * r, 0.26 * r, 0.1 * r);
    FillStroke(cr, Hex(0xF2B82A), Ink, O * 0.9);
    // The ridge starts at the dome's highest point, -0.35 r - 1.02 r = -1.37 r, and stops at the
    // top of the brim.
    cairo_move_to(cr, 0.05 * r, -1.37 * r);
    cairo_line_to(cr, 0.05 * r, -0.45 * r);
    cairo_set_line_width(cr, 0.22 * r);
    SetColor(cr, Hex(0xC98B12));
    cairo_stroke(cr);
}

void Antenna(cairo_t* cr, double r) {
    const Pt base[2] = {{-0.25 * r, -0.9 * r}, {0.35 * r, -0.92 * r}};
    const Pt tip[2] = {{-0.7 * r, -2.0 * r}, {0.75 * r, -2.05 * r}};
    const Rgb col[2] = {Hex(0xFF4FD8), Hex(0x3FF2FF)};
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, base[i].x, base[i].y);
        cairo_curve_to(cr, base[i].x, base[i].y - 0.6 * r, tip[i].x, tip[i].y + 0.5 * r, tip[i].x,
                       tip[i].y);
        // Outlines a line by stroking it twice: first wide in ink, then narrower in colour, which
        // leaves 0.6 O of ink on each side. The first stroke must preserve the path, or the second
        // would have nothing to draw.
        cairo_set_line_width(cr, 0.12 * r + 2 * O * 0.6);
        SetColor(cr, Ink);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.12 * r);
        SetColor(cr, Hex(0x9AA3AD));
        cairo_stroke(cr);
        // The glow comes before the bulb, so the bulb keeps its sharp outline on top of it.
        Glow(cr, tip[i].x, tip[i].y, 0.75 * r, col[i]);
        cairo_arc(cr, tip[i].x, tip[i].y, 0.26 * r, 0, 2 * M_PI);
        FillStroke(cr, Lighter(col[i], 0.35), Ink, O * 0.7);
    }
}

void Mohawk(cairo_t* cr, double r) {
    cairo_move_to(cr, -0.7 * r, -0.7 * r);
    // Five spikes, fanned from the upper back (-2.5 radians) to just past straight up (-2.5 + 4 *
    // 0.26 = -1.46). Each tip at 1.75 r is followed, half a step on, by a notch at 0.95 r.
    for (int i = 0; i < 5; ++i) {
        double a = -2.5 + i * 0.26;
        cairo_line_to(cr, std::cos(a) * 1.75 * r, std::sin(a) * 1.75 * r - 0.1 * r);
        cairo_line_to(cr, std::cos(a + 0.13) * 0.95 * r, std::sin(a + 0.13) * 0.95 * r);
    }
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xFF5FC8), Hex(0xB43FD6), -1.8 * r, -0.7 * r, Ink, O);
}

void TopHat(cairo_t* cr, double r) {
    cairo_save(cr);
    // The negative angle leans the hat toward the back of the head. The function's own save and
    // restore keep the tilt off the monocle, which is drawn next in the same head frame.
    cairo_rotate(cr, -0.12);
    RoundRect(cr, -0.55 * r, -2.15 * r, 1.1 * r, 1.3 * r, 0.12 * r);
    GradientFillStroke(cr, Hex(0x3A3440), Hex(0x1E1A22), -2.15 * r, -0.85 * r, Ink, O);
    cairo_rectangle(cr, -0.55 * r, -1.2 * r, 1.1 * r, 0.22 * r);
    SetColor(cr, Brick);
    cairo_fill(cr);
    // The brim is centred on the crown's lower edge at -0.85 r and drawn after it, so it hides
    // that edge.
    Ellipse(cr, 0, -0.85 * r, 1.0 * r, 0.18 * r);
    FillStroke(cr, Hex(0x2A2430), Ink, O);
    cairo_restore(cr);
}

// Uses only the head radius from the anchors; the coordinates are in the head's frame, so it must
// be called inside one.
void Monocle(cairo_t* cr, const CatAnchors& a) {
    double r = a.headR;
    Pt e{r * 0.46, -r * 0.1};
    cairo_arc(cr, e.x, e.y, r * 0.34, 0, 2 * M_PI);
    SetColor(cr, Hex(0xCFEFFF, 0.35));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.11 + O);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, r * 0.11);
    SetColor(cr, Hex(0xF2C230));
    cairo_stroke(cr);
    // The chain begins about 0.36 r from the lens centre, on the ring itself, and falls toward the
    // back of the head.
    cairo_move_to(cr, e.x - r * 0.2, e.y + r * 0.3);
    cairo_curve_to(cr, e.x - r * 0.5, e.y + r * 0.9, e.x - r * 0.9, e.y + r * 0.9, e.x - r * 1.0,
                   e.y + r * 1.2);
    cairo_set_line_width(cr, r * 0.07);
    SetColor(cr, Hex(0xC8921A));
    cairo_stroke(cr);
}

void PirateWrap(cairo_t* cr, double r) {
    // Eyepatch and its strap.
    cairo_move_to(cr, -1.0 * r, -0.55 * r);
    cairo_line_to(cr, 1.02 * r, 0.05 * r);
    cairo_set_line_width(cr, 0.1 * r);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    Ellipse(cr, 0.47 * r, -0.1 * r, 0.3 * r, 0.3 * r);
    FillStroke(cr, Hex(0x1E1A18), Ink, O * 0.7);
    // Head wrap with its knot and tails at the back.
    cairo_arc(cr, 0, -0.2 * r, 1.04 * r, M_PI * 1.02, M_PI * 1.98);
    // The lower edge bows upward over the brow and returns to about where the arc began, so
    // closing the path adds hardly any line.
    cairo_curve_to(cr, 0.6 * r, -0.55 * r, -0.6 * r, -0.6 * r, -1.03 * r, -0.22 * r);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x3D5C8A), Ink, O);
    for (Pt d : {Pt{-0.3, -0.85}, Pt{0.25, -0.95}, Pt{0.7, -0.7}}) {
        cairo_arc(cr, d.x * r, d.y * r, 0.08 * r, 0, 2 * M_PI);
        SetColor(cr, White);
        cairo_fill(cr);
    }
    // Two closed triangles in one path, so a single call fills and outlines both tails. They share
    // the knot point at (-0.95 r, -0.45 r).
    cairo_move_to(cr, -0.95 * r, -0.45 * r);
    cairo_line_to(cr, -1.7 * r, -0.1 * r);
    cairo_line_to(cr, -1.5 * r, 0.15 * r);
    cairo_close_path(cr);
    cairo_move_to(cr, -0.95 * r, -0.45 * r);
    cairo_line_to(cr, -1.55 * r, -0.75 * r);
    cairo_line_to(cr, -1.65 * r, -0.45 * r);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x2F4A73), Ink, O * 0.8);
    PaintEmoji(cr, 0x2620, 0.1 * r, -0.9 * r, 0.55 * r);
}

void WizardHat(cairo_t* cr, double r) {
    cairo_move_to(cr, -0.95 * r, -0.6 * r);
    cairo_line_to(cr, -0.35 * r, -2.5 * r);
    cairo_line_to(cr, 0.95 * r, -0.72 * r);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xD9A566), Hex(0xB07A3E), -2.5 * r, -0.6 * r, Ink, O);
    cairo_move_to(cr, -0.55 * r, -1.5 * r);
    cairo_line_to(cr, 0.35 * r, -1.3 * r);
    // A fixed width, unlike the rest of the hat: the crease does not thicken with the head.
    cairo_set_line_width(cr, 1.8);
    SetColor(cr, Darker(Cardboard, 0.35));
    cairo_stroke(cr);
    // Drawn over the cone to cover its slanting base.
    Ellipse(cr, 0.0, -0.66 * r, 1.35 * r, 0.22 * r);
    FillStroke(cr, Hex(0xC48A4C), Ink, O * 0.9);
    PaintEmoji(cr, 0x2B50, -0.05 * r, -1.15 * r, 0.7 * r);
    PaintEmoji(cr, 0x2728, -0.7 * r, -2.35 * r, 0.7 * r);
}

void Bubble(cairo_t* cr, double r) {
    // At 0.28 opacity the fill lets what was painted before it show through.
    cairo_arc(cr, 0.1 * r, -0.15 * r, 1.55 * r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xBFE8FF, 0.28));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.12 * r + 2 * O * 0.6);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.12 * r);
    SetColor(cr, Hex(0xA7DDF5));
    cairo_stroke(cr);
    // A highlight inside the glass, at 1.25 r against the rim's 1.55 r, covering the upper back
    // from 1.1 pi to 1.45 pi.
    cairo_arc(cr, 0.1 * r, -0.15 * r, 1.25 * r, M_PI * 1.1, M_PI * 1.45);
    cairo_set_line_width(cr, 0.2 * r);
    SetColor(cr, Hex(0xFFFFFF, 0.85));
    cairo_stroke(cr);
}

void Headband(cairo_t* cr, double r) {
    // Both tails are open curves in one path. Stroking all the ink before all the red keeps ink
    // lines out of the place where they overlap, and the band drawn afterwards covers their roots.
    cairo_move_to(cr, -0.95 * r, -0.5 * r);
    cairo_curve_to(cr, -1.5 * r, -0.3 * r, -1.7 * r, 0.1 * r, -2.1 * r, 0.0);
    cairo_move_to(cr, -0.95 * r, -0.5 * r);
    cairo_curve_to(cr, -1.4 * r, -0.6 * r, -1.8 * r, -0.7 * r, -2.2 * r, -0.55 * r);
    cairo_set_line_width(cr, 0.24 * r + 2 * O * 0.6);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.24 * r);
    SetColor(cr, Hex(0xE23B2E));
    cairo_stroke(cr);
    cairo_move_to(cr, -1.05 * r, -0.48 * r);
    cairo_curve_to(cr, -0.4 * r, -0.75 * r, 0.5 * r, -0.75 * r, 1.05 * r, -0.5 * r);
    cairo_set_line_width(cr, 0.3 * r + 2 * O * 0.6);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.3 * r);
    SetColor(cr, Hex(0xE23B2E));
    cairo_stroke(cr);
    cairo_arc(cr, 0.15 * r, -0.66 * r, 0.16 * r, 0, 2 * M_PI);
    SetColor(cr, White);
    cairo_fill(cr);
}

void EyeMask(cairo_t* cr, double r) {
    // Under the even-odd rule the two ellipses inside the mask's outline become eye holes; the
    // front one is centred on the same point as the monocle's lens.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, -0.75 * r, -0.35 * r);
    cairo_curve_to(cr, -0.2 * r, -0.5 * r, 0.6 * r, -0.5 * r, 1.02 * r, -0.35 * r);
    cairo_line_to(cr, 1.0 * r, 0.12 * r);
    cairo_curve_to(cr, 0.6 * r, 0.25 * r, -0.2 * r, 0.2 * r, -0.75 * r, 0.1 * r);
    cairo_close_path(cr);
    Ellipse(cr, 0.46 * r, -0.1 * r, 0.2 * r, 0.22 * r);
    Ellipse(cr, 0.02 * r, -0.12 * r, 0.14 * r, 0.2 * r);
    FillStroke(cr, Hex(0x231B2E), Ink, O * 0.8);
    // The fill rule is part of the drawing state, so it is put back before the tails and whatever
    // else follows in this frame.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Mask tails at the back of the head.
    cairo_move_to(cr, -0.75 * r, -0.2 * r);
    cairo_line_to(cr, -1.45 * r, -0.45 * r);
    cairo_line_to(cr, -1.35 * r, 0.1 * r);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x231B2E), Ink, O * 0.8);
}

void PeelHood(cairo_t* cr, double r) {
    Rgb peel = Hex(0xF7D23E), edge = Hex(0xD9A81E);
    // Side flaps hanging past the cheeks, then the cap over the crown.
    for (int side = 0; side < 2; ++side) {
        // The sign mirrors the flap. Side 0 is the one at the back of the head and takes the
        // darker colour, side 1 the one toward the face.
        double x = side ? 0.95 : -0.95;
        cairo_move_to(cr, x * r * 0.8, -0.6 * r);
        cairo_curve_to(cr, x * r * 1.5, -0.2 * r, x * r * 1.35, 0.6 * r, x * r * 1.1, 0.95 * r);
        cairo_curve_to(cr, x * r * 0.9, 0.5 * r, x * r * 0.75, 0.0, x * r * 0.4, -0.7 * r);
        cairo_close_path(cr);
        FillStroke(cr, side ? peel : edge, Ink, O);
    }
    cairo_arc(cr, 0, -0.25 * r, 1.05 * r, M_PI * 1.05, M_PI * 1.95);
    cairo_curve_to(cr, 0.5 * r, -0.7 * r, -0.5 * r, -0.7 * r, -1.0 * r, -0.35 * r);
    cairo_close_path(cr);
    FillStroke(cr, peel, Ink, O);
    // The stem starts just inside the cap, whose top is at -0.25 r - 1.05 r = -1.3 r, so no gap
    // shows between them.
    cairo_move_to(cr, -0.1 * r, -1.25 * r);
    cairo_line_to(cr, -0.05 * r, -1.6 * r);
    cairo_set_line_width(cr, 0.28 * r);
    SetColor(cr, Hex(0x6B4A2A));
    cairo_stroke(cr);
    PaintEmoji(cr, 0x1F34C, 0.9 * r, -1.25 * r, 0.9 * r, 0.4);
}

void Moustache(cairo_t* cr, double r) {
    Pt n{0.86 * r, 0.3 * r};
    // The step of 2 skips zero and gives the two mirrored halves. The signed s flips only the x
    // offsets, so each tip ends 0.825 r from the middle and 0.45 r above it.
    for (int side = -1; side <= 1; side += 2) {
        double s = side * 0.75 * r;
        cairo_move_to(cr, n.x, n.y - 0.05 * r);
        cairo_curve_to(cr, n.x + s * 0.4, n.y - 0.3 * r, n.x + s * 0.9, n.y - 0.1 * r,
                       n.x + s * 1.1, n.y - 0.45 * r);
        cairo_curve_to(cr, n.x + s * 1.2, n.y + 0.05 * r, n.x + s * 0.6, n.y + 0.3 * r, n.x,
                       n.y + 0.12 * r);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0x4A2C18), Ink, O * 0.8);
    }
}

void Toupee(cairo_t* cr, double r) {
    cairo_move_to(cr, -0.85 * r, -0.55 * r);
    cairo_curve_to(cr, -0.9 * r, -1.35 * r, 0.2 * r, -1.55 * r, 0.95 * r, -1.15 * r);
    cairo_curve_to(cr, 1.25 * r, -0.95 * r, 1.2 * r, -0.65 * r, 0.95 * r, -0.55 * r);
    cairo_curve_to(cr, 0.7 * r, -0.85 * r, 0.2 * r, -0.9 * r, -0.1 * r, -0.7 * r);
    cairo_curve_to(cr, -0.35 * r, -0.55 * r, -0.6 * r, -0.5 * r, -0.85 * r, -0.55 * r);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xFFE27A), Hex(0xD19A1C), -1.5 * r, -0.5 * r, Ink, O);
    cairo_move_to(cr, -0.4 * r, -1.05 * r);
    cairo_curve_to(cr, 0.0, -1.3 * r, 0.5 * r, -1.25 * r, 0.85 * r, -1.0 * r);
    // This shine line has a fixed width too and does not scale with the head.
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, Hex(0xFFF4C2));
    cairo_stroke(cr);
}

// Placed on the neck in the cat's own coordinates, so it does not turn with the head. The ink
// stroke is wider by 2 * O, which leaves a full outline on both the inner and the outer edge of
// the ring.
void Collar(cairo_t* cr, const CatAnchors& a) {
    double r = a.headR;
    Ellipse(cr, a.neck.x, a.neck.y, r * 0.85, r * 0.4);
    cairo_set_line_width(cr, r * 0.28 + 2 * O);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, r * 0.28);
    SetColor(cr, Hex(0xB8C2CC));
    cairo_stroke(cr);
}

}  // namespace

// Draws only the part of the outfit that belongs to the given layer, so a complete outfit takes
// one call for each layer it uses: orbital_diver needs Neck and Head, the two capes Body and Head.
// An id that matches no branch draws nothing and raises no error.
void DressOutfit(cairo_t* cr, std::string_view id, CatLayer layer, const CatAnchors& a) {
    double r = a.headR;
    // Runs one drawing step inside a HeadFrame that ends with the call. Props on the neck, back or
    // body skip it and use the anchor points directly.
    auto head = [&](auto&& fn) {
        HeadFrame f(cr, a);
        fn();
    };
    if (id == "red_bandana") {
        if (layer == CatLayer::Neck) Bandana(cr, a);
    } else if (id == "tuna_hat") {
        if (layer == CatLayer::Head)
            head([&] { PaintEmoji(cr, 0x1F96B, 0.05 * r, -1.35 * r, 2.2 * r, -0.15); });
    } else if (id == "boot_hat") {
        if (layer == CatLayer::Head)
            head([&] { PaintEmoji(cr, 0x1F462, 0.05 * r, -1.55 * r, 2.4 * r, -0.35); });
    } else if (id == "cap_crown") {
        if (layer == CatLayer::Head)
            head([&] {
                // The crown is painted after the cap so that it sits on top of it.
                PaintEmoji(cr, 0x1F9E2, 0.2 * r, -0.95 * r, 1.7 * r);
                PaintEmoji(cr, 0x1F451, -0.15 * r, -1.7 * r, 0.9 * r, -0.1);
            });
    } else if (id == "work_helmet") {
        if (layer == CatLayer::Head) head([&] { Helmet(cr, r); });
    } else if (id == "royal_crown") {
        if (layer == CatLayer::Head)
            head([&] { PaintEmoji(cr, 0x1F451, 0.0, -1.25 * r, 1.5 * r, -0.08); });
    } else if (id == "neon_antenna") {
        if (layer == CatLayer::Head) head([&] { Antenna(cr, r); });
    } else if (id == "punk_glasses") {
        if (layer == CatLayer::Head)
            head([&] {
                Mohawk(cr, r);
                PaintEmoji(cr, 0x1F576, 0.32 * r, -0.1 * r, 2.1 * r);
            });
    } else if (id == "monocle") {
        if (layer == CatLayer::Head)
            head([&] {
                TopHat(cr, r);
                Monocle(cr, a);
            });
    } else if (id == "teal_bow") {
        if (layer == CatLayer::Neck)
            PaintEmojiTinted(cr, 0x1F380, a.neck.x + 0.1 * r, a.neck.y + 0.2 * r, 2.2 * r, Teal, 1);
    } else if (id == "cardboard_wings") {
        // The sole use of the Back layer among the outfits.
        if (layer == CatLayer::Back) {
            PaintEmojiTinted(cr, 0x1FABD, a.back.x - 0.6 * r, a.back.y - 1.1 * r, 2.9 * r,
                             Cardboard, 1, -0.2, true, true);
        }
    } else if (id == "tuna_backpack") {
        if (layer == CatLayer::Body) {
            // The pack turns by half the torso's angle, 0.3 for a torso at 0.6, so it leans less
            // than the body. The can is painted after it and stays upright.
            PaintEmoji(cr, 0x1F392, a.back.x, a.back.y + 0.2 * r, 1.7 * r, a.torsoAngle * 0.5);
            PaintEmoji(cr, 0x1F96B, a.back.x - 0.1 * r, a.back.y + 0.35 * r, 0.75 * r);
        }
    } else if (id == "scrap_pirate") {
        if (layer == CatLayer::Head) head([&] { PirateWrap(cr, r); });
    } else if (id == "box_wizard") {
        if (layer == CatLayer::Head) head([&] { WizardHat(cr, r); });
    } else if (id == "orbital_diver") {
        if (layer == CatLayer::Neck) Collar(cr, a);
        if (layer == CatLayer::Head) head([&] { Bubble(cr, r); });
    } else if (id == "noodle_fighter") {
        if (layer == CatLayer::Head) head([&] { Headband(cr, r); });
        if (layer == CatLayer::Body)
            PaintEmoji(cr, 0x1F35C, a.chest.x - 0.6 * r, a.chest.y, 1.0 * r);
    } else if (id == "alley_vigilante") {
        if (layer == CatLayer::Body) Cape(cr, a, Hex(0x2E2540));
        if (layer == CatLayer::Head) head([&] { EyeMask(cr, r); });
    } else if (id == "banana_meme") {
        if (layer == CatLayer::Head) head([&] { PeelHood(cr, r); });
    } else if (id == "bigote_hero") {
        if (layer == CatLayer::Body) Cape(cr, a, Hex(0xD23A2C));
        if (layer == CatLayer::Head) head([&] { Moustache(cr, r); });
    } else if (id == "golden_toupee") {
        if (layer == CatLayer::Head) head([&] { Toupee(cr, r); });
    }
}

// The code points painted in this file, each listed once even where two outfits share it, as with
// the can and the crown. A new emoji used above has to be added here as well, since this list is
// how other code learns of it.
std::vector<uint32_t> OutfitEmoji() {
    return {0x1F96B, 0x1F462, 0x1F9E2, 0x1F451, 0x1F576, 0x1F380, 0x1FABD,
            0x1F392, 0x2620,  0x2B50,  0x2728,  0x1F35C, 0x1F34C};
}

}  // namespace Zorvello::Art
