// The game screen: eight layers under the safe-area root, built in code. Later layers are drawn
// on top and receive pointers first.

#include <algorithm>

#include "game/art.h"
#include "game/purro_game.h"
#include "model/tables.h"
#include "ui/alley_view.h"
#include "ui/effects.h"
#include "ui/field_controls.h"
#include "ui/hud.h"
#include "ui/nav_bar.h"
#include "ui/sheet.h"

namespace Zorvello {

std::string PurroGame::Zone() const {
    const int market = Model ? std::clamp(Model->S.market, 0, 4) : 0;
    return "terrains/" + std::string(Zones[static_cast<std::size_t>(market)]);
}

void PurroGame::MarketMoved() {
    // The coins in the air belong to the market just left.
    if (effects_) effects_->DropFlights();
    if (backdrop) backdrop->image->sprite = kit.Art().Get(Zone());
    if (Node* sides = sideBackdrop.Get()) sides->image->sprite = kit.Art().Get(Zone());
}

void PurroGame::BuildLayout() {
    const Host::Vec2 size = Root->RectSize();
    // Not laid out yet: the phone's size.
    if (size.x < 10) {
        kit.SetScreen(390, 844);
    } else {
        kit.SetScreen(size.x, size.y);
    }

    backdrop = kit.Image(Root, Zone(), 0, 0, kit.Width(), kit.Height());

    const float fieldHeight = kit.Height() - 389 * kit.Scale();
    Field = Kit::Rect("Living patio", Root, 0, 250 * kit.Scale(), kit.Width(), fieldHeight);
    if (alley_) alley_->Build(Field);
    if (fieldControls_) fieldControls_->Build(Field);

    patioUi = Kit::Rect("Patio interface", Root, 0, 0, kit.Width(), kit.Height());
    if (hud_) hud_->BuildCorners(patioUi);

    veil = kit.Image(Root, "", 0, 0, kit.Width(), kit.Height());
    veil->name = "Veil";
    veil->image->color = {0.05f, 0.03f, 0.02f, 0.42f};
    kit.Tap(veil, [this] { Open(""); });
    veil->active = false;

    hud = Kit::Rect("HUD", Root, 0, 0, kit.Width(), kit.Height());
    if (hud_) hud_->Build(hud);

    sheet = Kit::Rect("Menu sheet", Root, 0, 0, kit.Width(), kit.Height());
    sheet->active = false;
    overlay = sheet;
    if (menuSheet_) menuSheet_->Build(sheet, veil, NavTop());

    navBar = Kit::Rect("Bottom navigation", Root, 0, kit.Height() - 187 * kit.Scale(), kit.Width(),
                       187 * kit.Scale());
    if (nav_) nav_->Build(navBar);

    flightLayer = Kit::Rect("Coin flights", Root, 0, 0, kit.Width(), kit.Height());
    if (effects_) effects_->Build(flightLayer);
}

// A window wider than the widest phone keeps a phone's shape in its middle, and the alley's
// backdrop, dimmed, fills the sides: the layout is made for portrait, and stretched wider its HUD
// would cover the sign and the can the counter.
void PurroGame::ApplySafeArea() {
    if (!Root || !canvas) return;
    canvas->SetSafeArea(app_.SafeArea());
    canvas->FitToSafeArea(*Root);
    const float pw = static_cast<float>(std::max(1, app_.GetRenderer().Width()));
    const float ph = static_cast<float>(std::max(1, app_.GetRenderer().Height()));
    const float w = (Root->anchorMax.x - Root->anchorMin.x) * pw;
    const float h = (Root->anchorMax.y - Root->anchorMin.y) * ph;
    const bool wide = w > h * WidestPortrait + 0.5f;
    if (wide) {
        const float keep = h * WidestPortrait / pw;
        const float middle = (Root->anchorMin.x + Root->anchorMax.x) / 2;
        Root->anchorMin.x = middle - keep / 2;
        Root->anchorMax.x = middle + keep / 2;
    }
    Node* sides = sideBackdrop.Get();
    if (wide && !sides) {
        sides = canvas->Root().AddChild("Side backdrop");
        sides->Stretch();
        sides->GetImage().color = {0.55f, 0.55f, 0.55f, 1};
        sides->SetSiblingIndex(0);  // behind the game
        sideBackdrop = sides->Handle();
    }
    if (sides) {
        sides->active = wide;
        sides->image->sprite = kit.Art().Get(Zone());
    }
    canvas->LayOut();
}

void PurroGame::RebuildLayout() {
    if (!Root) return;
    // The open menu comes back over the new layout, at its place in the list.
    const std::string open = OpenMenu();
    const float offset = menuSheet_ ? menuSheet_->Offset() : 0;
    Root->DestroyChildren();
    BuildLayout();
    // The card outlives a new screen size: it is built again over the new layout.
    if (away_) ShowAway(CatchUpReport(away_->Report()), false);
    canvas->LayOut();
    if (!open.empty() && menuSheet_) menuSheet_->OpenAt(open, offset);
    AnimateAlley();
    UpdateHud();
}

}  // namespace Zorvello
