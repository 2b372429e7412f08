// The game screen: eight layers under the safe-area root, built in code. Later layers are drawn
// on top and receive pointers first.

#include <algorithm>

#include "game/purro_game.h"
#include "model/tables.h"

namespace Zorvello {

std::string PurroGame::Zone() const {
    const int market = Model ? std::clamp(Model->S.market, 0, 4) : 0;
    return "terrains/" + std::string(Zones[static_cast<std::size_t>(market)]);
}

Point PurroGame::FieldTap(Host::Vec2 screen) const {
    if (!Field) return {0, 0};
    const Host::Vec2 local = Field->ScreenToLocal(screen);
    const Host::Vec2 size = Field->RectSize();
    return {local.x / std::max(1e-6f, size.x) * 320, local.y / std::max(1e-6f, size.y) * 450};
}

void PurroGame::BuildLayout() {
    KitBorders();
    W = Root->RectSize().x;
    H = Root->RectSize().y;
    if (W < 10) {  // not laid out yet
        W = 390;
        H = 844;
    }
    k = W / 841;
    Host::Resources& resources = app_.GetResources();
    if (!fredoka) fredoka = Host::Font::Load(resources, "Purro/Fonts/Fredoka-Bold");
    if (!fredoka) fredoka = font;
    if (!baloo) baloo = Host::Font::Load(resources, "Purro/Fonts/Baloo2-ExtraBold");
    if (!baloo) baloo = fredoka;
    hudLive.clear();
    live.clear();
    chips.clear();
    fieldControls = {};  // remade under the new field on the next frame
    fits.clear();
    fitOf.clear();

    backdrop = Image(Root, Zone(), 0, 0, W, H);

    const float fieldHeight = H - 389 * k;
    Field = Rect("Living patio", Root, 0, 250 * k, W, fieldHeight);
    Layer(Field);
    // Taps on the alley act when the finger goes down.
    Node* catcher = Image(Field, "", 0, 0, W, fieldHeight, true);
    catcher->image->color = {0, 0, 0, 0};
    PointerAction::Attach(*catcher,
                          [this](const Host::PointerEvent& e) { TapWorld(FieldTap(e.position)); });

    patioUi = Rect("Patio interface", Root, 0, 0, W, H);
    Layer(patioUi);
    BuildPatioUi();

    veil = Image(Root, "", 0, 0, W, H);
    veil->image->color = {0.05f, 0.03f, 0.02f, 0.42f};
    Tap(veil, [this] { Open(""); });
    veil->active = false;

    hud = Rect("HUD", Root, 0, 0, W, H);
    Layer(hud);
    BuildHud();

    sheet = Rect("Menu sheet", Root, 0, 0, W, H);
    Layer(sheet);
    sheet->active = false;
    overlay = sheet;

    navBar = Rect("Bottom navigation", Root, 0, H - 187 * k, W, 187 * k);
    Layer(navBar);
    BuildNav();

    flightLayer = Rect("Coin flights", Root, 0, 0, W, H);
}

void PurroGame::ApplySafeArea() {
    if (!Root || !canvas) return;
    canvas->SetSafeArea(app_.SafeArea());
    canvas->FitToSafeArea(*Root);
    canvas->LayOut();
}

void PurroGame::RebuildLayout() {
    if (!Root) return;
    Root->DestroyChildren();
    menu.clear();
    BuildLayout();
    canvas->LayOut();
    DrawWorld();
    UpdateHud();
}

}  // namespace Zorvello
