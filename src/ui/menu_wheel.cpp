// The daily wheel: a disc of eight prizes under a fixed pointer, the free spin with its countdown,
// an extra spin for a video, the legend, and a toast that names the prize once the model grants
// it. The model picks the prize when the spin starts; the disc only turns towards it.

#include <algorithm>
#include <cmath>

#include "host/random.h"
#include "media/ads.h"
#include "model/queries.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menu_wheel.h"
#include "ui/menus.h"

namespace Zorvello {

namespace {

// The two long ones on two lines, so they fit inside their sectors.
const std::array<std::string, 8> Labels{"×1.5",      "×2",    "×3", "Sin\nrivales",
                                        "Guardiana", "Traje", "×2", "Barre"};
// The prizes' names in the legend, each followed by how long it lasts.
const std::array<std::string, 8> Prizes{"Velocidad ×1.5", "Peces ×2",         "Lluvia de cajas ×3",
                                        "Sin rivales",    "Pancha guardiana", "Traje nuevo",
                                        "Suministro ×2",  "Pancha barre"};

const std::array<std::string, 8> Icons{
    "ui16/up-speed",        "ui/fish",     "can/0",          "ui16/shield-big",
    "ui16/pancha-portrait", "ui16/hanger", "ui16/up-supply", "ui/broom"};
// Label centres in half-widths of the disc from its centre, y downward: sector k is centred
// k x 45 degrees clockwise from the top, and each label sits on its sector's middle line, halfway
// between the hub and the rim's studs.
constexpr float LabelRadius = 0.56f;
constexpr float Diagonal = 0.70710678f * LabelRadius;
const std::array<Host::Vec2, 8> LabelSpots{{{0, -LabelRadius},
                                            {Diagonal, -Diagonal},
                                            {LabelRadius, 0},
                                            {Diagonal, Diagonal},
                                            {0, LabelRadius},
                                            {-Diagonal, Diagonal},
                                            {-LabelRadius, 0},
                                            {-Diagonal, -Diagonal}}};

}  // namespace

float WheelMenu::Build(Node* c, const std::string&) {
    const GameState& state = model.S;
    Node* area = kit.Box(c, "Wheel", 58, 24, 724, 724);
    Node* disc = kit.Box(area, "Disc", 0, 0, 724, 724);
    disc->pivot = {0.5f, 0.5f};
    disc->position = {kit.Scale() * 362, kit.Scale() * 362};
    disc_ = disc->Handle();
    kit.Piece(disc, "ui16/wheel", 0, 0, 724, 724);
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        const Host::Vec2 spot = LabelSpots[i];
        const bool two = Labels[i].find('\n') != std::string::npos;
        const float h = two ? 84 : 56;
        kit.Text(disc, Labels[i], 362 + 362 * spot.x - 90, 362 + 362 * spot.y - h / 2, 180, h,
                 two || i == 4 ? 34 : 42, Palette::White, Align::MiddleCenter, true);
    }
    kit.Piece(c, "ui16/pointer", 380, 6, 82, 82);
    kit.Piece(c, "ui16/hub", 350, 316, 140, 140);

    // Below the disc, the buttons and the legend's rows follow each other.
    Stack rows(760);
    Kit::ButtonParts spin = kit.Button(
        c, "ui16/btn-terracotta", 97, rows.Row(130, 18), 648, 130, "GIRAR",
        [this] {
            if (model.Spin(false)) StartSpin();
        },
        false, 100);
    spin.bg->name = "Spin";
    spin.label->text->color = Palette::Cream;
    spin.label->text->alignment = Align::MiddleLeft;
    kit.Place(spin.label, 96, 14, 316, 102);
    Node* badge = kit.Piece(spin.bg, "ui16/badge", 420, 34, 180, 62);
    Node* badgeText = kit.Text(badge, "", 16, 6, 148, 50, 34, Palette::Ink);
    badgeText->name = "Next spin";

    const bool videos = host.Ads() && host.Ads()->Config.enabled;
    if (videos) {
        const std::string placement(PurroAds::Wheel);
        const bool ready = host.Ads()->Ready(placement);
        Kit::ButtonParts extra = kit.Button(
            c, "ui16/btn-teal", 105, rows.Row(88, 17), 632, 88, "Giro extra",
            [this, placement] {
                host.Ads()->Show(placement, [this] {
                    if (model.Spin(true)) StartSpin();
                    host.Save();
                });
            },
            false, 48);
        extra.bg->name = "Extra spin";
        // The play icon stands clear before its label.
        kit.Place(extra.label, 210, 0, 404, 88);
        extra.icon = kit.Piece(extra.bg, "ui16/play", 150, 20, 42, 48);
        extra.press->interactable = ready;
        if (!ready) kit.SetPiece(extra.bg, "ui16/btn-grey", 88);
    }

    float Y = 0;
    for (std::size_t i = 0; i < Prizes.size(); ++i) {
        const float X = i % 2 == 0 ? 42 : 428;
        if (i % 2 == 0) Y = rows.Row(66, 12);  // two chips a row
        kit.Piece(c, "ui16/legend-chip", X, Y, 370, 66)->name =
            NodeName("Legend", static_cast<long long>(i));
        kit.Piece(c, Icons[i], X + 16, Y + 8, 50, 50);
        const int prize = static_cast<int>(i);
        kit.Text(c, PrizeText(prize, WheelPrizeLength(model, prize)), X + 72, Y + 8, 282, 50, 25,
                 Palette::Ink);
    }

    Node* toastBox = kit.Piece(c, "ui16/badge", 120, 576, 600, 90);
    toastBox->name = "Wheel toast";
    toastBox->active = false;
    toast_ = kit.Text(toastBox, "", 30, 10, 540, 70, 36, Palette::Ink)->Handle();

    // At rest the disc stands at 0°; a menu reopened during a spin goes on with that spin.
    if (state.wheelReward < 0) {
        from_ = 0;
        to_ = 0;
        start_ = -100;
    }

    OnRefresh([this, spin, badgeText] {
        const GameState& s = model.S;
        const bool ready = s.wheelReward < 0 && s.time >= s.wheelAt;
        kit.SetPiece(spin.bg, ready ? "ui16/btn-terracotta" : "ui16/btn-grey", 130);
        spin.press->interactable = ready;
        badgeText->text->value = s.wheelReward >= 0 ? "…"
                                 : ready            ? "GRATIS"
                                                    : Format::Duration(s.wheelAt - s.time);
        if (spinReward_ >= 0 && s.wheelReward < 0) {
            if (Node* text = toast_.Get())
                text->text->value =
                    Toast(spinReward_, s.lastReward, WheelPrizeLength(model, spinReward_));
            toastUntil_ = s.time + 3;
            spinReward_ = -1;
        }
    });
    rows.Space(30);
    return rows.Height();
}

std::string WheelMenu::PrizeText(int prize, double seconds) {
    const std::string& name = Prizes[static_cast<std::size_t>(std::clamp(prize, 0, 7))];
    // The lengths are float products a hair off whole seconds ("Bonos largos" at 1,2 x 5 s).
    return seconds > 0 ? name + " · " + Format::Elapsed(std::round(seconds)) : name;
}

std::string WheelMenu::Toast(int prize, const std::string& lastReward, double seconds) {
    const bool newOutfit = prize == PurroModel::WheelOutfit && !lastReward.empty() &&
                           lastReward != PurroModel::WheelRewards[PurroModel::WheelOutfit];
    return newOutfit ? "Traje nuevo: " + lastReward : PrizeText(prize, seconds);
}

void WheelMenu::StartSpin() {
    spinReward_ = model.S.wheelReward;
    float a = 0;
    if (const Node* disc = disc_.Get()) {
        a = std::fmod(disc->rotation, 360.0f);
        if (a < 0) a += 360;
    }
    from_ = a;
    start_ = model.S.time;
    // Five turns and the prize's sector, a little off its centre.
    to_ = (a - std::fmod(a, 360.0f)) + 1800 + 45 * static_cast<float>(model.S.wheelReward) +
          Host::Jitter().Range(-14.0f, 14.0f);
}

void WheelMenu::Animate() {
    const GameState& s = model.S;
    if (Node* disc = disc_.Get()) {
        const float a = static_cast<float>((s.time - start_) * 0.5);  // a spin lasts 2 s
        const float p = s.reducedMotion ? 0 : 1 - std::clamp(a, 0.0f, 1.0f);
        const float e = std::clamp(1 - p * p * p, 0.0f, 1.0f);
        disc->rotation = from_ + (to_ - from_) * e;
    }
    if (Node* text = toast_.Get()) {
        if (Node* box = text->Parent()) box->active = s.time < toastUntil_;
    }
}

void WheelMenu::Close() {
    Menu::Close();
    disc_ = {};
    toast_ = {};
}

std::unique_ptr<Menu> MakeWheelMenu(const ScreenContext& context) {
    return std::make_unique<WheelMenu>(context);
}

}  // namespace Zorvello
