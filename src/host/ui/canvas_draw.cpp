// Drawing the tree: images in their four modes and texts from cached line textures.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "host/log.h"
#include "host/ui/canvas.h"
#include "host/ui/text_layout.h"

namespace Zorvello::Host {
namespace {

// Fits the sprite's aspect inside `r`, placed by the pivot along the axis with room to spare.
RectF KeepAspect(RectF r, RectF uv, Vec2 pivot) {
    // An empty side on either the sprite or the rectangle would lead to a division by zero below,
    // so the rectangle is returned unchanged.
    if (uv.w <= 0 || uv.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float spriteRatio = uv.w / uv.h, rectRatio = r.w / r.h;
    // A relatively wider sprite keeps the full width and gets spare height, otherwise the reverse.
    // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1, so h is 50, and a pivot.y of
    // 0.5 moves it down by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.w / spriteRatio;
        return {r.x, r.y + (r.h - h) * pivot.y, r.w, h};
    }
    const float w = r.h * spriteRatio;
    return {r.x + (r.w - w) * pivot.x, r.y, w, r.h};
}

// Relies on the declaration order of Align, three columns per row: UpperRight is 2, 2 % 3 = 2,
// giving 1.0, the whole spare width.
float HorizontalFraction(Align a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// The integer division picks the row: LowerCenter is 7, 7 / 3 = 2, giving 1.0.
float VerticalFraction(Align a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

// Starts at the root's children, so an image, text or clip set on the root itself has no effect
// here.
void Canvas::Draw() {
    for (auto& child : root_->children_) DrawNode(*child);
}

void Canvas::DrawNode(Node& node) {
    // Returning before the recursion hides the whole subtree, not just this node.
    if (!node.active) return;
    const bool drawsItself = node.image || node.text;
    const bool clips = node.clip;
    if (clips || drawsItself) {
        // Without a clip nothing is clipped out: the bounds are not needed for that.
        const bool clipped = renderer_.HasClip();
        const RectF bounds = clips || clipped ? node.ScreenBounds() : RectF{};
        // Only the node's own parts are skipped when it is out of view; its children are still
        // visited, since they may lie outside its rectangle.
        if (drawsItself && !(clipped && renderer_.ClippedOut(bounds))) {
            if (node.image) DrawImage(node, *node.image);
            if (node.text) DrawText(node, *node.text);
        }
        // Pushed after the node's own image and text, so the clip limits the descendants alone. It
        // must stay in force until the matching pop after the child loop.
        if (clips) renderer_.PushClip(bounds);
    }
    for (auto& child : node.children_) DrawNode(*child);
    if (clips) renderer_.PopClip();
}

void Canvas::DrawImage(Node& node, const Image& image) {
    RectF r{0, 0, node.RectSize().x, node.RectSize().y};
    const Affine& xf = node.World();
    const Sprite* sprite = image.sprite.get();
    if (!sprite || !sprite->texture) {
        if (image.mode == ImageMode::Filled) {
            renderer_.DrawRadial(nullptr, {}, image.fillAmount, xf, r, image.color);
        } else {
            renderer_.FillRect(xf, r, image.color);
        }
        return;
    }
    const Texture* texture = sprite->texture.get();
    const RectF uv = sprite->rect;
    // A sliced image whose sprite has no border falls through to the plain draw. With a border,
    // preserveAspect is not consulted.
    if (image.mode == ImageMode::Sliced && sprite->border.Any()) {
        const float m = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
        Border b = sprite->border;
        // `b` stays in sprite pixels for sampling, while `local` is the same border in canvas
        // units for placement.
        Border local{b.left / m, b.bottom / m, b.right / m, b.top / m};
        // A rectangle smaller than its two borders shrinks both alike.
        if (local.left + local.right > r.w && local.left + local.right > 0) {
            // Borders of 30 and 10 in a width of 20 give f = 0.5, so they become 15 and 5 and
            // leave no middle.
            const float f = r.w / (local.left + local.right);
            local.left *= f;
            local.right *= f;
        }
        if (local.top + local.bottom > r.h && local.top + local.bottom > 0) {
            const float f = r.h / (local.top + local.bottom);
            local.top *= f;
            local.bottom *= f;
        }
        renderer_.DrawSliced(texture, uv, b, local, xf, r, image.color);
        return;
    }
    if (image.preserveAspect) r = KeepAspect(r, uv, node.pivot);
    if (image.mode == ImageMode::Filled) {
        renderer_.DrawRadial(texture, uv, image.fillAmount, xf, r, image.color);
    } else {
        renderer_.DrawImage(texture, uv, xf, r, image.color);
    }
}

void Canvas::DrawText(Node& node, Text& text) {
    if (text.value.empty()) return;
    const Font* font = text.font ? text.font.get() : defaultFont_.get();
    if (!font) return;
    const float scale = Scale();
    const Vec2 box = node.RectSize();
    const int layoutPixels = LayoutPixels(text);
    const float wrapPixels = text.wrap ? std::max(1.0f, box.x * scale) : 0;
    TextCache& c = text.cache;
    // Colour, alignment, overflow and outline are absent from this test because they are applied
    // at draw time and need no new layout.
    if (!c.valid || c.value != text.value || c.font != font || c.layoutPixels != layoutPixels ||
        c.wrapPixels != wrapPixels || c.bold != text.bold || c.lineSpacing != text.lineSpacing) {
        TTF_Font* face = Face(text, layoutPixels);
        if (!face) return;
        TextBlock block = LayOutText(face, text.value, wrapPixels, text.lineSpacing);
        c.lines.clear();
        for (LaidLine& line : block.lines)
            c.lines.push_back({std::move(line.text), line.width, {}});
        c.lineStep = block.lineStep;
        c.lineHeight = block.lineHeight;
        c.value = text.value;
        c.font = font;
        c.layoutPixels = layoutPixels;
        c.wrapPixels = wrapPixels;
        c.bold = text.bold;
        c.lineSpacing = text.lineSpacing;
        // The raster size below is at least 1, so 0 forces the new lines to be rasterized.
        c.rasterPixels = 0;
        c.valid = true;
    }
    // Glyphs are drawn at the size they finally cover on screen, so scaled texts stay crisp.
    const Affine& xf = node.World();
    // The lower bound of 1 also keeps the division by `raster` further down valid.
    const int raster = std::max(1, static_cast<int>(std::lround(text.size * xf.UniformScale())));
    // A change of on-screen scale alone replaces the textures but keeps the line breaks and
    // widths.
    if (raster != c.rasterPixels) {
        TTF_Font* face = Face(text, raster);
        if (!face) return;
        for (TextCache::Line& line : c.lines) {
            line.texture.reset();
            // An empty line gets no texture but keeps its index, so the lines after it stay in
            // place.
            if (line.text.empty()) continue;
            SurfacePtr surface(
                TTF_RenderUTF8_Blended(face, line.text.c_str(), {255, 255, 255, 255}));
            if (!surface) {
                LogError(std::string("Cannot draw a text line: ") + TTF_GetError());
                continue;
            }
            line.texture = renderer_.CreateTexture(surface.get(), "text");
        }
        c.rasterPixels = raster;
    }

    // Lines that do not fit below each other are cut unless the text may overflow.
    std::size_t count = c.lines.size();
    if (!text.overflow) {
        // With a step of 20, a height of 18, a scale of 1 and a box 50 high, three lines need 58
        // and are cut to two, which need 38. Half a pixel of tolerance absorbs rounding.
        while (count > 0 && (c.lineStep * static_cast<float>(count - 1) + c.lineHeight) / scale >
                                box.y + 0.5f / scale) {
            --count;
        }
    }
    if (count == 0) return;
    // Measured from the remaining lines only, so alignment places what is really drawn.
    // Overflowing text makes the spare height negative, and middle or lower alignment then starts
    // above the box.
    const float blockHeight = (c.lineStep * static_cast<float>(count - 1) + c.lineHeight) / scale;
    const float top = (box.y - blockHeight) * VerticalFraction(text.alignment);
    // Converts raster pixels to layout pixels, then to canvas units: layout 28, raster 56 and
    // scale 2 give 0.25, so a texture 400 pixels wide covers 100 units.
    const float toLocal = static_cast<float>(layoutPixels) / static_cast<float>(raster) / scale;
    const bool straight = !xf.HasRotationOrShear() && xf.a > 0 && xf.d > 0;

    auto drawLines = [&](Vec2 offset, Color color) {
        for (std::size_t i = 0; i < count; ++i) {
            const TextCache::Line& line = c.lines[i];
            if (!line.texture) continue;
            // Uses the width at layout size, so alignment does not shift when the raster size
            // changes.
            const float x = (box.x - line.width / scale) * HorizontalFraction(text.alignment);
            const float y = top + c.lineStep * static_cast<float>(i) / scale;
            const RectF uv{0, 0, static_cast<float>(line.texture->Width()),
                           static_cast<float>(line.texture->Height())};
            const RectF local{x + offset.x, y + offset.y, uv.w * toLocal, uv.h * toLocal};
            if (straight) {
                // Whole pixels keep the glyphs as sharp as they were rasterized.
                const Vec2 at = xf.Apply({local.x, local.y});
                const RectF screen{std::round(at.x), std::round(at.y), std::round(local.w * xf.a),
                                   std::round(local.h * xf.d)};
                // The rectangle is already in screen pixels, hence the default transform instead
                // of `xf`.
                renderer_.DrawImage(line.texture.get(), uv, {}, screen, color);
            } else {
                renderer_.DrawImage(line.texture.get(), uv, xf, local, color);
            }
        }
    };
    if (text.outline) {
        Color oc = text.outlineColor;
        // The outline fades with the text: 0.5 times a text alpha of 0.5 gives 0.25.
        oc.a *= text.color.a;
        const Vec2 d = text.outlineOffset;
        for (const Vec2 o : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) {
            drawLines(o, oc);
        }
    }
    // Drawn last so the text covers the outline copies.
    drawLines({0, 0}, text.color);
}

}  // namespace Zorvello::Host
