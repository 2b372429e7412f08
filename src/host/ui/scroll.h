// The scroll view's helpers: making one, clamping it and jumping to its top.
#pragma once

#include "host/ui/node.h"

namespace Zorvello::Host {

// Makes `viewport` a clipping scroll view over `content` (one of its children), which is
// anchored and pivoted at the viewport's top-left corner so it scrolls from the top.
ScrollView& MakeScrollView(Node& viewport, Node& content, float wheelSensitivity = 1);

// Keeps the content's offset between its two ends (no overshoot).
void ClampScroll(Node& viewport);
void ScrollToTop(Node& viewport);
// Moves the content by `dy` canvas units (positive shows what is above) and clamps.
void ScrollBy(Node& viewport, float dy);

}  // namespace Zorvello::Host
