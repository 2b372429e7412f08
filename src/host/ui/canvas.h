// The root of a UI tree: a canvas 390 units wide, scaled from the drawable's pixels (its height
// follows the aspect). Each frame it runs the held controls, lays the tree out, draws it and
// frees what was destroyed; between frames it turns pointer input into node events.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/app.h"
#include "host/font.h"
#include "host/renderer.h"
#include "host/resources.h"
#include "host/ui/node.h"

namespace Zorvello::Host {

class Canvas {
public:
    static constexpr float Width = 390;

    // The default font is read from `resources` (logged when missing; texts without a font of
    // their own then draw nothing).
    Canvas(Renderer& renderer, const Resources& resources);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Node& Root() { return *root_; }
    Renderer& GetRenderer() { return renderer_; }
    const FontPtr& DefaultFont() const { return defaultFont_; }
    float Scale() const;  // pixels per canvas unit
    Vec2 Size() const;    // canvas units
    // The safe area in drawable pixels (the whole drawable until the app says otherwise).
    void SetSafeArea(SDL_Rect pixels) { safeArea_ = pixels; }
    SDL_Rect SafeArea() const;
    // Anchors `node` (a child of the root) to the safe area, with no margins.
    void FitToSafeArea(Node& node) const;

    // One frame at real time `now`: held controls repeat, the tree is laid out and drawn (not
    // presented), destroyed nodes are freed.
    void Frame(double now);
    void Update(double now);
    void LayOut();
    void Draw();
    void EndFrame() { graveyard_.clear(); }
    double Now() const { return now_; }

    // Pointer input in drawable pixels; mouse and touch alike.
    void Pointer(const PointerInput& input);
    // The topmost pointer target under a screen point.
    Node* HitTest(Vec2 screen);

    // The text's preferred size in canvas units when wrapped at `wrapWidth` canvas units (no
    // wrapping when wrapWidth <= 0), with the metrics the renderer uses at the current scale.
    Vec2 PreferredSize(const Text& text, float wrapWidth);

    // A drag starts once the pointer has moved this far (canvas units) from where it went down.
    float dragThreshold = 5;

private:
    friend class Node;
    struct PointerState {
        std::int64_t id = 0;
        bool inUse = false;
        bool pressed = false;
        bool dragging = false;
        bool clickable = false;
        Vec2 pressPosition;
        Vec2 last;
        NodeHandle down, click, drag, entered;
    };

    void Bury(std::shared_ptr<Node> node) { graveyard_.push_back(std::move(node)); }
    PointerState* State(std::int64_t id, bool create);
    void PointerDown(PointerState& s, Vec2 at);
    void PointerMove(PointerState& s, Vec2 at);
    void PointerUp(PointerState& s, Vec2 at);
    void Wheel(Vec2 at, float steps);
    void Enter(PointerState& s, Node* now, const PointerEvent& e);
    void ExitAll(PointerState& s, const PointerEvent& e);
    Node* HitTest(Node& node, Vec2 screen);
    void DrawNode(Node& node);
    void DrawImage(Node& node, const Image& image);
    void DrawText(Node& node, Text& text);
    TTF_Font* Face(const Text& text, int pixels);
    int LayoutPixels(const Text& text) const;

    Renderer& renderer_;
    FontPtr defaultFont_;
    std::shared_ptr<Node> root_;
    std::vector<std::shared_ptr<Node>> graveyard_;
    std::vector<NodeHandle> held_;
    std::array<PointerState, 10> pointers_{};
    std::optional<SDL_Rect> safeArea_;
    double now_ = 0;
};

}  // namespace Zorvello::Host
