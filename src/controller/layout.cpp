// The game screen: eight layers under the safe-area root, built in code. Later layers are drawn
// on top and receive pointers first.

#include <algorithm>

#include "controller/purro_game.h"
#include "model/tables.h"
#include "presentation/art.h"
#include "ui/alley_view.h"
#include "ui/effects.h"
#include "ui/field_controls.h"
#include "ui/guide.h"
#include "ui/hud.h"
#include "ui/nav_bar.h"
#include "ui/sheet.h"

namespace Zorvello {

std::string PurroGame::Zone() const {
    const int market = model_ ? std::clamp(model_->S.market, 0, 4) : 0;
    return "terrains/" + std::string(Zones[static_cast<std::size_t>(market)]);
}

void PurroGame::MarketMoved() {
    // The coins in the air belong to the market just left.
    if (effects_) effects_->DropFlights();
    if (backdrop_) backdrop_->image->sprite = kit_.Art().Get(Zone());
    if (Node* sides = sideBackdrop_.Get()) sides->image->sprite = kit_.Art().Get(Zone());
}

void PurroGame::BuildLayout() {
    const Host::Vec2 size = root_->RectSize();
    // A window too flat to hold a screen (the canvas is 390 units wide, so a strip of a few pixels
    // leaves the safe area under 10 units) gets the phone's layout until it is resized.
    if (size.x < 10) {
        kit_.SetScreen(390, 844);
    } else {
        kit_.SetScreen(size.x, size.y);
    }

    backdrop_ = kit_.Image(root_, Zone(), 0, 0, kit_.Width(), kit_.Height());
    backdrop_->name = "Backdrop";

    const float fieldHeight = kit_.Height() - 389 * kit_.Scale();
    field_ = Kit::Rect("Living patio", root_, 0, 250 * kit_.Scale(), kit_.Width(), fieldHeight);
    if (alley_) alley_->Build(field_);
    if (fieldControls_) fieldControls_->Build(field_);

    patioUi_ = Kit::Rect("Patio interface", root_, 0, 0, kit_.Width(), kit_.Height());
    if (hud_) hud_->BuildCorners(patioUi_);
    if (guide_) guide_->Build(patioUi_);

    veil_ = kit_.Image(root_, "", 0, 0, kit_.Width(), kit_.Height());
    veil_->name = "Veil";
    veil_->image->color = {0.05f, 0.03f, 0.02f, 0.42f};
    kit_.Tap(veil_, [this] { Open(""); });
    veil_->active = false;

    hudLayer_ = Kit::Rect("HUD", root_, 0, 0, kit_.Width(), kit_.Height());
    if (hud_) hud_->Build(hudLayer_);

    sheetLayer_ = Kit::Rect("Menu sheet", root_, 0, 0, kit_.Width(), kit_.Height());
    sheetLayer_->active = false;
    if (menuSheet_) menuSheet_->Build(sheetLayer_, veil_, NavTop());

    navLayer_ = Kit::Rect("Bottom navigation", root_, 0, kit_.Height() - 187 * kit_.Scale(),
                          kit_.Width(), 187 * kit_.Scale());
    if (nav_) nav_->Build(navLayer_);

    flightLayer_ = Kit::Rect("Coin flights", root_, 0, 0, kit_.Width(), kit_.Height());
    if (effects_) effects_->Build(flightLayer_);
}

// A window wider than the widest phone keeps a phone's shape in its middle, and the alley's
// backdrop, dimmed, fills the sides: the layout is made for portrait, and stretched wider its HUD
// would cover the sign and the can the counter.
void PurroGame::ApplySafeArea() {
    if (!root_ || !canvas_) return;
    canvas_->SetSafeArea(app_.SafeArea());
    canvas_->FitToSafeArea(*root_);
    const float pw = static_cast<float>(std::max(1, app_.GetRenderer().Width()));
    const float ph = static_cast<float>(std::max(1, app_.GetRenderer().Height()));
    const float w = (root_->anchorMax.x - root_->anchorMin.x) * pw;
    const float h = (root_->anchorMax.y - root_->anchorMin.y) * ph;
    const bool wide = w > h * WidestPortrait + 0.5f;
    if (wide) {
        const float keep = h * WidestPortrait / pw;
        const float middle = (root_->anchorMin.x + root_->anchorMax.x) / 2;
        root_->anchorMin.x = middle - keep / 2;
        root_->anchorMax.x = middle + keep / 2;
    }
    Node* sides = sideBackdrop_.Get();
    if (wide && !sides) {
        sides = canvas_->Root().AddChild("Side backdrop");
        sides->Stretch();
        sides->GetImage().color = {0.55f, 0.55f, 0.55f, 1};
        sides->SetSiblingIndex(0);  // behind the game
        sideBackdrop_ = sides->Handle();
    }
    if (sides) {
        sides->active = wide;
        sides->image->sprite = kit_.Art().Get(Zone());
    }
    canvas_->LayOut();
}

void PurroGame::RebuildLayout() {
    if (!root_) return;
    // The open menu comes back over the new layout, at its place in the list.
    const std::string open = OpenMenu();
    const float offset = menuSheet_ ? menuSheet_->Offset() : 0;
    root_->DestroyChildren();
    BuildLayout();
    // The card outlives a new screen size: it is built again over the new layout.
    if (away_) ShowAway(CatchUpReport(away_->Report()), false);
    canvas_->LayOut();
    if (!open.empty() && menuSheet_) menuSheet_->OpenAt(open, offset);
    AnimateAlley();
    UpdateScreens();
}

}  // namespace Zorvello
