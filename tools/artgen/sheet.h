#pragma once

// The contact sheet: every texture small, with its key, on numbered PNG pages, so the whole set
// can be looked over page by page.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace Zorvello::Art {

struct SheetEntry {
    std::string key;
    int width = 0, height = 0;
    std::shared_ptr<cairo_surface_t> thumb;  // fits a SheetThumb square
};

inline constexpr int SheetThumb = 200;

// A copy of `s` scaled down to fit the thumbnail square.
std::shared_ptr<cairo_surface_t> MakeSheetThumb(cairo_surface_t* s);

// Writes pages sheet-01.png, sheet-02.png, ... into `dir`, entries in the given order.
// Returns the number of pages written.
int WriteSheets(const std::vector<SheetEntry>& entries, const std::string& dir);

}  // namespace Zorvello::Art
