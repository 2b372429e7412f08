#pragma once

// Vector shapes shared by the kit's icons.

#include <cstdint>
#include <functional>

#include "canvas.h"

namespace Zorvello::Art {

// Draws into a layer the size of the canvas, then finishes it with the icon rim.
void Rimmed(Canvas& c, const std::function<void(cairo_t*)>& draw, double rim = 4);
// A round coloured badge with an emoji on it (the upgrade icons).
void Badge(Canvas& c, Rgb color, uint32_t cp, double emojiFill = 0.6);
void PawPrint(cairo_t* cr, double cx, double cy, double s, Rgb fill, Rgb line);
void Arrow(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double line);
// The wheel's eight sectors clockwise from the top, each centred on its angle.
void WheelDisc(cairo_t* cr, double cx, double cy, double r);
void Lock(cairo_t* cr, double cx, double cy, double s);
void Hanger(cairo_t* cr, double w, double h);
// Cartons stacked for a box size: more and larger with the size.
void SizeIcon(Canvas& c, int size);
void Pip(Canvas& c, bool on);
void Close(Canvas& c);
// A shaded disc with a shadow under it.
void Disc(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line);

}  // namespace Zorvello::Art
