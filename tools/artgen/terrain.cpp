// The five backdrops, one per market zone. They fill the whole portrait screen: the top rows sit
// under the HUD, the wall behind the shop fills the alley's far end, and the ground where the
// cats work runs down under the navigation bar. Kept calm so that junk and cats read on it.

#include "terrain.h"

#include <cmath>

#include "cat.h"
#include "emoji.h"

namespace Zorvello::Art {

namespace {

constexpr double Ground = 560;  // where the far wall meets the ground

// Colours of one backdrop. The sky and wall pairs are the ends of vertical gradients; groundA is
// the common tile colour, groundB the alternate one and line the seam between tiles.
struct Zone {
    Rgb skyTop, skyBottom, wall, wallDark, groundA, groundB, line;
};

// Indexed by the zone number given to PaintTerrain, in the same order as its switch.
const Zone Zones[5] = {
    {Hex(0x2B2A4A), Hex(0x6A4E6E), Hex(0x8A4A3A), Hex(0x6A382C), Hex(0x5B5F66), Hex(0x4F535A),
     Hex(0x3E4147)},  // alley
    {Hex(0x7FC4E8), Hex(0xD8EEF5), Hex(0xE8C486), Hex(0xC99E5E), Hex(0xC9744A), Hex(0xB5643E),
     Hex(0x8E4A2C)},  // courtyard
    {Hex(0x8FCFEF), Hex(0xE6F4F8), Hex(0xD9CBB2), Hex(0xB9A88C), Hex(0xB9B2A6), Hex(0xA8A196),
     Hex(0x8A8378)},  // market plaza
    {Hex(0x86CDF0), Hex(0xE4F5FA), Hex(0x4E9A4A), Hex(0x3A7A38), Hex(0x7DBF5A), Hex(0x6FB14E),
     Hex(0x5A9A40)},  // garden district
    {Hex(0x3A2848), Hex(0x5A3E6E), Hex(0x6A4A8A), Hex(0x4E3468), Hex(0xEDE6DA), Hex(0xC9C0B2),
     Hex(0xA89E8E)},  // mansion
};

// A rectangle with a vertical gradient that spans exactly its own height. The stops are plain rgb,
// so an alpha in `top` or `bottom` has no effect. The context keeps its own reference to the
// pattern, which is released here after the fill.
void Fill(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Ground tiles in perspective: rows grow toward the viewer, seams run to a vanishing point.
void Tiles(cairo_t* cr, const Zone& z, double w, double h, bool checker, double seam) {
    // Rows are 34 pixels tall at the wall and each is 12% taller than the one before: 34, 38.08,
    // about 42.6. The last may run past the bottom edge, where the canvas cuts it.
    double y = Ground, rowH = 34;
    const double vpx = w / 2, vpy = Ground - 700;
    int row = 0;
    while (y < h) {
        double y1 = y + rowH;
        for (int i = -14; i < 14; ++i) {
            auto xAt = [&](double base, double yy) {
                // `base` is the x a seam has at the bottom edge; higher up it is drawn in toward
                // the vanishing point. On a canvas 1260 high, vpy is -140, so at the ground line
                // the scale is 700 / 1400 = 0.5 and a tile 90 wide at the bottom is 45 wide there.
                return vpx + (base - vpx) * (yy - vpy) / (h - vpy);
            };
            double b0 = w / 2 + i * 90, b1 = b0 + 90;
            cairo_move_to(cr, xAt(b0, y), y);
            cairo_line_to(cr, xAt(b1, y), y);
            cairo_line_to(cr, xAt(b1, y1), y1);
            cairo_line_to(cr, xAt(b0, y1), y1);
            cairo_close_path(cr);
            // The test is against 0 because i + row can be negative, and then the remainder is -1.
            // Without the checker one tile in five is dark, moving one column per row: i = 0 in
            // row 0, i = 1 in row 1 (7 + 3 = 10).
            bool dark = checker ? ((i + row) % 2 != 0) : ((i * 7 + row * 3) % 5 == 0);
            SetColor(cr, dark ? z.groundB : z.groundA);
            cairo_fill_preserve(cr);
            if (seam > 0) {
                cairo_set_line_width(cr, seam);
                SetColor(cr, z.line);
                cairo_stroke(cr);
            } else {
                // The fill kept the path. Without a stroke to consume it, this tile would be
                // painted over again in the next tile's colour.
                cairo_new_path(cr);
            }
        }
        y = y1;
        rowH *= 1.12;
        ++row;
    }
}

void Window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb glass) {
    RoundRect(cr, x, y, w, h, 6);
    FillStroke(cr, glass, Ink, 5);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_set_line_width(cr, 6);
    SetColor(cr, frame);
    cairo_stroke(cr);
    // The bars were stroked out to the edge and over the frame's outline, so the outline is drawn
    // a second time on top.
    RoundRect(cr, x, y, w, h, 6);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Ink);
    cairo_stroke(cr);
}

void Bricks(cairo_t* cr, const Zone& z, double w) {
    Fill(cr, 0, 90, w, Ground - 90, z.wall, z.wallDark);
    // The last row starts at 558 and so hangs 24 pixels below the ground line; the tiles painted
    // afterwards cover that part.
    for (int row = 0; row * 26 + 90 < Ground; ++row)
        for (int i = -1; i * 60 < w; ++i) {
            // Odd rows are shifted by half a brick. Counting from i = -1 fills the gap this leaves
            // on the left: that brick runs from -30 to 30. The bricks form one path with a single
            // stroke, so shared edges don't darken twice in the translucent black.
            cairo_rectangle(cr, i * 60 + (row % 2) * 30, 90 + row * 26, 60, 26);
        }
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x000000, 0.22));
    cairo_stroke(cr);
}

// The wall begins at 90 and covers the lower end of the sky, which runs to 120. The ground comes
// after the wall, and the kerb after both, to hide the line where they meet.
void Alley(cairo_t* cr, const Zone& z, double w, double h) {
    Fill(cr, 0, 0, w, 120, z.skyTop, z.skyBottom);
    Bricks(cr, z, w);
    for (double x : {40.0, 560.0}) Window(cr, x, 170, 120, 140, Hex(0x3A2A1C), Hex(0xFFD97A));
    Window(cr, 40, 360, 120, 120, Hex(0x3A2A1C), Hex(0x4A5C7A));
    Window(cr, 560, 360, 120, 120, Hex(0x3A2A1C), Hex(0xFFC65A));
    // A drainpipe down the wall.
    cairo_rectangle(cr, 200, 90, 20, Ground - 90);
    FillStroke(cr, Hex(0x7D8791), Ink, 4);
    Tiles(cr, z, w, h, false, 3);
    // Kerb, a drain and a puddle.
    cairo_rectangle(cr, 0, Ground - 14, w, 18);
    FillStroke(cr, Hex(0x8A8F96), Ink, 4);
    RoundRect(cr, 560, 1160, 110, 60, 10);
    FillStroke(cr, Hex(0x2E3136), Ink, 4);
    for (int i = 0; i < 5; ++i) {
        // Five bars from 575 to 655 sit 15 pixels inside the grate, which spans 560 to 670.
        cairo_move_to(cr, 575 + i * 20, 1170);
        cairo_line_to(cr, 575 + i * 20, 1210);
    }
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x5B5F66));
    cairo_stroke(cr);
    Ellipse(cr, 130, 980, 90, 24);
    SetColor(cr, Hex(0x7F95B5, 0.45));
    cairo_fill(cr);
}

void Courtyard(cairo_t* cr, const Zone& z, double w, double h) {
    Fill(cr, 0, 0, w, 120, z.skyTop, z.skyBottom);
    Fill(cr, 0, 90, w, Ground - 90, z.wall, z.wallDark);
    for (double x : {40.0, 560.0}) {
        // The radius of 60 is half the width, so the ends of the window are full half circles.
        RoundRect(cr, x, 180, 120, 200, 60);
        FillStroke(cr, Hex(0x5C8FB0), Ink, 5);
        cairo_rectangle(cr, x - 10, 380, 140, 18);
        FillStroke(cr, Hex(0xB5643E), Ink, 4);
        for (int i = 0; i < 3; ++i) PaintEmoji(cr, 0x1F33A, x + 20 + i * 40, 366, 40);
    }
    cairo_rectangle(cr, 0, 90, w, 20);
    FillStroke(cr, Hex(0xB5643E), Ink, 4);
    Tiles(cr, z, w, h, true, 3);
    cairo_rectangle(cr, 0, Ground - 12, w, 16);
    FillStroke(cr, Hex(0xD9B27A), Ink, 4);
    // Painted after the ground and its border strip, so the pots stand in front of the wall line.
    PaintEmoji(cr, 0x1FAB4, 70, 560, 90);
    PaintEmoji(cr, 0x1FAB4, 650, 560, 90);
}

void Plaza(cairo_t* cr, const Zone& z, double w, double h) {
    Fill(cr, 0, 0, w, 150, z.skyTop, z.skyBottom);
    Fill(cr, 0, 150, w, Ground - 150, z.wall, z.wallDark);
    // Neighbouring stalls with striped awnings.
    const Rgb stripes[3] = {Hex(0x2F7F73), Hex(0xE9B23F), Hex(0x4FA3C7)};
    for (int s = 0; s < 2; ++s) {
        // The stalls take up 0 to 180 and 540 to 720, so this scene is laid out for a canvas 720
        // wide, as is the bunting below.
        double x = s ? 540 : 0;
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, x + i * 30, 250, 30, 70);
            SetColor(cr, i % 2 ? White : stripes[s]);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, x, 250, 180, 70);
        cairo_set_line_width(cr, 5);
        SetColor(cr, Ink);
        cairo_stroke(cr);
        cairo_rectangle(cr, x + 10, 320, 160, 230);
        FillStroke(cr, Hex(0x8A5E3A), Ink, 5);
        PaintEmoji(cr, s ? 0x1F34E : 0x1F955, x + 60, 420, 56);
        PaintEmoji(cr, s ? 0x1F350 : 0x1F345, x + 120, 430, 56);
    }
    // Bunting across the top.
    cairo_move_to(cr, 0, 170);
    // The string hangs lowest in the middle, at 170 + 0.75 * 60 = 215.
    cairo_curve_to(cr, 240, 230, 480, 230, 720, 170);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // The flags follow a sine close to the string's curve instead of solving the curve for x;
        // in the middle it gives 210 against the string's 215.
        double x = 30 + i * 58, y = 170 + 40 * std::sin(M_PI * x / 720);
        cairo_move_to(cr, x - 18, y);
        cairo_line_to(cr, x + 18, y);
        cairo_line_to(cr, x, y + 34);
        cairo_close_path(cr);
        FillStroke(cr, stripes[i % 3], Ink, 3);
    }
    Tiles(cr, z, w, h, false, 4);
    Ellipse(cr, 360, 1050, 230, 90);
    cairo_set_line_width(cr, 8);
    SetColor(cr, z.line);
    cairo_stroke(cr);
}

void Garden(cairo_t* cr, const Zone& z, double w, double h) {
    Fill(cr, 0, 0, w, 300, z.skyTop, z.skyBottom);
    // Round treetops with their centres on the line y = 300. The hedge filled in afterwards starts
    // on that line and covers their lower halves.
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, i * 90 + 20, 300, 80, 0, 2 * M_PI);
        FillStroke(cr, i % 2 ? z.wall : z.wallDark, Ink, 5);
    }
    Fill(cr, 0, 300, w, Ground - 300, z.wall, z.wallDark);
    // White picket fence.
    for (int i = 0; i < 16; ++i) {
        // Pickets are 30 wide at a step of 46, which leaves gaps of 16.
        double x = i * 46 + 4;
        cairo_move_to(cr, x, Ground);
        cairo_line_to(cr, x, 420);
        cairo_line_to(cr, x + 15, 400);
        cairo_line_to(cr, x + 30, 420);
        cairo_line_to(cr, x + 30, Ground);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xFFFDF6), Ink, 4);
    }
    // The rail is drawn after the pickets and so crosses in front of them.
    cairo_rectangle(cr, 0, 450, w, 16);
    FillStroke(cr, Hex(0xFFFDF6), Ink, 4);
    // Lawn in mown stripes with a stone path down the middle.
    Tiles(cr, z, w, h, true, 0);
    cairo_move_to(cr, 300, Ground);
    cairo_line_to(cr, 420, Ground);
    cairo_line_to(cr, 520, h);
    cairo_line_to(cr, 200, h);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xD9CBB2));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        // Spacing grows toward the viewer: with Ground at 560 the first stones lie at 600, 654,
        // 736 and 846. As y rises with i, the first stone below the canvas ends the loop.
        double y = Ground + 40 + i * i * 14 + i * 40;
        if (y > h) break;
        Ellipse(cr, 360, y, 60 + i * 8, 14 + i * 3);
        FillStroke(cr, Hex(0xBDB3A2), Hex(0x8A8378), 3);
    }
    for (Pt f : {Pt{60, 700}, Pt{640, 760}, Pt{100, 1300}, Pt{620, 1350}})
        PaintEmoji(cr, 0x1F33C, f.x, f.y, 48);
}

void Mansion(cairo_t* cr, const Zone& z, double w, double h) {
    Fill(cr, 0, 0, w, Ground, z.wall, z.wallDark);
    // Damask dots and gold-framed panels.
    for (int row = 0; row < 12; ++row)
        for (int i = 0; i < 12; ++i) {
            cairo_arc(cr, i * 64 + (row % 2) * 32, row * 48 + 20, 6, 0, 2 * M_PI);
        }
    SetColor(cr, Hex(0xFFFFFF, 0.12));
    cairo_fill(cr);
    for (double x : {30.0, 550.0}) {
        RoundRect(cr, x, 170, 140, 180, 10);
        cairo_set_line_width(cr, 10);
        SetColor(cr, Hex(0xE9B23F));
        cairo_stroke(cr);
        PaintEmoji(cr, x < 100 ? 0x1F5BC : 0x1F56F, x + 70, 260, 90);
    }
    for (double x : {190.0, 510.0}) {
        // The columns start at 90 and the gold cornice, drawn next from 80 to 96, covers their
        // tops.
        cairo_rectangle(cr, x, 90, 26, Ground - 90);
        GradientFillStroke(cr, Hex(0xF6F1E8), Hex(0xCFC6B8), 90, Ground, Ink, 4);
    }
    cairo_rectangle(cr, 0, 80, w, 16);
    FillStroke(cr, Hex(0xE9B23F), Ink, 4);
    Tiles(cr, z, w, h, true, 2);
    // A red carpet runner down the middle.
    cairo_move_to(cr, 300, Ground);
    cairo_line_to(cr, 420, Ground);
    cairo_line_to(cr, 500, h);
    cairo_line_to(cr, 220, h);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0xB9273A), Hex(0x8E1A2A), Ground, h, Hex(0xE9B23F), 8);
    // The skirting comes after the carpet so that it covers the carpet's far edge.
    cairo_rectangle(cr, 0, Ground - 12, w, 16);
    FillStroke(cr, Hex(0xE9B23F), Ink, 4);
}

}  // namespace

// Paints one full backdrop and then darkens its edges. `zone` must be 0 to 4, as it indexes Zones
// directly; 4 is the switch's default case.
void PaintTerrain(Canvas& c, int zone) {
    cairo_t* cr = c.cr();
    const Zone& z = Zones[zone];
    double w = c.width(), h = c.height();
    // A base coat in the ground colour, so a spot the scene leaves open still has a fitting
    // colour.
    SetColor(cr, z.groundA);
    cairo_paint(cr);
    switch (zone) {
        case 0:
            Alley(cr, z, w, h);
            break;
        case 1:
            Courtyard(cr, z, w, h);
            break;
        case 2:
            Plaza(cr, z, w, h);
            break;
        case 3:
            Garden(cr, z, w, h);
            break;
        default:
            Mansion(cr, z, w, h);
            break;
    }
    // A soft vignette keeps the eye on the alley.
    cairo_pattern_t* v =
        cairo_pattern_create_radial(w / 2, h * 0.55, w * 0.3, w / 2, h * 0.55, h * 0.75);
    // Clear inside the inner circle, then darker up to 28% black at the outer one, and the same
    // 28% beyond it because a gradient pads by default. Halfway between the circles it is 14%.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.28);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// The code points that the scenes above pass to PaintEmoji, without repeats. A scene that gains an
// emoji needs it added here too, as nothing ties the two together.
std::vector<uint32_t> TerrainEmoji() {
    return {0x1F33A, 0x1FAB4, 0x1F34E, 0x1F955, 0x1F350, 0x1F345, 0x1F33C, 0x1F5BC, 0x1F56F};
}

}  // namespace Zorvello::Art
