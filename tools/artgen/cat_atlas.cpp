// Cat atlases and portraits: the class's cat in every pose of the atlas, and seated for its
// portrait, dressed in an outfit or in its own coat ("base").

#include <algorithm>
#include <string_view>

#include "cat.h"
#include "keys.h"
#include "outfit_props.h"
#include "painters.h"

namespace Zorvello::Art {

namespace {

CatDecor OutfitDecor(std::string_view outfit) {
    if (outfit == "base") return {};
    return [outfit](cairo_t* cr, CatLayer layer, const CatAnchors& a) {
        DressOutfit(cr, outfit, layer, a);
    };
}

}  // namespace

void PaintCatAtlas(Canvas& c, int cls, std::string_view outfit) {
    const CatStyle& style = ClassStyle(cls);
    CatDecor decor = OutfitDecor(outfit);
    for (int cell = 0; cell < 16; ++cell) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), (cell % 4) * AtlasCell, (cell / 4) * AtlasCell);
        cairo_rectangle(c.cr(), 0, 0, AtlasCell, AtlasCell);
        cairo_clip(c.cr());
        DrawCatCell(c.cr(), style, CellPose(cell), decor);
        cairo_restore(c.cr());
    }
}

void PaintCatThumb(Canvas& c, int cls, std::string_view outfit) {
    const CatStyle& style = ClassStyle(cls);
    // Drawn once to measure, then again to fill the square whatever the class's size.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    cairo_set_line_join(rc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(rc, CAIRO_LINE_CAP_ROUND);
    DrawCat(rc, style, PortraitPose(), OutfitDecor(outfit));
    cairo_destroy(rc);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    double fit = std::min((c.width() - 24) / w, (c.height() - 24) / h);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
    cairo_scale(cr, fit, fit);
    cairo_translate(cr, -(x + w / 2), -(y + h / 2));
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(rec);
    if (style.rim) {
        // The halo comes after scaling, so it is the same width on every portrait.
        Canvas copy(c.width(), c.height());
        cairo_set_source_surface(copy.cr(), c.surface(), 0, 0);
        cairo_paint(copy.cr());
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
        SoftShadow(cr, copy.surface(), 0, 0, 6, Hex(0xFFF1D6, 0.75));
        cairo_restore(cr);
    }
}

}  // namespace Zorvello::Art
