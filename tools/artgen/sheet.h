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
    bool atlas = false;
};

inline constexpr int SheetThumb = 200;

// A copy of `s` scaled down to fit the thumbnail square; for an atlas, four of its cells (a walk,
// a lift, a strike and a fight) side by side, large enough to judge.
std::shared_ptr<cairo_surface_t> MakeSheetThumb(cairo_surface_t* s, bool atlas);

// Writes pages sheet-01.png, sheet-02.png, ... into `dir`, entries in the given order.
// Returns the number of pages written.
int WriteSheets(const std::vector<SheetEntry>& entries, const std::string& dir);

}  // namespace Zorvello::Art
