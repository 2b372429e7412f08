// The kit's icons, key by key: emoji with a dark rim where one reads well, the vector shapes of
// ui_shapes.cpp where the game needs its own look, and cat faces drawn by the cat painter.

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "characters.h"
#include "emoji.h"
#include "painters.h"
#include "sticker.h"
#include "ui.h"
#include "ui_shapes.h"

namespace Zorvello::Art {

namespace {
using IconFn = std::function<void(Canvas&)>;

// One row of the icon table. The key is a view and does not own its text; the rows below use
// string literals, which live as long as the program.
struct IconEntry {
    std::string_view key;
    IconFn draw;
};

// Makes a drawing function for a plain emoji icon. The values are captured by copy because the
// function stays in the table long after this call has returned.
IconFn E(uint32_t cp, double fill = 0.84) {
    return [cp, fill](Canvas& c) { EmojiIcon(c, cp, fill); };
}

// The same for an emoji on a coloured badge, again with captures by copy.
IconFn B(Rgb color, uint32_t cp) {
    return [color, cp](Canvas& c) { Badge(c, color, cp); };
}

// A cat's face in the middle of the canvas, with a coloured disc behind it when `ring` has any
// alpha. The face is drawn on its own canvas first and then laid over the disc. `r` sets the size
// of the face, and its centre sits 15% of r below the middle: 15 pixels for r = 100.
void Face(Canvas& c, const CatStyle& style, CatPose pose, const CatDecor& decor, double r,
          double clip, Rgb ring) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0;
    if (ring.a > 0) {
        // The disc takes 44% of the shorter side as its radius, and its outline 7% of that but at
        // least 4. A side of 200 gives radius 88 and outline 6.16; a side of 100 gives 44 and the
        // minimum of 4.
        double rr = std::min(c.width(), c.height()) * 0.44;
        Disc(cr, cx, cy, rr, ring, std::max(4.0, rr * 0.07));
    }
    Canvas art(c.width(), c.height());
    DrawCatFace(art.cr(), style, pose, decor, cx, cy + r * 0.15, r, clip);
    if (clip > 0) {
        cairo_set_source_surface(cr, art.surface(), 0, 0);
        cairo_paint(cr);
    } else {
        PaintSticker(cr, art.surface(), 0, 3);
    }
}

// The portrait pose with just the eyes and mouth replaced, so the face icons share one stance.
CatPose FacePose(Eyes eyes, bool mouth) {
    CatPose p = PortraitPose();
    p.eyes = eyes;
    p.mouthOpen = mouth;
    return p;
}

// The table is built on the first call and kept for the rest of the run, and callers get a
// reference to it. Keys should stay unique: PaintUiIcon stops at the first match, so a second row
// with the same key would not be reached.
const std::vector<IconEntry>& Icons() {
    static const std::vector<IconEntry> icons = {
        {"ui/fish", E(0x1F41F, 0.9)},
        {"ui/gem", E(0x1F48E, 0.86)},
        {"ui/broom", E(0x1F9F9)},
        {"ui/neon",
         [](Canvas& c) {
             // The tinted emoji goes to its own canvas because both the glow and the rim are
             // worked out from its surface.
             Canvas art(c.width(), c.height());
             PaintEmojiTinted(art.cr(), 0x26A1, c.width() / 2.0, c.height() / 2.0, c.width() * 0.72,
                              Hex(0xFF4FD8), 1);
             // With no offset the shadow becomes a glow that spreads evenly; it has to be painted
             // before the sticker that lies on it.
             SoftShadow(c.cr(), art.surface(), 0, 0, 14, Hex(0xFF4FD8, 0.9));
             PaintSticker(c.cr(), art.surface(), 0, 4);
         }},
        {"ui/sound_on", E(0x1F50A)},
        {"ui/vibration", E(0x1F4F3)},
        {"ui/motion", E(0x1F300)},
        {"ui/impact",
         [](Canvas& c) {
             Rimmed(
                 c,
                 [&](cairo_t* cr) {
                     double s = c.width();
                     DrawBurst(cr, s / 2, s / 2, s * 0.44, 10);
                 },
                 0.01);
         }},
        {"ui16/plus",
         [](Canvas& c) {
             // Like many entries here, this one takes the width as the side for both directions,
             // so it expects a square canvas.
             double s = c.width();
             Disc(c.cr(), s / 2, s / 2, s * 0.42, Hex(0x4CB050), s * 0.06);
             // The cross is stroked twice, wide in Ink and then narrower in white, which leaves a
             // dark line along both sides of the arms. On a canvas of 100 the widths are 20 and
             // 12, so 4 pixels of Ink show on either side.
             for (int pass = 0; pass < 2; ++pass) {
                 cairo_move_to(c.cr(), s * 0.3, s / 2);
                 cairo_line_to(c.cr(), s * 0.7, s / 2);
                 cairo_move_to(c.cr(), s / 2, s * 0.3);
                 cairo_line_to(c.cr(), s / 2, s * 0.7);
                 cairo_set_line_width(c.cr(), pass ? s * 0.12 : s * 0.12 + s * 0.08);
                 SetColor(c.cr(), pass ? White : Ink);
                 cairo_stroke(c.cr());
             }
         }},
        {"ui16/settings", E(0x2699)},
        {"ui16/bar-shop", E(0x1F3EA, 0.9)},
        {"ui16/corner-frame",
         [](Canvas& c) {
             double s = c.width();
             Disc(c.cr(), s / 2, s / 2, s * 0.44, Cream, s * 0.035);
             // The ring covers radii from 0.35 to 0.41 of the side, inside the disc's 0.44, so
             // cream shows on both sides of it.
             cairo_arc(c.cr(), s / 2, s / 2, s * 0.38, 0, 2 * M_PI);
             cairo_set_line_width(c.cr(), s * 0.06);
             SetColor(c.cr(), Brick);
             cairo_stroke(c.cr());
         }},
        {"ui16/rival-face",
         [](Canvas& c) {
             // The ring's alpha is 0, so Face leaves out the disc and the face stands alone.
             Face(c, RivalStyle(), FacePose(Eyes::Angry, false), {}, c.height() * 0.3, 1.45,
                  Rgb{0, 0, 0, 0});
         }},
        {"ui16/dot-red",
         [](Canvas& c) {
             double s = c.width();
             Disc(c.cr(), s / 2, s / 2, s * 0.4, Hex(0xE0402F), s * 0.08);
         }},
        {"ui16/wheel-icon",
         [](Canvas& c) {
             double s = c.width();
             WheelDisc(c.cr(), s / 2, s / 2, s * 0.42);
             // The hub is painted after the wheel so that it covers the centre.
             cairo_arc(c.cr(), s / 2, s / 2, s * 0.1, 0, 2 * M_PI);
             FillStroke(c.cr(), Mustard, Ink, s * 0.025);
         }},
        {"ui16/stopwatch", E(0x23F1, 0.9)},
        {"ui16/lock-chip",
         [](Canvas& c) {
             double w = c.width(), h = c.height();
             // The chip spans 6 to h - 4 vertically, and the gradient on the next line uses the
             // same two ends; change them together.
             RoundRect(c.cr(), 4, 6, w - 8, h - 10, 18);
             GradientFillStroke(c.cr(), Hex(0x5A4330), Hex(0x3A2A1C), 6, h - 4, Ink, 4);
             Lock(c.cr(), w / 2, h * 0.47, h * 0.62);
         }},
        {"ui16/nav-paw",
         [](Canvas& c) {
             Rimmed(c, [&](cairo_t* cr) {
                 PawPrint(cr, c.width() * 0.5, c.height() * 0.52, c.height() * 0.82, Cream, Ink);
             });
         }},
        {"ui16/nav-box", E(0x1F4E6, 0.9)},
        {"ui16/nav-tools", E(0x1F6E0, 0.9)},
        {"ui16/nav-shop", E(0x1F3EA, 0.9)},
        {"ui16/sheet-handle",
         [](Canvas& c) {
             // The radius is half the inset height, which rounds the short ends into half circles.
             RoundRect(c.cr(), 4, 4, c.width() - 8, c.height() - 8, (c.height() - 8) / 2.0);
             FillStroke(c.cr(), Hex(0xB8A58A), Muted, 3);
         }},
        {"ui16/close", Close},
        {"ui16/portrait-frame",
         [](Canvas& c) {
             double s = c.width();
             // The shadow is the frame's own shape moved down by 4 pixels. It comes first so that
             // only its lower edge shows.
             RoundRect(c.cr(), 8, 12, s - 16, s - 18, s * 0.2);
             SetColor(c.cr(), Alpha(Ink, 0.35));
             cairo_fill(c.cr());
             RoundRect(c.cr(), 8, 8, s - 16, s - 18, s * 0.2);
             GradientFillStroke(c.cr(), Hex(0xE8F4EE), Hex(0xBFDCCF), 8, s - 10, Ink, 7);
             RoundRect(c.cr(), 20, 20, s - 40, s - 42, s * 0.16);
             cairo_set_line_width(c.cr(), 5);
             SetColor(c.cr(), Hex(0xFFFFFF, 0.6));
             cairo_stroke(c.cr());
         }},
        {"ui16/fist", E(0x1F44A, 0.9)},
        {"ui16/paw-on",
         [](Canvas& c) {
             // Drawn larger than its counterpart paw-off, 1.1 against 0.86 of the height, so the
             // two states differ in size as well as colour.
             PawPrint(c.cr(), c.width() / 2.0, c.height() * 0.55, c.height() * 1.1, Mustard, Ink);
         }},
        {"ui16/paw-off",
         [](Canvas& c) {
             PawPrint(c.cr(), c.width() / 2.0, c.height() * 0.54, c.height() * 0.86, Hex(0xD6CBB6),
                      Hex(0x9C8F7A));
         }},
        {"ui16/recruit",
         [](Canvas& c) {
             Face(c, ClassStyle(0), FacePose(Eyes::Open, true), {}, c.height() * 0.26, 1.55,
                  Hex(0xE8F4EE));
             // The plus badge is measured from the height and placed from the right edge. At a
             // height of 200 its centre is 40 from that edge and its radius 34, which leaves 6
             // pixels free, less half the outline.
             double s = c.height();
             cairo_arc(c.cr(), c.width() - s * 0.2, s * 0.72, s * 0.17, 0, 2 * M_PI);
             FillStroke(c.cr(), Hex(0x4CB050), Ink, 3);
             for (int pass = 0; pass < 2; ++pass) {
                 double x = c.width() - s * 0.2, y = s * 0.72, d = s * 0.09;
                 cairo_move_to(c.cr(), x - d, y);
                 cairo_line_to(c.cr(), x + d, y);
                 cairo_move_to(c.cr(), x, y - d);
                 cairo_line_to(c.cr(), x, y + d);
                 // Ink 8 wide and then white 4 wide leave 2 pixels of dark line on either side of
                 // the arms.
                 cairo_set_line_width(c.cr(), pass ? 4 : 8);
                 SetColor(c.cr(), pass ? White : Ink);
                 cairo_stroke(c.cr());
             }
         }},
        {"ui16/house", E(0x1F3E0, 0.9)},
        {"ui16/lock",
         [](Canvas& c) {
             Rimmed(
                 c,
                 [&](cairo_t* cr) { Lock(cr, c.width() / 2.0, c.height() * 0.5, c.width() * 0.9); },
                 0.01);
         }},
        {"ui16/bag", E(0x1F6CD)},
        {"ui16/album", E(0x1F4D2, 0.9)},
        {"ui16/hammer", E(0x1F528)},
        {"ui16/up-speed", B(Teal, 0x1F45F)},
        {"ui16/up-value", B(Mustard, 0x1F4B0)},
        {"ui16/up-bag", B(Hex(0x4FA3C7), 0x1F392)},
        {"ui16/up-supply", B(Hex(0xE07B4F), 0x1F69A)},
        {"ui16/up-repro", B(Hex(0xE889A8), 0x1F63B)},
        {"ui16/up-claws", B(Brick, 0x1F43E)},
        {"ui16/up-twin", B(Hex(0xC8955A), 0x1F4E6)},
        {"ui16/up-long", B(Hex(0x8C6BD6), 0x23F3)},
        {"ui16/up-crit", B(Hex(0xF2C230), 0x1F4A5)},
        {"ui16/pip-on", [](Canvas& c) { Pip(c, true); }},
        {"ui16/pip-off", [](Canvas& c) { Pip(c, false); }},
        {"ui16/finger", E(0x1F446, 0.92)},
        {"ui16/big-arrow",
         [](Canvas& c) {
             double w = c.width(), h = c.height();
             Arrow(c.cr(), 6, 10, w - 12, h - 22, Mustard, 6);
         }},
        {"ui16/arrow",
         [](Canvas& c) {
             double w = c.width(), h = c.height();
             Arrow(c.cr(), 6, 8, w - 12, h - 16, White, 6);
         }},
        {"ui16/hanger", [](Canvas& c) { Hanger(c.cr(), c.width(), c.height()); }},
        {"ui16/reset-badge",
         [](Canvas& c) {
             double s = c.width();
             // The disc goes down first; the emoji at 56% of the side fits within its 84%
             // diameter.
             Disc(c.cr(), s / 2, s / 2, s * 0.42, Brick, s * 0.06);
             PaintEmoji(c.cr(), 0x1F504, s / 2, s / 2, s * 0.56);
         }},
        {"ui16/box-icon", E(0x1F4E6, 0.9)},
        {"ui16/cat-face",
         [](Canvas& c) {
             // Same size and clip as the recruit icon, but with class style 1, a closed mouth and
             // another disc colour.
             Face(c, ClassStyle(1), FacePose(Eyes::Open, false), {}, c.height() * 0.26, 1.55,
                  Hex(0xFBE3C0));
         }},
        {"ui16/shield-big", E(0x1F6E1, 0.9)},
        {"ui16/rival-portrait",
         [](Canvas& c) {
             // The same cat as ui16/rival-face, here with an open mouth and a disc behind it. The
             // radius is smaller and the clip value larger than there.
             Face(c, RivalStyle(), FacePose(Eyes::Angry, true), {}, c.height() * 0.24, 1.75,
                  Hex(0xE6D6F0));
         }},
        {"ui16/pancha-portrait",
         [](Canvas& c) {
             Face(c, PanchaStyle(), FacePose(Eyes::Open, true), PanchaDecor(false),
                  c.height() * 0.24, 1.75, Hex(0xDDF0E8));
         }},
        {"ui16/pip-hit",
         [](Canvas& c) {
             double s = c.width();
             Disc(c.cr(), s / 2, s / 2, s * 0.38, Brick, s * 0.08);
             // The paw's second colour has alpha 0, so it adds no visible outline and the white
             // shape stands directly on the disc.
             PawPrint(c.cr(), s / 2, s * 0.52, s * 0.5, White, Hex(0xFFFFFF, 0));
         }},
        {"ui16/pip-empty",
         [](Canvas& c) {
             double s = c.width();
             cairo_arc(c.cr(), s / 2, s / 2, s * 0.36, 0, 2 * M_PI);
             FillStroke(c.cr(), Hex(0xE9DFCC), Hex(0xB0A38C), s * 0.08);
         }},
        {"ui16/scared-cat",
         [](Canvas& c) {
             // Hiding, fur on end: a worker when rivals are about.
             CatPose p = CellPose(4);
             // The fields set from here on replace those of the cell pose; the ones not named keep
             // its values.
             p.boxLift = -1;
             p.upright = 0;
             p.crouch = 0.6;
             p.eyes = Eyes::Scared;
             p.tailPuff = 2.0;
             p.tailAngle = 0.3;
             p.mouthOpen = true;
             Canvas art(c.width(), c.height());
             // A recording surface without extents has no bounds, so the cat can be drawn at its
             // natural size and place before its extent is known. The ink extents then give the
             // box it really covers.
             cairo_surface_t* rec =
                 cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
             cairo_t* rc = cairo_create(rec);
             DrawCat(rc, ClassStyle(0), p);
             cairo_destroy(rc);
             double x, y, w, h;
             cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
             // Fits the ink into the canvas with 20 pixels free on each side, which leaves room
             // for the rim. Taking the smaller ratio keeps the aspect: on a canvas of 240, ink of
             // 400 by 300 gives min(0.5, 0.67) = 0.5. Both canvas sides must be over 40, or the
             // scale is no longer positive.
             double k = std::min((c.width() - 40) / w, (c.height() - 40) / h);
             cairo_t* ac = art.cr();
             // Transforms apply to the drawing in reverse order of the calls: the ink's centre
             // moves to the origin, is scaled there, and then goes to the middle of the canvas.
             // Another order would scale the offset too and push the cat off centre.
             cairo_translate(ac, c.width() / 2.0, c.height() / 2.0);
             cairo_scale(ac, k, k);
             cairo_translate(ac, -(x + w / 2), -(y + h / 2));
             // The recording is replayed through the scale as drawing commands, so the cat isn't
             // resampled from pixels.
             cairo_set_source_surface(ac, rec, 0, 0);
             cairo_paint(ac);
             cairo_surface_destroy(rec);
             PaintSticker(c.cr(), art.surface(), 0, 3);
         }},
        {"ui16/wheel-big",
         [](Canvas& c) {
             double w = c.width(), h = c.height();
             // The stand comes before the wheel. It starts at half the height, while the wheel
             // reaches down to 0.85 of it, so the wheel hides the stand's top.
             cairo_move_to(c.cr(), w / 2 - 26, h * 0.5);
             cairo_line_to(c.cr(), w / 2 + 26, h * 0.5);
             cairo_line_to(c.cr(), w / 2 + 60, h - 12);
             cairo_line_to(c.cr(), w / 2 - 60, h - 12);
             cairo_close_path(c.cr());
             FillStroke(c.cr(), Hex(0x8A5E3A), Ink, 6);
             WheelDisc(c.cr(), w / 2, h * 0.45, h * 0.4);
             cairo_arc(c.cr(), w / 2, h * 0.45, h * 0.08, 0, 2 * M_PI);
             FillStroke(c.cr(), Mustard, Ink, 5);
             // The pointer is painted last, with its tip at y = 34, so that it lies over the
             // wheel's upper edge. At a height of 300 that edge is at 15 and the tip reaches 19
             // pixels into the wheel.
             cairo_move_to(c.cr(), w / 2 - 16, 6);
             cairo_line_to(c.cr(), w / 2 + 16, 6);
             cairo_line_to(c.cr(), w / 2, 34);
             cairo_close_path(c.cr());
             FillStroke(c.cr(), Brick, Ink, 4);
         }},
        {"ui16/play",
         [](Canvas& c) {
             double w = c.width(), h = c.height();
             cairo_move_to(c.cr(), w * 0.14, h * 0.1);
             cairo_line_to(c.cr(), w * 0.9, h * 0.5);
             cairo_line_to(c.cr(), w * 0.14, h * 0.9);
             cairo_close_path(c.cr());
             FillStroke(c.cr(), White, Ink, 7);
         }},
        {"ui16/wheel",
         [](Canvas& c) { WheelDisc(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() * 0.47); }},
        {"ui16/pointer",
         [](Canvas& c) {
             double s = c.width();
             cairo_move_to(c.cr(), s * 0.2, s * 0.14);
             // The curved top rises to 0.05 of the side in the middle, as a curve covers three
             // quarters of the way from its ends at 0.14 to its control points at 0.02.
             cairo_curve_to(c.cr(), s * 0.2, s * 0.02, s * 0.8, s * 0.02, s * 0.8, s * 0.14);
             cairo_line_to(c.cr(), s * 0.5, s * 0.92);
             cairo_close_path(c.cr());
             GradientFillStroke(c.cr(), Hex(0xE0604A), Brick, 0, s, Ink, s * 0.05);
             cairo_arc(c.cr(), s * 0.5, s * 0.22, s * 0.08, 0, 2 * M_PI);
             FillStroke(c.cr(), Cream, Ink, s * 0.025);
         }},
        {"ui16/hub",
         [](Canvas& c) {
             double s = c.width();
             Disc(c.cr(), s / 2, s / 2, s * 0.4, Mustard, s * 0.05);
             PaintEmoji(c.cr(), 0x1F41F, s / 2, s / 2, s * 0.46);
         }},
    };
    return icons;
}

}  // namespace

// The emoji is painted on a separate canvas because PaintSticker derives the rim from the alpha of
// a finished surface; a band of 0 leaves out the white border. The rim is 3.5% of the emoji's size
// but at least 2.5: a canvas of 100 at fill 0.84 gives 84 and a rim of 2.94, while one of 64 falls
// back to 2.5.
void EmojiIcon(Canvas& c, uint32_t cp, double fill) {
    Canvas art(c.width(), c.height());
    double s = std::min(c.width(), c.height()) * fill;
    PaintEmoji(art.cr(), cp, c.width() / 2.0, c.height() / 2.0, s);
    PaintSticker(c.cr(), art.surface(), 0, std::max(2.5, s * 0.035));
}

// Size icons carry a number in the key and are handled before the table is searched. For them a
// key without a number ends in an exception from stoi, not in false.
bool PaintUiIcon(Canvas& c, std::string_view key) {
    if (key.substr(0, 10) == "ui16/size-") {
        SizeIcon(c, std::stoi(std::string(key.substr(10))));
        return true;
    }
    // A plain linear search, which is enough for a table of this length.
    for (const IconEntry& e : Icons())
        if (e.key == key) {
            e.draw(c);
            return true;
        }
    return false;
}

// Holds the code points named in the table above, along with a few that it does not name. A new
// emoji in the table needs an entry here as well, since the list is kept by hand.
std::vector<uint32_t> UiEmoji() {
    return {0x1F41F, 0x1F48E, 0x1F9F9, 0x26A1,  0x1F50A, 0x1F4F3, 0x1F300, 0x2699,  0x1F3EA,
            0x23F1,  0x1F4E6, 0x1F6E0, 0x1F44A, 0x1F3E0, 0x1F6CD, 0x1F4D2, 0x1F528, 0x1F45F,
            0x1F4B0, 0x1F392, 0x1F69A, 0x1F63B, 0x1F43E, 0x23F3,  0x1F4A5, 0x1F446, 0x1F504,
            0x1F6E1, 0x1F4A2, 0x1F97E, 0x1F529, 0x1F96B, 0x1FAB0};
}

}  // namespace Zorvello::Art
