#pragma once

// The widget kit: rectangles, images, texts and tappable controls, in canvas units (Rect, Image,
// Label, CanvasButton) and in layout units of Scale() canvas units (Box, Piece, Text, Place,
// Button), the texts fitted into their boxes, the ring countdown and the pointer behaviours. One
// object, made by the game and handed to every screen; it knows nothing of the model.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/font.h"
#include "host/ui/canvas.h"
#include "host/ui/node.h"
#include "presentation/art.h"

namespace Zorvello {

// The game's one palette.
namespace Palette {
inline constexpr Host::Color Ink{0.22745098f, 0.16470589f, 0.10980392f, 1};
inline constexpr Host::Color Cream{0.9647059f, 0.90588236f, 0.78431374f, 1};
inline constexpr Host::Color Teal{0.18431373f, 0.49803922f, 0.4509804f, 1};
inline constexpr Host::Color DeepTeal{0.11372549f, 0.36078432f, 0.3254902f, 1};
inline constexpr Host::Color Mustard{0.9137255f, 0.69803923f, 0.24705882f, 1};
inline constexpr Host::Color Brick{0.7254902f, 0.2784314f, 0.22745098f, 1};
inline constexpr Host::Color Muted{0.47843137f, 0.36078432f, 0.2509804f, 1};
inline constexpr Host::Color Silhouette{0.12f, 0.1f, 0.09f, 0.92f};
inline constexpr Host::Color White{1, 1, 1, 1};
// The canvas-unit labels' ink and the colour of an image still without a sprite.
inline constexpr Host::Color LabelInk{0.2f, 0.15f, 0.1f, 1};
inline constexpr Host::Color Paper{0.94f, 0.84f, 0.64f, 1};
}  // namespace Palette

// Rows that follow each other down a menu, in layout units: each row says how tall it is and how
// much space comes after it, and is placed where the rows before it end; where the last one ends
// is the menu's height. A new row moves everything after it, with nothing to add up by hand.
class Stack {
public:
    explicit Stack(float top = 0) : end_(top), bottom_(top) {}
    // The top of the next row, `height` tall with `gap` after it.
    float Row(float height, float gap = 0) {
        const float top = end_;
        bottom_ = top + height;
        end_ = bottom_ + gap;
        return top;
    }
    // Space between two groups of rows.
    void Space(float gap) { end_ += gap; }
    // Where the last row and the space after it end.
    float Height() const { return end_; }
    // Where the last row itself ends.
    float Bottom() const { return bottom_; }

private:
    float end_;
    float bottom_;
};

class Kit {
public:
    using Node = Host::Node;
    using Color = Host::Color;
    using Align = Host::Align;
    using Press = Host::Press;

    // The layout is 841 units wide whatever the screen.
    static constexpr float LayoutWidth = 841;

    // A text made by Text and the box it must fit (canvas units).
    struct FitText {
        Host::NodeHandle t;
        Host::Vec2 size;
        std::optional<std::string> last;
        Host::Vec2 lastSize;
        void Apply();
    };

    // What Button makes: the face, its label, its press and an icon the caller may add.
    struct ButtonParts {
        Node* bg = nullptr;
        Node* label = nullptr;
        Press* press = nullptr;
        Node* icon = nullptr;
    };

    // Moves `sheet` with a vertical drag on its strip, never above where the drag began; a drag
    // that ends more than 70 canvas units lower runs `close`, a shorter one snaps back.
    struct SheetDrag {
        static constexpr float CloseDistance = 70;
        Host::NodeHandle sheet;
        std::function<void()> close;
        float start = 0;  // the sheet's y (canvas units, downward) when the drag began
        static std::shared_ptr<SheetDrag> Attach(Node& strip, Node& sheet,
                                                 std::function<void()> close);
    };

    // Runs `action` with the event whenever a pointer goes down on its element.
    struct PointerAction {
        static void Attach(Node& element, std::function<void(const Host::PointerEvent&)> action);
    };

    // `art` is where every sprite comes from; the kit names its pill and border keys on it.
    // `onClick` runs before every tap's own action, `afterClick` after it (sound, buzz, refresh).
    void Attach(PurroArt& art, Host::FontPtr defaultFont, std::function<void()> onClick,
                std::function<void()> afterClick);
    // The display faces; each falls back to the one before when it is missing.
    void SetFaces(Host::FontPtr display, Host::FontPtr heavy);
    // The screen in canvas units; the scale follows its width. Forgets every fitted text.
    void SetScreen(float width, float height);

    float Scale() const { return k_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    PurroArt& Art() { return *art_; }
    const Host::FontPtr& DefaultFont() const { return default_; }
    const Host::FontPtr& Display() const { return display_; }
    const Host::FontPtr& Heavy() const { return heavy_; }

    // Canvas units.
    static Node* Rect(const std::string& name, Node* parent, float x, float y, float w, float h);
    Node* Image(Node* parent, const std::string& key, float x, float y, float w, float h,
                bool raycast = false);
    Node* Label(Node* parent, const std::string& value, float x, float y, float w, float h,
                int size = 16, Align alignment = Align::MiddleCenter);
    Node* CanvasButton(Node* parent, const std::string& icon, const std::string& label, float x,
                       float y, float w, float h, std::function<void()> action, bool enabled = true,
                       const std::string& style = "primary");
    // Mirrors a canvas button's icon about its top centre: a way back.
    static Node* Back(Node* button);
    static void Clear(Node* rect);

    // Layout units (multiplied by the scale).
    Node* Box(Node* parent, const std::string& name, float x, float y, float w, float h);
    Node* Piece(Node* parent, const std::string& key, float x, float y, float w, float h,
                float corner = 0);
    void SetPiece(Node* image, const std::string& key, float h, float corner = 0);
    Node* Text(Node* parent, const std::string& value, float x, float y, float w, float h,
               float size, Color color, Align anchor = Align::MiddleCenter, bool outline = false,
               Host::FontPtr face = nullptr);
    void Place(Node* text, float x, float y, float w, float h);
    Press* Tap(Node* target, std::function<void()> click, bool enabled = true, bool repeat = false);
    ButtonParts Button(Node* parent, const std::string& key, float x, float y, float w, float h,
                       const std::string& label, std::function<void()> click, bool repeat = false,
                       float size = 40);
    // A circular countdown: returns the filled ring; its text comes back in `label`.
    Node* Ring(Node* parent, float x, float y, float size, Color color, Node*& label,
               float textSize);

    // Fits every text whose content or box changed; drops the records of destroyed texts.
    void ApplyFits();
    // The fitting record of a text made by Text that still lives; null for any other node.
    const FitText* FitOf(const Node* text) const {
        const auto it = fitOf_.find(text);
        return it == fitOf_.end() ? nullptr : it->second.get();
    }
    std::size_t FitCount() const { return fits_.size(); }
    // What every kit tap does around the caller's action.
    std::function<void()> ClickSequence(std::function<void()> click);

    // Text's rules, exposed for the screens that size texts themselves.
    static int FontPoints(float k, float size);
    static float OutlineOffset(float k, float size);

private:
    void NameBorders();

    PurroArt* art_ = nullptr;
    Host::FontPtr default_;
    Host::FontPtr display_;
    Host::FontPtr heavy_;
    std::function<void()> onClick_;
    std::function<void()> afterClick_;
    float k_ = 0.4637f;
    float width_ = 390;
    float height_ = 844;
    std::vector<std::shared_ptr<FitText>> fits_;
    std::map<const Node*, std::shared_ptr<FitText>> fitOf_;
};

}  // namespace Zorvello
