#include "ui/sheet.h"

#include <algorithm>
#include <utility>

#include "host/log.h"
#include "host/ui/canvas.h"
#include "host/ui/scroll.h"
#include "ui/menus.h"

namespace Zorvello {

Sheet::Sheet(const ScreenContext& context, Host::Canvas& canvas, Clock clock)
    : context_(context),
      kit(context.kit),
      model(context.model),
      host(context.host),
      canvas_(canvas),
      clock_(std::move(clock)) {}

void Sheet::Build(Node* layer, Node* veil, float navTop) {
    CloseMenus();
    layer_ = layer;
    veil_ = veil;
    navTop_ = navTop;
    content_ = nullptr;
    open_.clear();
}

Menu& Sheet::MenuFor(const std::string& name) {
    const MenuLookup lookup = FindMenu(name);
    const MenuEntry& entry = lookup.entry ? *lookup.entry : *FindMenu(std::string(HelpMenuName)).entry;
    auto it = menus_.find(entry.name);
    if (it == menus_.end())
        it = menus_.emplace(std::string(entry.name), entry.make(context_)).first;
    return *it->second;
}

void Sheet::CloseMenus() {
    for (auto& [name, m] : menus_) m->Close();
}

std::size_t Sheet::MenuRefreshes() const {
    std::size_t n = 0;
    for (const auto& [name, m] : menus_) n += m->RefreshCount();
    return n;
}

void Sheet::Refresh() {
    for (auto& [name, m] : menus_) m->Refresh();
}

float Sheet::Offset() const {
    return content_ ? content_->position.y : 0;
}

bool Sheet::Confirm(const std::string& action) {
    // With a first tap at 10.0 the question stands until 13.0: the same action at 12.0 confirms,
    // at 14.0 it asks again. Another action replaces the waiting one.
    if (pendingConfirm_ == action && clock_() <= confirmUntil_) return true;
    pendingConfirm_ = action;
    confirmUntil_ = clock_() + 3;
    host.RefreshNow();
    return false;
}

bool Sheet::Asking(const std::string& action) const {
    return pendingConfirm_ == action && clock_() < confirmUntil_;
}

void Sheet::Rebuild() {
    if (open_.empty() || !content_) return;
    // The name is copied because Open assigns `open_` while still reading its argument, and the
    // offset is read before Open drops the content.
    OpenAt(std::string(open_), content_->position.y);
}

void Sheet::OpenAt(const std::string& name, float offset) {
    Open(name);
    if (!content_) return;
    // Open has just scrolled to the top, so the offset goes in afterwards. It is clamped because
    // the rebuilt list may be shorter than the old one.
    content_->position.y = offset;
    if (Node* viewport = content_->Parent()) Host::ClampScroll(*viewport);
    canvas_.LayOut();
}

void Sheet::Open(const std::string& name) {
    // A name no menu has is a mistake in the caller: it is logged, and the player gets the help
    // rather than a tap that does nothing.
    if (!name.empty() && !FindMenu(name).entry) {
        Host::LogError("No menu is named \"" + name + "\"; the help opens instead");
        Open(std::string(HelpMenuName));
        return;
    }
    // Opening or closing the sheet sounds; switching between menus does not.
    if (name.empty() != open_.empty()) host.Play(name.empty() ? "menu_close" : "menu_open");
    const bool wasClosed = open_.empty();
    Host::LogInfo(name.empty() ? std::string("PURRO_MENU closed") : "PURRO_MENU open " + name);
    open_ = name;
    CloseMenus();
    if (layer_) Kit::Clear(layer_);
    content_ = nullptr;
    pendingConfirm_.clear();
    if (layer_) layer_->active = !name.empty();
    if (veil_) veil_->active = !name.empty();
    if (name.empty() || !layer_) {
        host.ReleaseCostumes();  // outfits tried on in the menus are let go
        host.RefreshNow();
        return;
    }
    if (wasClosed) shownAt_ = clock_();

    const auto close = [this] { host.Open(""); };
    Node* panel =
        kit.Piece(layer_, "ui16/sheet", 5, 250, 831, kit.Height() / kit.Scale() - 230, 45);
    panel->raycast = true;  // a tap on the panel stays off the veil
    Node* strip = kit.Box(panel, "Sheet drag", 0, 0, 831, 105);
    strip->GetImage().color = {0, 0, 0, 0};
    strip->raycast = true;
    Kit::SheetDrag::Attach(*strip, *layer_, close);
    kit.Piece(panel, "ui16/sheet-handle", 373, 12, 85, 18);
    const bool houses = name == "houses";
    if (houses) kit.Piece(panel, "ui16/bar-shop", 42, 30, 84, 70);
    const MenuLookup lookup = FindMenu(name);
    kit.Text(panel, std::string(lookup.entry->title), houses ? 140 : 37, 20, 560, 90, 82,
             Palette::Ink, Host::Align::MiddleLeft)
        ->name = "Sheet title";
    Node* shut = kit.Piece(panel, "ui16/close", 732, 20, 78, 78);
    shut->name = "Sheet close";
    kit.Tap(shut, close);

    const float top = 355 * kit.Scale();
    Node* viewport =
        Kit::Rect("Scroll viewport", layer_, 0, top, kit.Width(), navTop_ - 6 * kit.Scale() - top);
    // Drags anywhere in it scroll: it takes the pointer but draws nothing (a faint fill there
    // cost a blend of the whole list every frame).
    viewport->raycast = true;
    content_ = Kit::Rect("Menu content", viewport, 0, 0, kit.Width(), 0);
    Host::MakeScrollView(*viewport, *content_, 20);

    const float h = MenuFor(name).Build(content_, lookup.argument);
    content_->size.y = std::max(60.0f, h * kit.Scale());
    host.RefreshNow();
    canvas_.LayOut();
    Host::ScrollToTop(*viewport);
}

void Sheet::Animate() {
    const bool still = model.S.reducedMotion;
    if (layer_ && layer_->active) {
        const double since = clock_() - shownAt_;
        const float t = still ? 1 : std::clamp(static_cast<float>(since / 0.18), 0.0f, 1.0f);
        // The rise eases out from 35 % of the screen below; whatever offset is left in the first
        // half second (the rise's last fraction of a unit, or a drag's) is pulled back.
        if (t < 1 || (layer_->position.y != 0 && since < 0.5)) {
            // Halfway through, at 0.09 s, `rest` is 0.5 and its cube 0.125, so the layer sits
            // about 4.4 % of the screen height below its place. At `t` = 1 the offset is exactly
            // 0.
            const float rest = 1 - t;
            layer_->position = {0, 0.35f * kit.Height() * rest * rest * rest};
        }
    }
    for (auto& [name, m] : menus_) m->Animate();
}

}  // namespace Zorvello
