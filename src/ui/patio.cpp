// The corner shortcuts over the alley: the neighbourhood with its rival counter, the daily wheel
// with its countdown. They and the boost chips live in the patio layer, hidden while a menu is
// open.

#include <string>

#include "game/format.h"
#include "game/purro_game.h"

namespace Zorvello {

void PurroGame::BuildPatioUi() {
    const auto open = [this](const char* name) { return [this, name] { Open(name); }; };

    Node* frame = kit.Piece(patioUi, "ui16/corner-frame", 32, 247, 120, 120);
    kit.Piece(frame, "ui16/rival-face", 13, 15, 94, 84);
    kit.Tap(frame, open("events"));
    Node* dot = kit.Piece(patioUi, "ui16/dot-red", 112, 250, 40, 40);
    Node* rivals = kit.Text(dot, "", 7, 7, 26, 26, 24, Palette::White, Align::MiddleCenter, true);
    Node* plate = kit.Piece(patioUi, "ui16/corner-plate", 33, 358, 118, 42);
    kit.Text(plate, "BARRIO", 12, 4, 94, 34, 26, Palette::Ink);
    kit.Tap(plate, open("events"));

    // While rivals keep every cat hidden, a banner under the neighbourhood says so; it stays
    // below the rows of boost chips.
    Node* banner = kit.Piece(patioUi, "ui16/badge", 24, 424, 560, 70);
    banner->name = "Hiding banner";
    kit.Text(banner, "¡Rivales! Tus gatos se esconden", 20, 4, 520, 62, 32, Palette::Ink);
    kit.Tap(banner, open("events"));
    banner->active = false;

    kit.Tap(kit.Piece(patioUi, "ui16/wheel-icon", 700, 245, 112, 112), open("wheel"));
    Node* badge = kit.Piece(patioUi, "ui16/badge-gratis", 700, 345, 106, 30);
    Node* free = kit.Text(badge, "", 12, 3, 82, 24, 21, Palette::Ink);
    Node* wheelPlate = kit.Piece(patioUi, "ui16/corner-plate", 712, 378, 100, 38);
    kit.Text(wheelPlate, "RULETA", 12, 4, 76, 30, 24, Palette::Ink);
    kit.Tap(wheelPlate, open("wheel"));

    hudLive.push_back([this, dot, rivals, free, banner] {
        if (!Model) return;
        const GameState& s = Model->S;
        const int n = Model->ActiveRivals();
        banner->active = Model->AllHiding();
        dot->active = n > 0;
        rivals->text->value = std::to_string(n);
        // A spin result waiting to be taken keeps the countdown up.
        free->text->value =
            s.wheelReward < 0 && s.time >= s.wheelAt ? "GRATIS" : Format::Short(s.wheelAt - s.time);
        patioUi->active = menu.empty();
    });

    for (const BoostRow& row : Boosts()) chips[row.id] = MakeChip(row.icon, row.effect, row.color);
}

}  // namespace Zorvello
