/*
 * Ties the canvas's fixed 390-unit width to the drawable's pixels and runs a frame in a set order:
 * held controls, layout, drawing, then the release of buried nodes. Layout gives the root a pure
 * scaling transform and hands it to the children, so drawing and hit tests can work in screen
 * pixels. The scale is worked out from the renderer's width at each call and never stored, so a
 * resized drawable counts from the next layout on. Text is measured here with the same face and
 * pixel-size helpers that drawing uses.
 */
#include "host/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "host/log.h"
#include "host/ui/text_layout.h"
#ifdef __EMSCRIPTEN__
#include "host/ui/web_nodes.h"
#endif

namespace Zorvello::Host {

Canvas::Canvas(Renderer& renderer, const Resources& resources)
    : renderer_(renderer),
      defaultFont_(Font::Load(resources, Resources::DefaultFontPath)),
      root_(std::make_shared<Node>(Node::Key{}, "Canvas", this, nullptr)) {
    if (!defaultFont_) LogError("The toolkit's default font is missing; plain texts stay empty");
    held_.reserve(8);
    graveyard_.reserve(64);
#ifdef __EMSCRIPTEN__
    WebNodes::Add(*this);
#endif
}

Canvas::~Canvas() {
#ifdef __EMSCRIPTEN__
    WebNodes::Remove(*this);
#endif
}

float Canvas::Scale() const {
    // A drawable 780 pixels wide gives 2. The floor of 1 pixel keeps the scale above zero, since
    // Size and PreferredSize divide by it.
    return static_cast<float>(std::max(1, renderer_.Width())) / Width;
}

Vec2 Canvas::Size() const {
    return {Width, static_cast<float>(std::max(1, renderer_.Height())) / Scale()};
}

SDL_Rect Canvas::SafeArea() const {
    return safeArea_.value_or(SDL_Rect{0, 0, renderer_.Width(), renderer_.Height()});
}

void Canvas::FitToSafeArea(Node& node) const {
    const SDL_Rect safe = SafeArea();
    const float w = static_cast<float>(std::max(1, renderer_.Width()));
    const float h = static_cast<float>(std::max(1, renderer_.Height()));
    // Anchors are fractions of the drawable: 1000 pixels high with a safe area from 50 to 950
    // gives 0.05 and 0.95.
    node.anchorMin = {static_cast<float>(safe.x) / w, static_cast<float>(safe.y) / h};
    node.anchorMax = {static_cast<float>(safe.x + safe.w) / w,
                      static_cast<float>(safe.y + safe.h) / h};
    node.pivot = node.position = node.size = {0, 0};
}

void Canvas::Frame(double now) {
    Update(now);
    LayOut();
    Draw();
    EndFrame();
}

void Canvas::Update(double now) {
    now_ = now;
    // Held controls that repeat fire here, once per frame at most.
    for (std::size_t i = 0; i < held_.size(); ++i) {
        // Resolved anew each frame, since the node may have been destroyed while held; such
        // entries are skipped here and erased below.
        Node* node = held_[i].Get();
        if (!node || !node->press || !node->press->held) continue;
        Press& p = *node->press;
        if (p.repeat && p.interactable && now >= p.nextAt) {
            // Set before the callback, which may destroy the node. PointerUp reads it to leave out
            // the click on release.
            p.repeated = true;
            p.nextAt = now + Press::RepeatInterval;
            if (p.click) p.click();
        }
    }
    std::erase_if(held_, [](const NodeHandle& h) {
        Node* node = h.Get();
        return !node || !node->press || !node->press->held;
    });
}

void Canvas::LayOut() {
    const float scale = Scale();
    root_->rectSize_ = Size();
    root_->world_ = Affine::Scale({scale, scale});
    for (auto& child : root_->children_) {
        if (child->active) child->LayOut(root_->world_, root_->rectSize_);
    }
}

Vec2 Canvas::PreferredSize(const Text& text, float wrapWidth) {
    const float scale = Scale();
    TTF_Font* face = Face(text, LayoutPixels(text));
    if (!face || text.value.empty()) return {0, 0};
    const TextBlock block =
        LayOutText(face, text.value, wrapWidth > 0 ? wrapWidth * scale : 0, text.lineSpacing);
    return {block.Width() / scale, block.Height() / scale};
}

int Canvas::LayoutPixels(const Text& text) const {
    return std::max(1, static_cast<int>(std::lround(text.size * Scale())));
}

TTF_Font* Canvas::Face(const Text& text, int pixels) {
    Font* font = text.font ? text.font.get() : defaultFont_.get();
    return font ? font->AtSize(pixels, text.bold) : nullptr;
}

}  // namespace Zorvello::Host
