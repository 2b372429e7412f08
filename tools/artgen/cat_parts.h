#pragma once

// Parts shared by the cat drawing's sources.

#include "cat.h"

namespace Zorvello::Art {

void StrokeLine(cairo_t* cr, Pt a, Pt b, double w, Rgb c);

// Draws the head in its own frame (origin at its centre, facing +x) and records the eye and nose
// positions in that frame into `a`.
void DrawHead(cairo_t* cr, const CatStyle& s, const CatPose& p, CatAnchors& a);

}  // namespace Zorvello::Art
