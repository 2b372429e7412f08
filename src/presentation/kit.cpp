// The widget kit: rectangles, images, texts and tappable controls, in canvas units (Rect, Image,
// Label, CanvasButton) and in layout units of k canvas units (Box, Piece, Text, Place, Button).
// Every rectangle is anchored to its parent's top-left corner with its pivot there too, so it keeps
// its size when the parent changes size.

#include <algorithm>
#include <cmath>

#include "presentation/kit.h"

namespace Zorvello {
namespace {

// The length test must come first: for a shorter string the unsigned subtraction would wrap round
// and substr would throw.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() &&
           std::string_view(s).substr(s.size() - suffix.size()) == suffix;
}

bool IsButtonFace(const std::string& key) {
    return EndsWith(key, "-normal") || EndsWith(key, "-pressed");
}

}  // namespace

Kit::Node* Kit::Rect(const std::string& name, Node* parent, float x, float y, float w, float h) {
    Node* node = parent->AddChild(name);
    node->SetRect(x, y, w, h);
    return node;
}

// An empty key makes a plain panel in the Paper colour, with no sprite looked up.
Kit::Node* Kit::Image(Node* parent, const std::string& key, float x, float y, float w, float h,
                      bool raycast) {
    Node* node = Rect(key.empty() ? "Panel" : key, parent, x, y, w, h);
    Host::Image& image = node->GetImage();
    if (key.empty()) {
        image.color = Palette::Paper;
    } else {
        image.sprite = art_->Get(key);
        image.color = Palette::White;
        if (IsButtonFace(key)) {
            image.mode = Host::ImageMode::Sliced;
            image.pixelsPerUnitMultiplier = 2.5f;
        }
    }
    node->raycast = raycast;
    return node;
}

// Unlike Text, this keeps no fitting record, so Place can move a label but does not refit it.
Kit::Node* Kit::Label(Node* parent, const std::string& value, float x, float y, float w, float h,
                      int size, Align alignment) {
    Node* node = Rect(value, parent, x, y, w, h);
    Host::Text& text = node->GetText();
    text.font = default_;
    text.value = value;
    text.bold = true;
    text.size = static_cast<float>(size);
    text.color = Palette::LabelInk;
    text.alignment = alignment;
    text.wrap = true;
    text.overflow = false;
    return node;
}

Kit::Node* Kit::CanvasButton(Node* parent, const std::string& icon, const std::string& label,
                             float x, float y, float w, float h, std::function<void()> action,
                             bool enabled, const std::string& style) {
    const std::string normal = "ui/" + style + "-normal";
    const std::string pressed = "ui/" + style + "-pressed";
    Node* bg = Image(parent, normal, x, y, w, h, true);
    if (!enabled) bg->image->color = {0.65f, 0.65f, 0.65f, 0.8f};
    if (!icon.empty()) {
        // A square icon of at most 32 units, centred in height: a height of 40 gives 26 with 7
        // above and below, a height of 60 gives 32 with 14.
        const float s = std::min(32.0f, h - 14);
        Image(bg, "ui/" + icon, 10, (h - s) / 2, s, s);
    }
    if (!label.empty()) {
        // Either way 6 units stay free on the right: without an icon the label runs from 6 to w -
        // 6, with one from 48 to w - 6.
        const float left = icon.empty() ? 6 : 48;
        const float margin = icon.empty() ? 12 : 54;
        Label(bg, label, left, 5, w - margin, h - 10,
              std::min(16, static_cast<int>(std::floor(0.3f * h))), Align::MiddleCenter);
    }
    Press* press = Tap(bg, std::move(action), enabled);
    // The callback holds a handle instead of the raw pointer because the node may be destroyed
    // before the press changes; Get then gives null and the swap is skipped.
    Host::NodeHandle handle = bg->Handle();
    press->heldChanged = [this, handle, normal, pressed](bool held) {
        if (Node* n = handle.Get()) n->image->sprite = art_->Get(held ? pressed : normal);
    };
    return bg;
}

// Expects a button made with an icon, since CanvasButton adds the icon before the label and the
// first child is the one mirrored. A second call mirrors it back.
Kit::Node* Kit::Back(Node* button) {
    if (button->ChildCount() == 0) return button;
    Node* icon = button->Child(0);
    // Pivot at the top centre, moved so the icon stays put, then mirrored about it.
    icon->position.x += icon->size.x * (0.5f - icon->pivot.x);
    // Position and pivot change together: an icon 32 wide with its pivot at the left moves its
    // position by 16, which leaves its drawn place unchanged. The shifts read the old pivot, so
    // they come before it is replaced.
    icon->position.y += icon->size.y * (0.0f - icon->pivot.y);
    icon->pivot = {0.5f, 0};
    icon->scale.x = -icon->scale.x;
    return button;
}

// Leaves the fitting records of destroyed texts in place; ApplyFits or SetScreen drops them.
void Kit::Clear(Node* rect) {
    rect->DestroyChildren();
}

Kit::Node* Kit::Box(Node* parent, const std::string& name, float x, float y, float w, float h) {
    return Rect(name, parent, k_ * x, k_ * y, k_ * w, k_ * h);
}

Kit::Node* Kit::Piece(Node* parent, const std::string& key, float x, float y, float w, float h,
                      float corner) {
    Node* node = Rect(key.empty() ? "Panel" : key, parent, k_ * x, k_ * y, k_ * w, k_ * h);
    node->GetImage().color = Palette::White;
    node->raycast = false;
    // Here h goes on in layout units, because SetPiece applies the scale itself. With an empty key
    // the piece stays a white rectangle whose sprite the caller can set, as Ring does.
    if (!key.empty()) SetPiece(node, key, h, corner);
    return node;
}

void Kit::SetPiece(Node* image, const std::string& key, float h, float corner) {
    Host::SpritePtr sprite = art_->Get(key);
    Host::Image& part = image->GetImage();
    // Repeating a call with the sprite already shown changes nothing, so a new h or corner takes
    // effect only together with a different sprite.
    if (sprite && part.sprite == sprite) return;
    part.sprite = sprite;
    // With k 0.5, a left border of 60 and a corner of 20, the multiplier is 60 / 10 = 6, making
    // the cap 10 canvas units wide. Without a corner, a sprite 120 high on an element of h 60
    // gives 120 / 30 = 4. The floors of 1 keep a missing left border or a tiny height from giving
    // a zero multiplier or a division by zero.
    if (sprite && sprite->border.Any()) {
        part.mode = Host::ImageMode::Sliced;
        part.preserveAspect = false;
        // With a corner the left cap becomes `corner` layout units wide; otherwise the sprite's
        // whole height maps onto the element's height.
        part.pixelsPerUnitMultiplier = corner > 0
                                           ? std::max(1.0f, sprite->border.left) / (k_ * corner)
                                           : sprite->rect.h / std::max(1.0f, k_ * h);
    } else {
        // A sprite without borders, or no sprite at all, is not sliced; keeping its aspect stops
        // it from being distorted by the element's shape.
        part.mode = Host::ImageMode::Simple;
        part.preserveAspect = true;
    }
}

int Kit::FontPoints(float k, float size) {
    // With k 0.5, size 25 gives 12.5 and so 12, size 27 gives 13.5 and so 14, and size 10 is
    // raised from 5 to 7.
    return std::max(7, static_cast<int>(std::nearbyint(k * size)));  // halves to even
}

float Kit::OutlineOffset(float k, float size) {
    // A scaled size of 40 gives 2.5; 8 would give 0.5 and is raised to 1, while 48 would give 3
    // and is held at 2.6.
    return std::clamp(k * size / 16, 1.0f, 2.6f);
}

Kit::Node* Kit::Text(Node* parent, const std::string& value, float x, float y, float w, float h,
                     float size, Color color, Align anchor, bool outline, Host::FontPtr face) {
    Node* node = Rect("Text", parent, k_ * x, k_ * y, k_ * w, k_ * h);
    Host::Text& text = node->GetText();
    text.font = face ? face : display_;
    text.value = value;
    text.size = static_cast<float>(FontPoints(k_, size));
    text.color = color;
    text.alignment = anchor;
    text.wrap = true;
    text.overflow = true;
    text.lineSpacing = 0.9f;
    if (outline) {
        const float d = OutlineOffset(k_, size);
        text.outline = true;
        text.outlineColor = Palette::Ink;
        text.outlineOffset = {d, d};  // right and down: y grows downward here
    }
    node->raycast = false;
    // One record is shared by the list and the lookup by node, so a box changed through Place is
    // the same one the list holds. It refers to the text by handle because the node may be
    // destroyed first.
    auto fit = std::make_shared<FitText>();
    fit->t = node->Handle();
    fit->size = {k_ * w, k_ * h};
    fits_.push_back(fit);
    fitOf_[node] = fit;
    fit->Apply();
    return node;
}

// The new width and height go to the fitting record alone; a node that was not made by Text is
// only moved.
void Kit::Place(Node* text, float x, float y, float w, float h) {
    text->position = {k_ * x, k_ * y};
    if (auto it = fitOf_.find(text); it != fitOf_.end()) {
        it->second->size = {k_ * w, k_ * h};
        it->second->Apply();
    }
}

Kit::Press* Kit::Tap(Node* target, std::function<void()> click, bool enabled, bool repeat) {
    // Piece and Text switch raycast off, so it has to be turned on again here for the element to
    // receive taps.
    if (target->image || target->text) target->raycast = true;
    const Host::Vec2 off{0.5f - target->pivot.x, 0.5f - target->pivot.y};
    // The position moves by the same share of the size as the pivot: a width of 100 with the pivot
    // at 0 moves x by 50. A target already centred is left alone, so tapping the same node up
    // again does not shift it.
    if (off.x * off.x + off.y * off.y >= 1e-10f) {
        // Same place, but it now shrinks around its centre when pressed.
        target->position.x += target->size.x * off.x;
        target->position.y += target->size.y * off.y;
        target->pivot = {0.5f, 0.5f};
    }
    Press& press = target->GetPress();
    press.click = ClickSequence(std::move(click));
    press.interactable = enabled;
    press.repeat = repeat;
    return &press;
}

// The surrounding handlers are read when the tap happens, not when the sequence is made, so a
// later Attach also affects existing buttons. Any of the three may be empty. The kit must outlive
// the returned function.
std::function<void()> Kit::ClickSequence(std::function<void()> click) {
    return [this, click = std::move(click)] {
        if (onClick_) onClick_();
        if (click) click();
        if (afterClick_) afterClick_();
    };
}

Kit::ButtonParts Kit::Button(Node* parent, const std::string& key, float x, float y, float w,
                             float h, const std::string& label, std::function<void()> click,
                             bool repeat, float size) {
    ButtonParts b;
    b.bg = Piece(parent, key, x, y, w, h);
    // Side padding for the label: a height of 80 would give 14.4 and is raised to 18, a height of
    // 150 gives 27. The label gets the width left between both sides.
    const float p = std::max(18.0f, 0.18f * h);
    b.label =
        Text(b.bg, label, p, 0, w - 2 * p, h, size, Palette::White, Align::MiddleCenter, true);
    b.press = Tap(b.bg, std::move(click), true, repeat);
    return b;
}

// Must run before anything that fetches a sprite. The art is kept by pointer and has to outlive
// the kit; NameBorders comes last because it uses that pointer. Until SetFaces is called, all
// three faces are the default font.
void Kit::Attach(PurroArt& art, Host::FontPtr defaultFont, std::function<void()> onClick,
                 std::function<void()> afterClick) {
    art_ = &art;
    default_ = std::move(defaultFont);
    display_ = default_;
    heavy_ = default_;
    onClick_ = std::move(onClick);
    afterClick_ = std::move(afterClick);
    NameBorders();
}

void Kit::SetFaces(Host::FontPtr display, Host::FontPtr heavy) {
    // The display face is settled first because a missing heavy face falls back to it.
    display_ = display ? std::move(display) : default_;
    heavy_ = heavy ? std::move(heavy) : display_;
}

// A width of 390 gives a scale of about 0.4637. Existing nodes are not rescaled, and texts made
// earlier lose their fitting, so the layout has to be built again afterwards.
void Kit::SetScreen(float width, float height) {
    width_ = width;
    height_ = height;
    k_ = width / LayoutWidth;
    fits_.clear();
    fitOf_.clear();
}

void Kit::NameBorders() {
    for (const char* name :
         {"pill", "bar-track", "bar-fill", "chip", "badge-mult", "corner-plate", "badge-gratis",
          "timer-pill", "price-chip", "counter-pill", "effect-chip", "stat-chip", "badge",
          "shop-plate", "progress-track", "progress-fill", "legend-chip"}) {
        art_->AddPill(std::string("ui16/") + name);
    }
    // SetPiece slices a sprite only when it has a border. A key without one keeps its proportions
    // instead of stretching to its element.
    auto put = [this](std::initializer_list<const char*> names, Host::Border border) {
        for (const char* name : names) art_->SetBorder(std::string("ui16/") + name, border);
    };
    put({"btn-teal", "btn-terracotta", "btn-grey", "btn-gem"}, {60, 0, 60, 0});
    put({"tab", "tab-active"}, {110, 0, 110, 0});
    put({"card", "card-active", "card-locked", "keep-panel", "reset-panel", "tile"},
        {48, 48, 48, 48});
    put({"seg", "seg-on", "seg-locked"}, {45, 45, 45, 45});
    put({"sheet"}, {120, 40, 120, 120});
}

}  // namespace Zorvello
