// The title card's logo: the game's name on a cream plate, with a cat peeking over it, a carton
// and a fish, in the same outlined style as the rest of the art.

#include <cmath>

#include "cat.h"
#include "characters.h"
#include "emoji.h"
#include "painters.h"

namespace Zorvello::Art {

void PaintLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width();
    // The cat behind the plate, paws on its edge.
    CatPose p = PortraitPose();
    p.mouthOpen = true;
    p.nearPaw = {34, 8};
    p.farPaw = {-10, 10};
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, 300);  // only what shows above the plate
    cairo_clip(cr);
    DrawCatFace(cr, ClassStyle(1), p, {}, w / 2 + 10, 170, 92, 0);
    cairo_restore(cr);
    // Plate.
    RoundRect(cr, 70, 250, w - 140, 270, 70);
    SetColor(cr, Alpha(Ink, 0.4));
    cairo_fill(cr);
    RoundRect(cr, 70, 236, w - 140, 270, 70);
    GradientFillStroke(cr, Hex(0xFFF8E8), Cream, 236, 506, Ink, 12);
    RoundRect(cr, 100, 262, w - 200, 60, 30);
    SetColor(cr, Hex(0xFFFFFF, 0.55));
    cairo_fill(cr);
    // Paws over the top edge.
    for (double x : {w / 2 - 80, w / 2 + 90}) {
        Ellipse(cr, x, 240, 34, 22);
        FillStroke(cr, Hex(0xF5B46A), Ink, 7);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, x + i * 12, 226);
            cairo_line_to(cr, x + i * 12, 238);
        }
        cairo_set_line_width(cr, 4);
        SetColor(cr, Ink);
        cairo_stroke(cr);
    }
    OutlinedText(cr, "Binwhisk", w / 2, 392, 176, w - 260, Mustard, Ink, 22);
    OutlinedText(cr, "Binwhisk", w / 2, 392, 176, w - 260, Hex(0xFFD766), Hex(0xFFF1C2), 5);
    OutlinedText(cr, "Binwhisk", w / 2, 392, 176, w - 260, Mustard, Ink, 0);
    DrawCarton(cr, 120, 500, 110);
    PaintEmoji(cr, 0x1F41F, w - 130, 500, 150, -0.3);
    for (Pt s : {Pt{180, 120}, Pt{790, 150}, Pt{840, 300}}) {
        Sparkle(cr, s.x, s.y, 30, Hex(0xFFE27A));
    }
}

}  // namespace Zorvello::Art
