// The widget kit: rectangles, images, texts and tappable controls, in canvas units (Rect, Image,
// Label, Button) and in layout units of k canvas units (Box, Pc, Tx, Place, Button16). Every
// rectangle is anchored to its parent's top-left corner with its pivot there too, so it keeps its
// size when the parent changes size.

#include <algorithm>
#include <cmath>

#include "game/art.h"
#include "game/purro_game.h"

namespace Zorvello {
namespace {

// The size test has to come first: for a string shorter than the suffix, `s.size() -
// suffix.size()` would wrap round to a huge position and substr would throw.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() &&
           std::string_view(s).substr(s.size() - suffix.size()) == suffix;
}

// These are the two endings Button gives its face sprites. Image slices a sprite whose key matches
// and leaves the draw mode of other keys alone.
bool IsButtonFace(const std::string& key) {
    return EndsWith(key, "-normal") || EndsWith(key, "-pressed");
}

}  // namespace

// Image, Label, Box, Pc and Tx make their nodes through here. The parent must not be null, and the
// pointer returned is good only until the parent's children are destroyed, as Clear does.
PurroGame::Node* PurroGame::Rect(const std::string& name, Node* parent, float x, float y, float w,
                                 float h) {
    Node* node = parent->AddChild(name);
    node->SetRect(x, y, w, h);
    return node;
}

// An empty key gives a plain panel filled with `paper` and no sprite. `raycast` decides whether
// the node itself takes pointers; Tap turns it on later for any node with an image.
PurroGame::Node* PurroGame::Image(Node* parent, const std::string& key, float x, float y, float w,
                                  float h, bool raycast) {
    Node* node = Rect(key.empty() ? "Panel" : key, parent, x, y, w, h);
    Host::Image& image = node->GetImage();
    if (key.empty()) {
        image.color = paper;
    } else {
        image.sprite = PurroArt::Get(key);
        image.color = White;
        if (IsButtonFace(key)) {
            image.mode = Host::ImageMode::Sliced;
            image.pixelsPerUnitMultiplier = 2.5f;
        }
    }
    node->raycast = raycast;
    return node;
}

// The text doubles as the node's name. Unlike Tx, `size` is used as it is, without scaling by k,
// and no FitText is registered, so Place can move this node but not resize it.
PurroGame::Node* PurroGame::Label(Node* parent, const std::string& value, float x, float y, float w,
                                  float h, int size, Align alignment) {
    Node* node = Rect(value, parent, x, y, w, h);
    Host::Text& text = node->GetText();
    text.font = font;
    text.value = value;
    text.bold = true;
    text.size = static_cast<float>(size);
    text.color = ink;
    text.alignment = alignment;
    text.wrap = true;
    text.overflow = false;
    return node;
}

// Builds the face first and hangs the icon and label on it as children, icon first, which is the
// order Back relies on. A disabled button is only tinted here; Tap makes it refuse presses.
PurroGame::Node* PurroGame::Button(Node* parent, const std::string& icon, const std::string& label,
                                   float x, float y, float w, float h, std::function<void()> action,
                                   bool enabled, const std::string& style) {
    const std::string normal = "ui/" + style + "-normal";
    const std::string pressed = "ui/" + style + "-pressed";
    Node* bg = Image(parent, normal, x, y, w, h, true);
    if (!enabled) bg->image->color = {0.65f, 0.65f, 0.65f, 0.8f};
    if (!icon.empty()) {
        // The icon is a square, at most 32 units, that keeps 7 units free above and below: with h
        // = 40 it is 26 wide and sits at y = 7.
        const float s = std::min(32.0f, h - 14);
        Image(bg, "ui/" + icon, 10, (h - s) / 2, s, s);
    }
    if (!label.empty()) {
        // With an icon the label starts at 48 and is w - 54 wide; without one it starts at 6 and
        // is w - 12 wide. Both leave 6 units free on the right.
        const float left = icon.empty() ? 6 : 48;
        const float margin = icon.empty() ? 12 : 54;
        Label(bg, label, left, 5, w - margin, h - 10,
              std::min(16, static_cast<int>(std::floor(0.3f * h))), Align::MiddleCenter);
    }
    Press* press = Tap(bg, std::move(action), enabled);
    // The callback holds a handle, not the node's pointer, and tests it on each call, because the
    // button may have been destroyed by a rebuild in the meantime.
    Host::NodeHandle handle = bg->Handle();
    press->heldChanged = [handle, normal, pressed](bool held) {
        if (Node* n = handle.Get()) n->image->sprite = PurroArt::Get(held ? pressed : normal);
    };
    return bg;
}

// Turns a button's icon to face the other way by mirroring its first child. A button without
// children comes back unchanged. Calling it twice on one button mirrors the icon back.
PurroGame::Node* PurroGame::Back(Node* button) {
    if (button->ChildCount() == 0) return button;
    Node* icon = button->Child(0);
    // Pivot at the top centre, moved so the icon stays put, then mirrored about it.
    icon->position.x += icon->size.x * (0.5f - icon->pivot.x);
    // Both moves must use the old pivot, so they come before it is replaced. A 32-unit icon at x =
    // 10 with its pivot at the left edge moves to x = 26, and the picture still spans 10 to 42.
    icon->position.y += icon->size.y * (0.0f - icon->pivot.y);
    icon->pivot = {0.5f, 0};
    icon->scale.x = -icon->scale.x;
    return button;
}

void PurroGame::Clear(Node* rect) {
    rect->DestroyChildren();
}

// The host lays out, draws and hit-tests every subtree in its own order each frame, so a layer
// needs no canvas of its own; the call marks where the screen's layers begin.
void PurroGame::Layer(Node*) {}

PurroGame::Node* PurroGame::Box(Node* parent, const std::string& name, float x, float y, float w,
                                float h) {
    return Rect(name, parent, k * x, k * y, k * w, k * h);
}

// Takes layout units and multiplies them by k, but passes `h` and `corner` on unscaled, since
// SetPiece scales them itself. The node ignores pointers until Tap is called on it.
PurroGame::Node* PurroGame::Pc(Node* parent, const std::string& key, float x, float y, float w,
                               float h, float corner) {
    Node* node = Rect(key.empty() ? "Panel" : key, parent, k * x, k * y, k * w, k * h);
    node->GetImage().color = White;
    node->raycast = false;
    if (!key.empty()) SetPiece(node, key, h, corner);
    return node;
}

// Also used to change the sprite of an existing image. `h` and `corner` are in layout units, and a
// `corner` of 0 or less means the caps scale with the height.
void PurroGame::SetPiece(Node* image, const std::string& key, float h, float corner) {
    Host::SpritePtr sprite = PurroArt::Get(key);
    Host::Image& part = image->GetImage();
    // The same sprite leaves everything as it is, so a new `h` or `corner` has no effect unless
    // the sprite changes too. A missing sprite goes on and is set as a simple image.
    if (sprite && part.sprite == sprite) return;
    part.sprite = sprite;
    if (sprite && sprite->border.Any()) {
        part.mode = Host::ImageMode::Sliced;
        part.preserveAspect = false;
        // With a corner the left cap becomes `corner` layout units wide; otherwise the sprite's
        // whole height maps onto the element's height.
        part.pixelsPerUnitMultiplier = corner > 0
                                           ? std::max(1.0f, sprite->border.left) / (k * corner)
                                           : sprite->rect.h / std::max(1.0f, k * h);
    } else {
        part.mode = Host::ImageMode::Simple;
        part.preserveAspect = true;
    }
}

// Never below 7 points. Halves go to the even number: k = 1.5 and size 11 give 16.5, so 16, while
// size 13 gives 19.5, so 20.
int PurroGame::FontPoints(float k, float size) {
    return std::max(7, static_cast<int>(std::nearbyint(k * size)));  // halves to even
}

// A sixteenth of the scaled size, held between 1 and 2.6 units: k = 2 and size 16 give 2.
float PurroGame::OutlineOffset(float k, float size) {
    return std::clamp(k * size / 16, 1.0f, 2.6f);
}

// Box and size are in layout units. A null `face` falls back to `fredoka`. The text takes no
// pointers, so a press on a button's label reaches the button.
PurroGame::Node* PurroGame::Tx(Node* parent, const std::string& value, float x, float y, float w,
                               float h, float size, Color color, Align anchor, bool outline,
                               Host::FontPtr face) {
    Node* node = Rect("Text", parent, k * x, k * y, k * w, k * h);
    Host::Text& text = node->GetText();
    text.font = face ? face : fredoka;
    text.value = value;
    text.size = static_cast<float>(FontPoints(k, size));
    text.color = color;
    text.alignment = anchor;
    text.wrap = true;
    text.overflow = true;
    text.lineSpacing = 0.9f;
    if (outline) {
        const float d = OutlineOffset(k, size);
        text.outline = true;
        text.outlineColor = Ink;
        text.outlineOffset = {d, d};  // right and down: y grows downward here
    }
    node->raycast = false;
    auto fit = std::make_shared<FitText>();
    // `fits` and `fitOf` share this one object, so a size Place sets through `fitOf` is also the
    // one seen through `fits`.
    fit->t = node->Handle();
    fit->size = {k * w, k * h};
    fits.push_back(fit);
    fitOf[node] = fit;
    fit->Apply();
    return node;
}

// Writes the top-left corner, so the node must still have its pivot there, not at the centre where
// Tap puts it. The new size goes through the node's FitText; a node without one only moves.
void PurroGame::Place(Node* text, float x, float y, float w, float h) {
    text->position = {k * x, k * y};
    if (auto it = fitOf.find(text); it != fitOf.end()) {
        it->second->size = {k * w, k * h};
        it->second->Apply();
    }
}

PurroGame::Press* PurroGame::Tap(Node* target, std::function<void()> click, bool enabled,
                                 bool repeat) {
    if (target->image || target->text) target->raycast = true;
    const Host::Vec2 off{0.5f - target->pivot.x, 0.5f - target->pivot.y};
    // Skipped when the pivot is already central, so a second Tap does not move the node. From a
    // corner pivot, a node 100 wide at x = 20 moves to x = 70 and covers the same area.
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

// Wraps every control's action in the same order: feedback, sound, action, then the reset of
// `uiAt`. An empty action still gives the other three. The closure keeps `this`, so it must not
// outlive the game.
std::function<void()> PurroGame::ClickSequence(std::function<void()> click) {
    return [this, click = std::move(click)] {
        Feedback();
        if (Audio) Audio->Play("click", 1);
        if (click) click();
        uiAt = 0;
    };
}

// The returned Btn gives callers the face, label and press, to change them later without building
// the button again.
PurroGame::Btn PurroGame::Button16(Node* parent, const std::string& key, float x, float y, float w,
                                   float h, const std::string& label, std::function<void()> click,
                                   bool repeat, float size) {
    Btn b;
    b.bg = Pc(parent, key, x, y, w, h);
    // Side padding is 18% of the height but at least 18: h = 120 gives 21.6, so a button 300 wide
    // leaves 256.8 for its label.
    const float p = std::max(18.0f, 0.18f * h);
    b.label = Tx(b.bg, label, p, 0, w - 2 * p, h, size, White, Align::MiddleCenter, true);
    b.press = Tap(b.bg, std::move(click), true, repeat);
    return b;
}

void PurroGame::KitBorders() {
    // Pills and Borders are static and shared, so a filled Pills means the tables are already set
    // up and a second call does nothing.
    if (!PurroArt::Pills.empty()) return;
    for (const char* name :
         {"pill", "bar-track", "bar-fill", "chip", "badge-mult", "corner-plate", "badge-gratis",
          "timer-pill", "price-chip", "counter-pill", "effect-chip", "stat-chip", "badge",
          "shop-plate", "progress-track", "progress-fill", "legend-chip"}) {
        PurroArt::Pills.insert(std::string("ui16/") + name);
    }
    auto put = [](std::initializer_list<const char*> names, Host::Border border) {
        for (const char* name : names) PurroArt::Borders[std::string("ui16/") + name] = border;
    };
    put({"btn-teal", "btn-terracotta", "btn-grey", "btn-gem"}, {60, 0, 60, 0});
    put({"tab", "tab-active"}, {110, 0, 110, 0});
    put({"card", "card-active", "card-locked", "keep-panel", "reset-panel", "tile"},
        {48, 48, 48, 48});
    put({"seg", "seg-on", "seg-locked"}, {45, 45, 45, 45});
    put({"sheet"}, {120, 40, 120, 120});
}

}  // namespace Zorvello
