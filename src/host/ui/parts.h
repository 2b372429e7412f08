// The optional parts a UI node can carry: an image, a text, a press behaviour, a scroll view and
// pointer handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/font.h"
#include "host/geometry.h"
#include "host/texture.h"

namespace Zorvello::Host {

class Node;

// A weak reference to a node: Get() gives null once the node has been destroyed.
class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(std::weak_ptr<Node> node) : node_(std::move(node)) {}
    Node* Get() const;  // defined in node.h
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const NodeHandle& other) const { return Get() == other.Get(); }

private:
    std::weak_ptr<Node> node_;
};

// Nine alignments: upper, middle or lower, each left, centre or right.
enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class ImageMode {
    Simple,  // stretched over the rectangle (or fitted, with preserveAspect)
    Sliced,  // 9-sliced by the sprite's border
    Filled,  // a radial fill: fillAmount of a full turn from the top, counter-clockwise
};

struct Image {
    SpritePtr sprite;  // none: a plain colour
    Color color;
    ImageMode mode = ImageMode::Simple;
    bool preserveAspect = false;
    // Border pixels are divided by this to give their size in canvas units.
    float pixelsPerUnitMultiplier = 1;
    float fillAmount = 1;
};

// Lines laid out and rasterized for a text; rebuilt only when what it depends on changes.
struct TextCache {
    struct Line {
        std::string text;
        float width = 0;  // pixels at the layout size
        TexturePtr texture;
    };
    // What the layout was made from.
    std::string value;
    const Font* font = nullptr;
    int layoutPixels = 0;
    float wrapPixels = 0;
    bool bold = false;
    float lineSpacing = 0;
    bool valid = false;
    // The layout: lines, the pixel step between their tops and one line's height.
    std::vector<Line> lines;
    float lineStep = 0;
    float lineHeight = 0;
    int rasterPixels = 0;  // the size the line textures were drawn at
};

struct Text {
    FontPtr font;  // none: the canvas's default font
    std::string value;
    float size = 14;  // canvas units per em
    bool bold = false;
    Color color;
    Align alignment = Align::UpperLeft;
    bool wrap = true;       // break lines at the rectangle's width
    bool overflow = false;  // draw lines below the rectangle instead of cutting them off
    float lineSpacing = 1;  // a multiple of the font's line height
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    Vec2 outlineOffset{1, -1};  // canvas units; copies are drawn at (+-x, +-y)

    TextCache cache;
};

struct PointerEvent {
    std::int64_t pointerId = -1;
    Vec2 position;       // screen pixels
    Vec2 delta;          // screen pixels since the previous event of this pointer
    Vec2 pressPosition;  // where the pointer went down
};

using PointerHandler = std::function<void(const PointerEvent&)>;

// Each kind of event goes to the nearest node, from the one under the pointer upward, that has a
// handler (or a behaviour) for it.
struct Handlers {
    PointerHandler down, up, exit, click, dragBegin, drag, dragEnd;
    std::function<void(float steps)> scroll;
};

// A tappable control: scales to 0.96 while held, clicks on release, and may repeat while held
// (first after 0.45 s, then every 0.12 s; a release after a repeat does not click again).
struct Press {
    std::function<void()> click;
    bool interactable = true;
    bool repeat = false;
    bool held = false;
    bool repeated = false;
    double nextAt = 0;  // real time of the next repeat
    // Told when the hold starts and ends (for a pressed look).
    std::function<void(bool held)> heldChanged;

    static constexpr float PressedScale = 0.96f;
    static constexpr double RepeatDelay = 0.45;
    static constexpr double RepeatInterval = 0.12;
};

// A clipping viewport whose content scrolls vertically, clamped at both ends. The content must
// be anchored and pivoted at its top edge, so its position's y is the scroll offset (0 at the
// top, negative further down).
struct ScrollView {
    NodeHandle content;
    float wheelSensitivity = 1;  // canvas units per wheel step
    float dragStartY = 0;
};

}  // namespace Zorvello::Host
