// The widget kit's stretchable pieces: buttons, tabs, cards, segments, the sheet and the pills.
// Each has a gradient, a thick ink outline, a top highlight and a soft shadow drawn inside the
// texture, and keeps its rounded corners inside the border the kit slices at.

#include <cmath>
#include <string>
#include <string_view>

#include "painters.h"
#include "ui.h"

namespace Zorvello::Art {

namespace {

// Draws each stretchable widget texture by choosing colours from the piece's name and passing them
// to a shared shape. PaintUiPiece strips the folder from the key and sends the rest to Button,
// Tab, Card, Sheet or Pill, and whatever none of them claims goes on to PaintUiIcon. Buttons,
// cards and pills all end in Panel, while tabs and the sheet build their own path because their
// lower edge runs to the texture's bottom. Geometry comes from the canvas size less a small margin
// that leaves room for outline and shadow. A Colors value without a third entry is outlined in
// Ink.
struct Colors {
    Rgb top, bottom, line = Ink;
};

// A rounded panel with a shadow below it, a gradient and a highlight band near its top.
void Panel(cairo_t* cr, double x, double y, double w, double h, double r, Colors c, double lineW,
           bool highlight = true) {
    // The shadow sits under the panel; the margin below the panel leaves it room.
    RoundRect(cr, x, y + lineW * 0.9, w, h, r);
    // The shadow is filled first so the opaque body covers all but the strip left below it.
    // Callers shorten the body by about one line width to keep that strip inside the texture.
    SetColor(cr, Alpha(Ink, 0.35));
    cairo_fill(cr);
    RoundRect(cr, x, y, w, h, r);
    GradientFillStroke(cr, c.top, c.bottom, y, y + h, c.line, lineW);
    if (highlight) {
        // The inset exceeds the half line width that the outline takes inwards, so the band leaves
        // a rim of gradient around itself. With a line of 5 the inset is 8, and a radius of 44
        // becomes 36, concentric with the body's corner.
        double inset = lineW * 1.6;
        RoundRect(cr, x + inset, y + inset, w - 2 * inset, std::min(h * 0.32, r * 0.9),
                  std::max(2.0, r - inset));
        SetColor(cr, Hex(0xFFFFFF, 0.22));
        cairo_fill(cr);
    }
}

Colors ButtonColors(std::string_view name) {
    if (name == "btn-teal" || name == "primary-normal") return {Hex(0x3E9F90), Teal};
    if (name == "primary-pressed") return {Teal, DeepTeal};
    if (name == "btn-terracotta") return {Hex(0xE07B4F), Brick};
    if (name == "btn-gem") return {Hex(0x9A7EEA), Hex(0x6244C2)};
    // Any other button name lands here, so an unlisted "btn-" or "primary-" name still paints.
    return {Hex(0xB3AAA0), Hex(0x8A8177)};  // grey
}

void Button(Canvas& c, std::string_view name) {
    double w = c.width(), h = c.height();
    double m = 4, line = 5;
    bool pressed = name == "primary-pressed";
    // The plain kit's buttons are sliced at 24 pixels, the kit's own at 60: corners stay inside.
    double r = name.substr(0, 8) == "primary-" ? 17 : 44;
    // Pressing lowers the top edge by 3 and shortens the body by 3, so the bottom stays at h - 9
    // and the button looks pushed in rather than moved. With the margin, the corners end at 4 + 17
    // = 21 and 4 + 44 = 48 pixels, inside the 24 and 60 slices.
    Panel(c.cr(), m, m + (pressed ? 3 : 0), w - 2 * m, h - 2 * m - line - (pressed ? 3 : 0), r,
          ButtonColors(name), line, !pressed);
}

void Tab(Canvas& c, bool active) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = 5, r = 56;
    Colors col = active ? Colors{Hex(0xF4C659), Hex(0xD98E2B)} : Colors{Hex(0x3E8F82), DeepTeal};
    // Rounded at the top only: the tab sits on the navigation bar's edge.
    auto path = [&](double y0) {
        cairo_new_path(cr);
        cairo_move_to(cr, m, h);
        // cairo_arc joins the current point to its start, so this call also draws the straight
        // left side, and the next arc draws the top edge.
        cairo_arc(cr, m + r, y0 + r, r, M_PI, 1.5 * M_PI);
        cairo_arc(cr, w - m - r, y0 + r, r, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(cr, w - m, h);
        cairo_close_path(cr);
    };
    path(m + 4);
    SetColor(cr, Alpha(Ink, 0.3));
    cairo_fill(cr);
    path(m);
    GradientFillStroke(cr, col.top, col.bottom, m, h, Ink, 6);
    cairo_rectangle(cr, m + 14, m + 14, w - 2 * m - 28, 26);
    SetColor(cr, Hex(0xFFFFFF, active ? 0.3 : 0.16));
    cairo_fill(cr);
}

Colors CardColors(std::string_view name) {
    if (name == "card-active") return {Hex(0xE6F4EC), Hex(0xC8E6D6), Teal};
    if (name == "card-locked") return {Hex(0xD8CDB9), Hex(0xBFB29B), Muted};
    if (name == "keep-panel") return {Hex(0xDDF0E8), Hex(0xC4E3D6), DeepTeal};
    if (name == "reset-panel") return {Hex(0xF8DDD3), Hex(0xEDC3B4), Brick};
    if (name == "tile") return {Hex(0xFFFCF4), Hex(0xF1E6CF), Ink};
    if (name == "seg-on") return {Hex(0xF6CB63), Hex(0xE09A2E), Ink};
    if (name == "seg-locked") return {Hex(0xCFC7BB), Hex(0xB0A697), Muted};
    return {Hex(0xFBF1DB), Cream, Ink};  // card, seg
}

void Card(Canvas& c, std::string_view name, double r) {
    double m = 5;
    bool active = name == "card-active";
    // The body ends 10 pixels above the texture's bottom: 5 of margin and 5 for the shadow. Its
    // position does not depend on the outline width, so the active card's thicker line does not
    // shift it.
    Panel(c.cr(), m, m, c.width() - 2 * m, c.height() - 2 * m - 5, r, CardColors(name),
          active ? 7 : 5, false);
    if (name == "card-locked" || name == "seg-locked") {
        // Diagonal hatching says "not yet" without any text.
        cairo_save(c.cr());
        // The clip lies 6 pixels inside the body on every side, with its radius reduced by the
        // same 6, so the hatching stays off the outline.
        RoundRect(c.cr(), m + 6, m + 6, c.width() - 2 * m - 12, c.height() - 2 * m - 17, r - 6);
        cairo_clip(c.cr());
        // Each line falls at 45 degrees from the top edge. Starts left of zero are needed to fill
        // the lower left: the one at -180 meets the left edge at y = 180. The starts run from -180
        // to 342, which bounds the area the hatching can cover.
        for (int i = -10; i < 20; ++i) {
            cairo_move_to(c.cr(), i * 18.0, 0);
            cairo_line_to(c.cr(), i * 18.0 + c.height(), c.height());
        }
        cairo_set_line_width(c.cr(), 5);
        SetColor(c.cr(), Hex(0x000000, 0.05));
        cairo_stroke(c.cr());
        cairo_restore(c.cr());
    }
}

void Sheet(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = 6, r = 92;
    auto path = [&](double y0) {
        cairo_new_path(cr);
        cairo_move_to(cr, m, h);
        cairo_arc(cr, m + r, y0 + r, r, M_PI, 1.5 * M_PI);
        cairo_arc(cr, w - m - r, y0 + r, r, 1.5 * M_PI, 2 * M_PI);
        // The path stays open at the bottom: a fill closes it implicitly, but a stroke leaves that
        // edge without a line.
        cairo_line_to(cr, w - m, h);
    };
    // The shadow's path starts 4 pixels above the sheet's, so it shows over the top edge instead
    // of below.
    path(m - 2);
    SetColor(cr, Alpha(Ink, 0.25));
    cairo_fill(cr);
    path(m + 2);
    GradientFillStroke(cr, Hex(0xFBF1DB), Cream, m, h, Ink, 7);
    // A light band under the top edge.
    cairo_move_to(cr, m + r, m + 16);
    cairo_line_to(cr, w - m - r, m + 16);
    cairo_set_line_width(cr, 10);
    SetColor(cr, Hex(0xFFFFFF, 0.5));
    cairo_stroke(cr);
}

struct PillLook {
    std::string_view name;
    Colors colors;
};

// A new row is enough to add a pill, provided no earlier branch of PaintUiPiece claims its name.
constexpr PillLook PillLooks[] = {
    {"pill", {Hex(0xFFF8E8), Cream}},
    {"bar-track", {Hex(0x4E3A28), Hex(0x6B513A)}},
    {"bar-fill", {Hex(0xFFD766), Hex(0xE39A2A)}},
    {"chip", {Hex(0xFFF8E8), Cream}},
    {"badge-mult", {Hex(0xFFD766), Mustard}},
    {"corner-plate", {Hex(0xFFF8E8), Cream}},
    {"badge-gratis", {Hex(0xFFD766), Mustard}},
    {"timer-pill", {Hex(0x4E3A28), Hex(0x3A2A1C)}},
    {"price-chip", {Hex(0xFFF8E8), Cream}},
    {"counter-pill", {Hex(0xFFE9A8), Hex(0xF1C55E)}},
    {"effect-chip", {Hex(0xE4F3EC), Hex(0xCBE6DA)}},
    {"stat-chip", {Hex(0xF3E4C4), Hex(0xE6D2A8)}},
    {"badge", {Hex(0xFFD766), Mustard}},
    {"shop-plate", {Hex(0xFFF8E8), Cream}},
    {"progress-track", {Hex(0x4E3A28), Hex(0x6B513A)}},
    {"progress-fill", {Hex(0x6FD0B8), Teal}},
    {"legend-chip", {Hex(0xFFF8E8), Cream}},
};

bool Pill(Canvas& c, std::string_view name) {
    for (const PillLook& p : PillLooks) {
        if (p.name != name) continue;
        // Line and margin grow with the height, but the line never drops below 3. A height of 100
        // gives a line of 6, a margin of 4.6, a body 84.8 high and a radius of 42.4, which makes
        // the ends half circles.
        double h = c.height(), line = std::max(3.0, std::round(h * 0.06));
        double m = line * 0.6 + 1;
        bool track = name == "bar-track" || name == "progress-track" || name == "timer-pill";
        Panel(c.cr(), m, m, c.width() - 2 * m, h - 2 * m - line, (h - 2 * m - line) / 2, p.colors,
              line, !track);
        if (track) {
            // A sunken inner shadow along the top of tracks.
            cairo_save(c.cr());
            RoundRect(c.cr(), m, m, c.width() - 2 * m, h - 2 * m - line, (h - 2 * m - line) / 2);
            cairo_clip(c.cr());
            // Only the top of this outline shows inside the clip: it is 4 pixels wider on each
            // side, and its full height h pushes the bottom edge out below.
            RoundRect(c.cr(), m - 4, m + line * 0.8, c.width() - 2 * m + 8, h, h / 2);
            cairo_set_line_width(c.cr(), line * 1.4);
            SetColor(c.cr(), Hex(0x000000, 0.25));
            cairo_stroke(c.cr());
            cairo_restore(c.cr());
        }
        return true;
    }
    // Nothing has been drawn at this point, so the caller can hand the canvas to another painter.
    return false;
}

}  // namespace

bool PaintUiPiece(Canvas& c, std::string_view key) {
    // A key without a slash is kept whole, because npos + 1 wraps to 0. Only the first slash
    // counts.
    std::string_view name = key.substr(key.find('/') + 1);
    if (name.substr(0, 4) == "btn-" || name.substr(0, 8) == "primary-") {
        Button(c, name);
    } else if (name == "tab" || name == "tab-active") {
        Tab(c, name == "tab-active");
    } else if (name == "card" || name == "card-active" || name == "card-locked" ||
               name == "keep-panel" || name == "reset-panel" || name == "tile") {
        Card(c, name, name == "tile" ? 30 : 38);
    } else if (name == "seg" || name == "seg-on" || name == "seg-locked") {
        Card(c, name, 34);
    } else if (name == "sheet") {
        Sheet(c);
    } else if (!Pill(c, name)) {
        // The icon painter gets the full key, folder included, and its result becomes the answer
        // for names unknown here.
        return PaintUiIcon(c, key);
    }
    return true;
}

}  // namespace Zorvello::Art
