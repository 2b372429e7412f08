// The corner shortcuts over the alley: the neighbourhood with its rival counter, the daily wheel
// with its countdown. They and the boost chips live in the patio layer, hidden while a menu is
// open.

#include <string>

#include "ui/hud.h"

namespace Zorvello {

void Hud::BuildCorners(Node* patio) {
    const auto open = [this](const char* name) { return [this, name] { host.Open(name); }; };
    patio_ = patio;

    Node* frame = kit.Piece(patio, "ui16/corner-frame", 32, 247, 120, 120);
    frame->name = "Shortcut events";
    kit.Piece(frame, "ui16/rival-face", 13, 15, 94, 84);
    kit.Tap(frame, open("events"));
    rivalDot_ = kit.Piece(patio, "ui16/dot-red", 112, 250, 40, 40);
    rivalDot_->name = "Rival dot";
    rivals_ = kit.Text(rivalDot_, "", 7, 7, 26, 26, 24, Palette::White, Align::MiddleCenter, true);
    Node* plate = kit.Piece(patio, "ui16/corner-plate", 33, 358, 118, 42);
    plate->name = "Shortcut events plate";
    kit.Text(plate, "BARRIO", 12, 4, 94, 34, 26, Palette::Ink);
    kit.Tap(plate, open("events"));

    // While rivals keep every cat hidden, a banner says so, centred between the corner buttons
    // and standing on the shop's awning (the sign's foot, field y 52) rather than over it.
    constexpr float BannerW = 520, BannerH = 66, AwningTop = 52;
    const Node* field = patio->Parent() ? patio->Parent()->Find("Living patio") : nullptr;
    const float awning =
        field ? (field->position.y + AwningTop / FieldSize.y * field->size.y) / kit.Scale() : 424;
    banner_ = kit.Piece(patio, "ui16/badge", (Kit::LayoutWidth - BannerW) / 2, awning - BannerH - 4, BannerW,
                        BannerH);
    banner_->name = "Hiding banner";
    kit.Text(banner_, "¡Rivales! Tus gatos se esconden", 20, 4, BannerW - 40, BannerH - 8, 32,
             Palette::Ink);
    kit.Tap(banner_, open("events"));
    banner_->active = false;

    Node* wheel = kit.Piece(patio, "ui16/wheel-icon", 700, 245, 112, 112);
    wheel->name = "Shortcut wheel";
    kit.Tap(wheel, open("wheel"));
    Node* badge = kit.Piece(patio, "ui16/badge-gratis", 700, 345, 106, 30);
    wheelIn_ = kit.Text(badge, "", 12, 3, 82, 24, 21, Palette::Ink);
    wheelIn_->name = "Wheel countdown";
    Node* wheelPlate = kit.Piece(patio, "ui16/corner-plate", 712, 378, 100, 38);
    wheelPlate->name = "Shortcut wheel plate";
    kit.Text(wheelPlate, "RULETA", 12, 4, 76, 30, 24, Palette::Ink);
    kit.Tap(wheelPlate, open("wheel"));

    chips_.Build(patio);
}

}  // namespace Zorvello
