/*
 * Builds contact sheets in two steps: MakeSheetThumb reduces a texture to a small surface, and
 * WriteSheets later lays the collected entries out in a captioned grid, page after page. Because
 * an entry carries its thumbnail along with the original width and height, the full-size texture
 * is not needed when the pages are drawn. Entries keep the order in which they are given.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "canvas.h"
#include "png_out.h"

namespace Zorvello::Art {

namespace {

constexpr int Columns = 6, Rows = 5;
// The extra 16 leaves 8 pixels on either side of the thumbnail, and the extra 44 makes room for
// two caption lines below it.
constexpr int CellW = SheetThumb + 16, CellH = SheetThumb + 44;

// A two-tone check, so that white, dark and transparent parts all read.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    SetColor(cr, Hex(0x8E8577));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    SetColor(cr, Hex(0x9D9486));
    // Odd rows start one square further right, which staggers the lighter squares. They collect in
    // one path for a single fill, and min trims those that would cross the right or bottom edge.
    for (int j = 0; j * 20 < h; ++j)
        for (int i = (j % 2); i * 20 < w; i += 2) {
            cairo_rectangle(cr, x + i * 20, y + j * 20, std::min(20.0, w - i * 20),
                            std::min(20.0, h - j * 20));
        }
    cairo_fill(cr);
}

}  // namespace

// The returned pointer owns the new surface and destroys it with the last copy, while `s` stays
// with the caller. An atlas is shown as four sample cells, any other texture as a whole.
std::shared_ptr<cairo_surface_t> MakeSheetThumb(cairo_surface_t* s, bool atlas) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (atlas) {
        cairo_surface_t* t =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SheetThumb, SheetThumb);
        cairo_t* cr = cairo_create(t);
        const int cells[4] = {0, 7, 9, 13};
        double half = SheetThumb / 2.0, scale = half / 256;
        // Each sample fills one quarter of the thumbnail, clipped so that its neighbours in the
        // atlas stay out. Cell 7 is column 3, row 1, so the atlas shifts by (-768, -256).
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, (i % 2) * half, (i / 2) * half);
            cairo_rectangle(cr, 0, 0, half, half);
            cairo_clip(cr);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, s, -(cells[i] % 4) * 256.0, -(cells[i] / 4) * 256.0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        return {t, &cairo_surface_destroy};
    }
    // The longer side is fitted to SheetThumb, and the cap of 1 keeps smaller textures at their
    // own size.
    double scale = std::min(1.0, static_cast<double>(SheetThumb) / std::max(w, h));
    // Adding 0.5 rounds to nearest, and the minimum of 1 keeps a very thin texture from vanishing.
    int tw = std::max(1, static_cast<int>(w * scale + 0.5));
    int th = std::max(1, static_cast<int>(h * scale + 0.5));
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(t);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return {t, &cairo_surface_destroy};
}

int WriteSheets(const std::vector<SheetEntry>& entries, const std::string& dir) {
    std::filesystem::create_directories(dir);
    const int perPage = Columns * Rows;
    // Rounds up, so 31 entries need (31 + 29) / 30 = 2 pages. An empty list gives no pages and
    // writes no sheet.
    int pages = static_cast<int>((entries.size() + perPage - 1) / perPage);
    for (int p = 0; p < pages; ++p) {
        Canvas page(Columns * CellW, Rows * CellH);
        cairo_t* cr = page.cr();
        SetColor(cr, Hex(0x2B2420));
        cairo_paint(cr);
        for (int i = 0; i < perPage; ++i) {
            size_t n = static_cast<size_t>(p) * perPage + i;
            // The last page may be part full, and its remaining cells keep the plain background.
            if (n >= entries.size()) break;
            const SheetEntry& e = entries[n];
            // Cells fill row by row: i = 8 lands in column 2, row 1.
            double x = (i % Columns) * CellW + 8, y = (i / Columns) * CellH + 8;
            Checker(cr, x, y, SheetThumb, SheetThumb);
            int tw = cairo_image_surface_get_width(e.thumb.get());
            int th = cairo_image_surface_get_height(e.thumb.get());
            // A thumbnail smaller than its square is centred, with the check visible around it.
            cairo_set_source_surface(cr, e.thumb.get(), x + (SheetThumb - tw) / 2.0,
                                     y + (SheetThumb - th) / 2.0);
            cairo_paint(cr);
            OutlinedText(cr, e.key, x + SheetThumb / 2.0, y + SheetThumb + 12, 15, SheetThumb,
                         Cream, Ink, 0);
            OutlinedText(cr,
                         std::to_string(e.width) + " x " + std::to_string(e.height) +
                             (e.atlas ? ", cells 0 7 9 13" : ""),
                         x + SheetThumb / 2.0, y + SheetThumb + 29, 12, SheetThumb, Hex(0xB8AA94),
                         Ink, 0);
        }
        char name[32];
        // File numbers start at 01, and the leading zero keeps the first 99 names in page order
        // when sorted.
        std::snprintf(name, sizeof name, "sheet-%02d.png", p + 1);
        WritePng(page.surface(), (std::filesystem::path(dir) / name).string());
    }
    return pages;
}

}  // namespace Zorvello::Art
