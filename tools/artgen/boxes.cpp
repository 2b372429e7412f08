// Boxes: six materials, each closed, open with junk, open and empty, and four hit frames that
// squash, crack and throw chips. The box is 176 pixels wide, centred, standing on row 224, and
// as tall as its material's share of that width, so hit tests and crops match the drawing.

#include <cmath>

#include "cat.h"
#include "emoji.h"
#include "model/tables.h"
#include "painters.h"

namespace Zorvello::Art {

namespace {

// PaintBox turns a material and a kind into one drawing: FrameOf gives the kind's pose and damage,
// Looks the colours, and BoxTop the height. It paints from back to front, so each later shape
// hides the edges of those behind it. The helpers add to the same cairo context and draw under
// whatever transform and clip PaintBox has set, so the order of its saves and restores decides
// what is squashed and what is cut off.
constexpr double Outline = 5;
// The box spans x 40 to 216. Rows grow downwards, so heights are subtracted from Ground.
constexpr double Width = 176, Left = 128 - Width / 2, Ground = 224;

// The front face shades from face at the top to side at the bottom; side also colours most flaps.
// What band and detail paint depends on the material.
struct Look {
    Rgb face, side, band, detail;
};

// Indexed by material, so the order must agree with BoxTop and with the cases in FaceDetail.
const Look Looks[6] = {
    {Hex(0xC8955A), Hex(0xA87840), Hex(0xE8D3A8), Hex(0x8A5E2E)},  // cardboard
    {Hex(0x3FA7C9), Hex(0x2C86A6), Hex(0x8ED8EE), Hex(0x1F6480)},  // plastic crate
    {Hex(0xBFEAF2), Hex(0x93CFDC), Hex(0xFFFFFF), Hex(0x5FA7B8)},  // glass
    {Hex(0xA7B0B8), Hex(0x87919B), Hex(0xC9D0D6), Hex(0x5E6873)},  // tin
    {Hex(0xD9E0E7), Hex(0xB2BCC6), Hex(0x8E99A5), Hex(0x6C7784)},  // silver chest
    {Hex(0xF2C230), Hex(0xCF9A1A), Hex(0xA8741A), Hex(0x8A5A10)},  // gold chest
};

// The defaults describe a closed, undamaged box at rest.
struct Frame {
    double sx = 1, sy = 1;  // squash about the bottom centre
    int cracks = 0;
    bool chips = false;
    bool open = false, loaded = false;
};

// Kinds 3 to 6 swing between wide and tall with shrinking strength, 1.1, 0.94, 1.04 and 0.99 in
// width, so the box seems to wobble to rest. Kind 0 and any unlisted kind keep the closed default.
Frame FrameOf(int kind) {
    Frame f;
    switch (kind) {
        case 1:
            f.open = f.loaded = true;
            break;
        case 2:
            f.open = true;
            break;
        case 3:
            f.sx = 1.1, f.sy = 0.86, f.cracks = 1, f.chips = true;
            break;
        case 4:
            f.sx = 0.94, f.sy = 1.07, f.cracks = 2, f.chips = true;
            break;
        case 5:
            f.sx = 1.04, f.sy = 0.95, f.cracks = 2;
            break;
        case 6:
            f.sx = 0.99, f.sy = 1.01, f.cracks = 1;
            break;
        default:
            break;
    }
    return f;
}

void Rivets(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
    for (Pt p :
         {Pt{x0 + 10, y0 + 10}, Pt{x1 - 10, y0 + 10}, Pt{x0 + 10, y1 - 10}, Pt{x1 - 10, y1 - 10}}) {
        cairo_arc(cr, p.x, p.y, 4.5, 0, 2 * M_PI);
        FillStroke(cr, c, Ink, 2);
    }
}

// The front face's decoration for each material.
void FaceDetail(cairo_t* cr, int m, const Look& l, double x0, double y0, double x1, double y1) {
    // Most measures below are shares of the face, so the decoration follows each material's
    // height.
    double w = x1 - x0, h = y1 - y0;
    switch (m) {
        case 0:  // tape down the middle, a "this way up" mark
            cairo_rectangle(cr, x0 + w * 0.42, y0, w * 0.16, h * 0.45);
            SetColor(cr, l.band);
            cairo_fill(cr);
            for (int i = 0; i < 2; ++i) {
                // The arrows stand at 16% and 26% of the width; both go into one path and are
                // stroked together.
                double ax = x0 + w * (0.16 + i * 0.1), ay = y0 + h * 0.55;
                cairo_move_to(cr, ax, ay + h * 0.25);
                cairo_line_to(cr, ax, ay);
                cairo_move_to(cr, ax - 6, ay + 8);
                cairo_line_to(cr, ax, ay);
                cairo_line_to(cr, ax + 6, ay + 8);
            }
            cairo_set_line_width(cr, 3.5);
            SetColor(cr, l.detail);
            cairo_stroke(cr);
            break;
        case 1:  // crate slots
            for (int i = 0; i < 3; ++i) {
                // Slots start at 12%, 39% and 66% of the width, each 20% wide, which leaves gaps
                // of 7%.
                RoundRect(cr, x0 + w * (0.12 + i * 0.27), y0 + h * 0.22, w * 0.2, h * 0.22, 6);
                RoundRect(cr, x0 + w * (0.12 + i * 0.27), y0 + h * 0.56, w * 0.2, h * 0.22, 6);
            }
            SetColor(cr, l.detail);
            cairo_fill(cr);
            break;
        case 2:  // reflections
            cairo_move_to(cr, x0 + w * 0.1, y1 - h * 0.2);
            cairo_line_to(cr, x0 + w * 0.4, y0 + h * 0.12);
            cairo_move_to(cr, x0 + w * 0.25, y1 - h * 0.12);
            cairo_line_to(cr, x0 + w * 0.5, y0 + h * 0.35);
            cairo_set_line_width(cr, 9);
            SetColor(cr, Hex(0xFFFFFF, 0.75));
            cairo_stroke(cr);
            // Half of this 10-wide stroke falls outside the face and is clipped. Of the 5 inside,
            // the box outline takes 2.5, so a 2.5 rim stays visible.
            cairo_rectangle(cr, x0, y0, w, h);
            cairo_set_line_width(cr, 10);
            SetColor(cr, l.detail);
            cairo_stroke(cr);
            break;
        case 3:  // ribs and rivets
            for (int i = 1; i < 5; ++i) {
                cairo_move_to(cr, x0 + 10, y0 + h * i / 5.0);
                cairo_line_to(cr, x1 - 10, y0 + h * i / 5.0);
            }
            cairo_set_line_width(cr, 3);
            SetColor(cr, l.detail);
            cairo_stroke(cr);
            Rivets(cr, x0, y0, x1, y1, l.band);
            break;
        default: {  // chests: metal bands and a lock plate
            Rgb bandCol = l.band;
            // The bands cover 12 to 22% and 78 to 88% of the width, mirrored about the middle.
            for (double fx : {0.12, 0.78}) {
                cairo_rectangle(cr, x0 + w * fx, y0, w * 0.1, h);
                SetColor(cr, bandCol);
                cairo_fill(cr);
            }
            RoundRect(cr, x0 + w * 0.4, y0 + h * 0.08, w * 0.2, h * 0.36, 5);
            FillStroke(cr, m == 5 ? Hex(0xFFE27A) : Hex(0xF4F7FA), Ink, 3);
            cairo_arc(cr, x0 + w * 0.5, y0 + h * 0.22, 5, 0, 2 * M_PI);
            SetColor(cr, Ink);
            cairo_fill(cr);
            // Only the gold chest has the red gem, a diamond centred 67% of the way down.
            if (m == 5) {
                cairo_move_to(cr, x0 + w * 0.5, y0 + h * 0.55);
                cairo_line_to(cr, x0 + w * 0.56, y0 + h * 0.67);
                cairo_line_to(cr, x0 + w * 0.5, y0 + h * 0.79);
                cairo_line_to(cr, x0 + w * 0.44, y0 + h * 0.67);
                cairo_close_path(cr);
                FillStroke(cr, Hex(0xE03A4A), Ink, 3);
            }
            break;
        }
    }
}

// Points are shares of the face. The first crack runs down from the top edge, the second up from
// the bottom. A count of 0 draws nothing, and a third crack would only repeat the second.
void Cracks(cairo_t* cr, int count, double x0, double y0, double x1, double y1) {
    double w = x1 - x0, h = y1 - y0;
    const Pt a[] = {{0.3, 0.0}, {0.36, 0.3}, {0.28, 0.5}, {0.4, 0.72}};
    const Pt b[] = {{0.78, 1.0}, {0.7, 0.7}, {0.8, 0.5}, {0.66, 0.3}};
    for (int n = 0; n < count; ++n) {
        const Pt* p = n == 0 ? a : b;
        // A wide dark line, then a thin pale one over it. cairo_stroke clears the path, so each
        // pass builds it again.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x0 + p[0].x * w, y0 + p[0].y * h);
            for (int i = 1; i < 4; ++i) cairo_line_to(cr, x0 + p[i].x * w, y0 + p[i].y * h);
            cairo_set_line_width(cr, pass ? 1.8 : 5);
            SetColor(cr, pass ? Hex(0xFFFFFF, 0.6) : Ink);
            cairo_stroke(cr);
        }
    }
}

void Chips(cairo_t* cr, const Look& l, double top) {
    // The columns are fixed near the box's sides, while the rows follow top, so chips fly just
    // above a box of any height.
    const Pt at[] = {{36, top - 14}, {212, top - 6}, {60, top - 34}, {190, top - 30}};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, at[i].x, at[i].y);
        cairo_rotate(cr, 0.6 * i);
        cairo_rectangle(cr, -6, -4, 12, 8);
        // cairo_restore brings back the transform but keeps the path, so the chip stays turned
        // while its outline is stroked without the turn.
        cairo_restore(cr);
        FillStroke(cr, l.face, Ink, 2.5);
    }
}

}  // namespace

// The material must be 0 to 5, as it indexes Looks and BoxTop unchecked; any kind is accepted.
void PaintBox(Canvas& c, int material, int kind) {
    cairo_t* cr = c.cr();
    const Look& l = Looks[material];
    Frame f = FrameOf(kind);
    const double height = Width * BoxTop[material];
    const double lidH = height * 0.2;  // the top face seen from above
    // Ground shadow, not squashed.
    Ellipse(cr, 128, Ground, Width * 0.55, 9);
    SetColor(cr, Alpha(Ink, 0.3));
    cairo_fill(cr);
    // Everything up to the matching restore near the end is squashed with the box.
    cairo_save(cr);
    // Scaling about (128, Ground) keeps the base on the floor: at sy 0.86 a point 100 above the
    // ground lands 86 above it.
    cairo_translate(cr, 128, Ground);
    cairo_scale(cr, f.sx, f.sy);
    cairo_translate(cr, -128, -Ground);
    // Strokes are centred on their path, so edges are inset by half the outline: 42.5 to 213.5
    // here, which puts the ink's outer edge at 40 and 216.
    double x0 = Left + Outline / 2, x1 = Left + Width - Outline / 2;
    double y1 = Ground - Outline / 2, top = Ground - height + Outline / 2, y0 = top + lidH;
    bool chest = material >= 4;
    // Painted before the opening and the junk, so both overlap the lid's lower edge.
    if (f.open && chest) {
        // The lid swung up behind the opening.
        cairo_move_to(cr, x0 + 8, top + 4);
        cairo_line_to(cr, x1 - 8, top + 4);
        cairo_line_to(cr, x1 - 14, top - lidH * 1.4);
        cairo_line_to(cr, x0 + 14, top - lidH * 1.4);
        cairo_close_path(cr);
        GradientFillStroke(cr, l.face, l.side, top - lidH * 1.4, top, Ink, Outline);
    }
    // Top face: a trapezoid narrowing to the back.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + 14, top);
    cairo_line_to(cr, x1 - 14, top);
    cairo_line_to(cr, x1, y0);
    cairo_close_path(cr);
    if (f.open) {
        FillStroke(cr, Hex(0x3A2618), Ink, Outline);
    } else {
        FillStroke(cr, Lighter(l.face, 0.18), Ink, Outline);
        if (material == 0) {
            cairo_move_to(cr, x0 + 7, (y0 + top) / 2);
            cairo_line_to(cr, x1 - 7, (y0 + top) / 2);
            cairo_set_line_width(cr, 3);
            SetColor(cr, l.detail);
            cairo_stroke(cr);
        }
    }
    if (f.loaded) {
        // Junk poking out of the opening.
        cairo_save(cr);
        // Clipped at the front edge of the opening, so the junk seems to stand inside the box.
        cairo_rectangle(cr, 0, 0, 256, y0);
        cairo_clip(cr);
        PaintEmoji(cr, 0x1F96B, 92, y0 - 10, 54, -0.3);
        PaintEmoji(cr, 0x1F97E, 150, y0 - 16, 64, 0.2);
        PaintEmoji(cr, 0x1F529, 120, y0 - 24, 46, 0.6);
        cairo_restore(cr);
    }
    if (f.open && material < 4) {
        // Flaps folded out to the sides.
        for (int side = 0; side < 2; ++side) {
            // dir points outwards. The left flap, from x 42.5, reaches out to 32.5 and folds in to
            // 72.5.
            double xa = side ? x1 : x0, dir = side ? 1 : -1;
            cairo_move_to(cr, xa, y0);
            cairo_line_to(cr, xa + dir * 10, top - lidH * 0.9);
            cairo_line_to(cr, xa - dir * 30, top - lidH * 0.7);
            cairo_line_to(cr, xa - dir * 18, y0 - 2);
            cairo_close_path(cr);
            FillStroke(cr, material == 2 ? Alpha(l.face, 0.85) : l.side, Ink, Outline * 0.8);
        }
    }
    // Front face.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    GradientFillStroke(cr, l.face, l.side, y0, y1, Ink, Outline);
    cairo_save(cr);
    // The clip starts at the outline's inner edge, so details and cracks that run to the rim do
    // not spill over it.
    cairo_rectangle(cr, x0 + Outline / 2, y0 + Outline / 2, x1 - x0 - Outline, y1 - y0 - Outline);
    cairo_clip(cr);
    FaceDetail(cr, material, l, x0, y0, x1, y1);
    Cracks(cr, f.cracks, x0, y0, x1, y1);
    cairo_restore(cr);
    // The outline is stroked again, now unclipped, to lie over the ends of the details and cracks.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_set_line_width(cr, Outline);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    // Still inside the squash, so the chips move with the top of the box.
    if (f.chips) Chips(cr, l, top);
    cairo_restore(cr);
    // Sparkles come after the restore and hold their place while the gold box squashes; the two
    // open kinds have none.
    if (material == 5 && !f.open) {
        for (Pt s : {Pt{60, top + 20}, Pt{200, top + 56}}) {
            Sparkle(cr, s.x, s.y, 12, Hex(0xFFF6C8));
        }
    }
}

}  // namespace Zorvello::Art
