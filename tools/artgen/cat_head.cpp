// The cat's head: ears, coat marks, eyes in every mood, muzzle, nose and whiskers.

#include <cmath>

#include "cat_parts.h"

namespace Zorvello::Art {

// Builds the head from filled and inked shapes laid back to front: ears, skull, clipped coat
// marks, muzzle, eyes, scar, nose, mouth and whiskers. Later shapes cover earlier ones, so the
// order of the steps is part of the picture. Positions and sizes are mostly fractions of the head
// radius, which lets one drawing serve every style, while outline, rim and whisker widths stay in
// plain cat units. The style chooses colours and marks; the pose chooses the mood of the eyes and
// the mouth.
constexpr double O = CatOutline;

// The line caps come from the context, and the width and colour set here stay on it after the
// call.
void StrokeLine(cairo_t* cr, Pt a, Pt b, double w, Rgb c) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, w);
    SetColor(cr, c);
    cairo_stroke(cr);
}

// A two-part limb with its paw. A dark coat gets a light `edge` inside its outline, so that a
// leg in front of the body still reads.

namespace {

// With y growing downward, negative angles point up. The base corners sit at 0.92r, inside the
// skull's 0.96r by 1.06r ellipse, so the skull drawn afterwards hides the ear's bottom edge.
void Ear(cairo_t* cr, double r, double a0, double a1, double tipA, double tipD, Rgb fur, Rgb inner,
         bool notch) {
    Pt b0{std::cos(a0) * r * 0.92, std::sin(a0) * r * 0.92};
    Pt b1{std::cos(a1) * r * 0.92, std::sin(a1) * r * 0.92};
    Pt tip{std::cos(tipA) * tipD, std::sin(tipA) * tipD};
    cairo_move_to(cr, b0.x, b0.y);
    cairo_line_to(cr, tip.x, tip.y);
    if (notch) {
        // The bite is cut between 18% and 38% of the way from tip to base, its inner point pulled
        // 12% towards the head's centre. These points must come between the tip and b1 to keep the
        // outline in order.
        Pt m = Lerp(tip, b1, 0.28);
        Pt in = Lerp(m, Pt{0, 0}, 0.12);
        cairo_line_to(cr, Lerp(tip, b1, 0.18).x, Lerp(tip, b1, 0.18).y);
        cairo_line_to(cr, in.x, in.y);
        cairo_line_to(cr, Lerp(tip, b1, 0.38).x, Lerp(tip, b1, 0.38).y);
    }
    cairo_line_to(cr, b1.x, b1.y);
    cairo_close_path(cr);
    FillStroke(cr, fur, Ink, O);
    // The inner ear is the same triangle with its corners pulled towards a point inside it, which
    // leaves a fur border all round.
    Pt c = Lerp(Lerp(b0, b1, 0.5), tip, 0.45);
    cairo_move_to(cr, Lerp(b0, c, 0.45).x, Lerp(b0, c, 0.45).y);
    cairo_line_to(cr, Lerp(tip, c, 0.35).x, Lerp(tip, c, 0.35).y);
    cairo_line_to(cr, Lerp(b1, c, 0.45).x, Lerp(b1, c, 0.45).y);
    cairo_close_path(cr);
    SetColor(cr, inner);
    cairo_fill(cr);
}

void Eye(cairo_t* cr, const CatStyle& s, Eyes eyes, double x, double y, double rx, double ry) {
    // A closed eye is a single curve and returns early, so it gets no glow, pupil or brow.
    if (eyes == Eyes::Closed) {
        cairo_move_to(cr, x - rx * 1.1, y - ry * 0.1);
        cairo_curve_to(cr, x - rx * 0.4, y + ry * 0.6, x + rx * 0.4, y + ry * 0.6, x + rx * 1.1,
                       y - ry * 0.1);
        cairo_set_line_width(cr, O * 0.9);
        SetColor(cr, Ink);
        cairo_stroke(cr);
        return;
    }
    // The glow goes down before the eyeball and fades to nothing at 2.2 times the eye's height
    // radius.
    if (s.glowEyes) {
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, ry * 2.2);
        cairo_pattern_add_color_stop_rgba(g, 0, s.eye.r, s.eye.g, s.eye.b, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, s.eye.r, s.eye.g, s.eye.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, ry * 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    double big = eyes == Eyes::Scared ? 1.2 : 1.0;
    Ellipse(cr, x, y, rx * big, ry * big);
    FillStroke(cr, eyes == Eyes::Scared ? White : s.eye, Ink, O * 0.7);
    // Scared pupils are small and round, both radii 0.35rx; the other open moods get a tall slit.
    // For rx 4 and ry 5 the slit's radii are 1.28 and 3.9.
    double px = eyes == Eyes::Scared ? rx * 0.35 : rx * 0.32;
    double py = eyes == Eyes::Scared ? rx * 0.35 : ry * 0.78;
    Ellipse(cr, x + rx * 0.2, y, px, py);
    SetColor(cr, Hex(0x1A120C));
    cairo_fill(cr);
    cairo_arc(cr, x + rx * 0.05, y - ry * 0.4, rx * 0.28, 0, 2 * M_PI);
    SetColor(cr, White);
    cairo_fill(cr);
    if (eyes == Eyes::Angry) {
        // A heavy brow slanting down to the nose.
        cairo_move_to(cr, x - rx * 1.4, y - ry * 1.35);
        cairo_line_to(cr, x + rx * 1.3, y - ry * 0.45);
        cairo_line_to(cr, x + rx * 1.3, y - ry * 1.6);
        cairo_line_to(cr, x - rx * 1.4, y - ry * 1.9);
        cairo_close_path(cr);
        // The fur fill hides the top of the eye, and the ink line then follows the brow's lower
        // edge, so the eye looks cut off at a slant.
        SetColor(cr, s.fur);
        cairo_fill(cr);
        StrokeLine(cr, {x - rx * 1.3, y - ry * 1.3}, {x + rx * 1.2, y - ry * 0.5}, O * 0.9, Ink);
    }
}

}  // namespace

void DrawHead(cairo_t* cr, const CatStyle& s, const CatPose& p, CatAnchors& a) {
    double r = s.headR;
    bool back = p.eyes == Eyes::Angry;  // ears flatten in a fight
    Rgb inner = Hex(0xE9A0A0);
    Ear(cr, r, -2.25, -1.6, back ? -2.35 : -1.98, r * 1.55 * s.earSize, Darker(s.fur, 0.15), inner,
        false);
    Ear(cr, r, -1.35, -0.62, back ? -1.25 : -0.98, r * 1.58 * s.earSize, s.fur, inner, s.scar);
    Ellipse(cr, 0, 0, r * 1.06, r * 0.96);
    FillStroke(cr, s.fur, Ink, O);
    if (s.rim) {
        // The band covers roughly 0.3 to 2.5 units inside the skull's edge, so it must follow the
        // ink outline, whose inner half it overlaps.
        Ellipse(cr, 0, 0, r * 1.06 - 1.4, r * 0.96 - 1.4);
        cairo_set_line_width(cr, 2.2);
        SetColor(cr, Lighter(s.fur, 0.4));
        cairo_stroke(cr);
    }
    // Coat marks on the head, clipped to it.
    cairo_save(cr);
    // The clip needs the skull's path again, and the restore below lifts it before the muzzle and
    // whiskers, which reach past the skull.
    Ellipse(cr, 0, 0, r * 1.06, r * 0.96);
    cairo_clip(cr);
    if (s.coat == Coat::Tabby) {
        // Three forehead stripes converge downward: their tops are 0.2r apart and their lower ends
        // 0.16r.
        for (int i = -1; i <= 1; ++i) {
            StrokeLine(cr, {r * (0.05 + 0.2 * i), -r * 0.95}, {r * (0.1 + 0.16 * i), -r * 0.55},
                       r * 0.12, s.furDark);
        }
        StrokeLine(cr, {-r * 1.1, -r * 0.05}, {-r * 0.55, r * 0.02}, r * 0.11, s.furDark);
        StrokeLine(cr, {-r * 1.1, r * 0.25}, {-r * 0.6, r * 0.25}, r * 0.11, s.furDark);
    } else if (s.coat == Coat::Spotted) {
        Ellipse(cr, -r * 0.5, -r * 0.55, r * 0.28, r * 0.2);
        Ellipse(cr, -r * 0.75, r * 0.25, r * 0.2, r * 0.16);
        SetColor(cr, s.furDark);
        cairo_fill(cr);
    } else if (s.coat == Coat::Calico) {
        Ellipse(cr, -r * 0.45, -r * 0.6, r * 0.6, r * 0.45);
        SetColor(cr, Hex(0xD9822B));
        cairo_fill(cr);
        Ellipse(cr, r * 0.5, -r * 0.8, r * 0.45, r * 0.3);
        SetColor(cr, Hex(0x3B3130));
        cairo_fill(cr);
    }
    // Muzzle: the light patch (a white blaze on the tuxedo).
    if (s.coat == Coat::Tuxedo) {
        cairo_move_to(cr, r * 0.3, r * 1.0);
        cairo_curve_to(cr, r * 0.1, r * 0.1, r * 0.25, -r * 0.35, r * 0.6, -r * 0.3);
        cairo_curve_to(cr, r * 0.9, -r * 0.25, r * 1.2, r * 0.2, r * 1.1, r * 1.0);
        cairo_close_path(cr);
        SetColor(cr, s.light);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // At this height the skull reaches about 0.97r forward but the muzzle reaches 1.02r, so it
    // bulges slightly past the face.
    Ellipse(cr, r * 0.6, r * 0.38, r * 0.42, r * 0.27);
    SetColor(cr, s.light);
    cairo_fill(cr);
    // Eyes: the far one narrower, seen at an angle.
    Eye(cr, s, p.eyes, r * 0.02, -r * 0.12, r * 0.13, r * 0.24);
    Eye(cr, s, p.eyes, r * 0.46, -r * 0.1, r * 0.19, r * 0.27);
    // The mutant's third eye, on its brow.
    if (s.glowEyes) Eye(cr, s, p.eyes, r * 0.24, -r * 0.58, r * 0.13, r * 0.15);
    if (s.scar) {
        StrokeLine(cr, {r * 0.25, -r * 0.62}, {r * 0.62, r * 0.2}, r * 0.08, Hex(0xD98A8A));
        // Three short stitches cross the scar at 30%, 55% and 80% of its length. The scar comes
        // after the eyes because it runs over the near one.
        for (double f : {0.3, 0.55, 0.8})
            StrokeLine(
                cr, Lerp({r * 0.25, -r * 0.62}, {r * 0.62, r * 0.2}, f) + Pt{-r * 0.08, 0},
                Lerp({r * 0.25, -r * 0.62}, {r * 0.62, r * 0.2}, f) + Pt{r * 0.08, -r * 0.02},
                r * 0.04, Hex(0x9A5A5A));
    }
    // Nose and mouth.
    cairo_move_to(cr, r * 0.84, r * 0.12);
    cairo_line_to(cr, r * 1.04, r * 0.1);
    cairo_line_to(cr, r * 0.95, r * 0.26);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xE07A86), Ink, O * 0.6);
    if (p.mouthOpen) {
        Ellipse(cr, r * 0.78, r * 0.5, r * 0.2, r * 0.16);
        FillStroke(cr, Hex(0x7A2A2A), Ink, O * 0.7);
        cairo_move_to(cr, r * 0.66, r * 0.4);
        cairo_line_to(cr, r * 0.7, r * 0.52);
        cairo_line_to(cr, r * 0.74, r * 0.4);
        SetColor(cr, White);
        cairo_fill(cr);
    } else {
        // The closed mouth starts exactly at the nose's lowest corner, so moving the nose means
        // moving this point too.
        cairo_move_to(cr, r * 0.95, r * 0.26);
        cairo_curve_to(cr, r * 0.93, r * 0.42, r * 0.78, r * 0.45, r * 0.7, r * 0.36);
        cairo_set_line_width(cr, O * 0.6);
        SetColor(cr, Ink);
        cairo_stroke(cr);
    }
    // The whiskers fan out: starting 0.16r apart, they end 0.192r apart, at heights 0.212r and
    // 0.404r.
    for (double dy : {0.26, 0.42}) {
        cairo_move_to(cr, r * 0.85, r * dy);
        cairo_line_to(cr, r * 1.5, r * (dy - 0.1 + dy * 0.2));
        cairo_set_line_width(cr, 1.4);
        SetColor(cr, Ink);
        cairo_stroke(cr);
    }
    // These repeat the centres passed to Eye above and must change with them; the nose point is
    // the middle of the nose triangle.
    a.eyeFar = {r * 0.02, -r * 0.12};
    a.eyeNear = {r * 0.46, -r * 0.1};
    a.nose = {r * 0.94, r * 0.16};
}

}  // namespace Zorvello::Art
