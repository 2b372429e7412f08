// The daily wheel: a disc of eight prizes under a fixed pointer, the free spin with its countdown,
// an extra spin for a video, the legend, and a toast that names the prize once the model grants
// it. The model picks the prize when the spin starts; the disc only turns towards it.

#include <cmath>

#include "game/format.h"
#include "game/purro_game.h"
#include "host/random.h"

namespace Zorvello {

const std::array<std::string, 8> PurroGame::WheelLabels{"×1.5",      "×2",    "×3", "Sin rivales",
                                                        "Guardiana", "Traje", "×2", "Barre"};
const std::array<std::string, 8> PurroGame::WheelLegend{
    "Velocidad ×1.5 · 10 min", "Peces ×2 · 10 min",         "Lluvia de cajas ×3 · 5 s",
    "Sin rivales · 30 min",    "Pancha guardiana · 30 min", "Traje nuevo",
    "Suministro ×2 · 10 min",  "Pancha barre · 2 min"};
const std::array<std::string, 8> PurroGame::WheelIcons{
    "ui16/up-speed",        "ui/fish",     "can/0",          "ui16/shield-big",
    "ui16/pancha-portrait", "ui16/hanger", "ui16/up-supply", "ui/broom"};
const std::array<Host::Vec2, 8> PurroGame::WheelLabelSpots{{{-0.01f, -0.40f},
                                                            {0.43f, -0.27f},
                                                            {0.55f, 0.22f},
                                                            {0.42f, 0.62f},
                                                            {0.04f, 0.78f},
                                                            {-0.45f, 0.67f},
                                                            {-0.60f, 0.22f},
                                                            {-0.47f, -0.25f}}};

float PurroGame::MenuWheel(Node* c) {
    const GameState& state = Model->S;
    Node* area = kit.Box(c, "Wheel", 58, 24, 724, 724);
    Node* disc = kit.Box(area, "Disc", 0, 0, 724, 724);
    disc->pivot = {0.5f, 0.5f};
    disc->position = {kit.Scale() * 362, kit.Scale() * 362};
    wheelDisc = disc->Handle();
    kit.Piece(disc, "ui16/wheel", 0, 0, 724, 724);
    for (std::size_t i = 0; i < WheelLabels.size(); ++i) {
        const Host::Vec2 spot = WheelLabelSpots[i];
        kit.Text(disc, WheelLabels[i], 362 + 362 * spot.x - 110, 362 + 362 * spot.y - 28, 220, 56,
                 i == 3 || i == 4 ? 32 : 42, Palette::White, Align::MiddleCenter, true);
    }
    kit.Piece(c, "ui16/pointer", 380, 6, 82, 82);
    kit.Piece(c, "ui16/hub", 350, 316, 140, 140);

    Kit::ButtonParts spin = kit.Button(
        c, "ui16/btn-terracotta", 97, 760, 648, 130, "GIRAR",
        [this] {
            if (Model->Spin(false)) StartSpin();
        },
        false, 100);
    spin.label->text->color = Palette::Cream;
    spin.label->text->alignment = Align::MiddleLeft;
    kit.Place(spin.label, 96, 14, 316, 102);
    Node* badge = kit.Piece(spin.bg, "ui16/badge", 420, 34, 180, 62);
    Node* badgeText = kit.Text(badge, "", 16, 6, 148, 50, 34, Palette::Ink);

    const bool videos = Ads && Ads->Config.enabled;
    if (videos) {
        const std::string placement(PurroAds::Wheel);
        Kit::ButtonParts extra = kit.Button(
            c, "ui16/btn-teal", 105, 908, 632, 88, "Giro extra",
            [this, placement] {
                Ads->Show(placement, [this] {
                    if (Model->Spin(true)) StartSpin();
                    WriteSave();
                });
            },
            false, 48);
        extra.icon = kit.Piece(extra.bg, "ui16/play", 168, 20, 42, 48);
        extra.press->interactable = Ads->Ready(placement);
    }

    const float G = videos ? 1013 : 908;
    for (std::size_t i = 0; i < WheelLegend.size(); ++i) {
        const float X = i % 2 == 0 ? 42 : 428;
        const float Y = G + 78 * static_cast<float>(i / 2);
        kit.Piece(c, "ui16/legend-chip", X, Y, 370, 66);
        kit.Piece(c, WheelIcons[i], X + 16, Y + 8, 50, 50);
        kit.Text(c, WheelLegend[i], X + 72, Y + 8, 282, 50, 25, Palette::Ink);
    }

    Node* toastBox = kit.Piece(c, "ui16/badge", 120, 576, 600, 90);
    toastBox->active = false;
    toast = kit.Text(toastBox, "", 30, 10, 540, 70, 36, Palette::Ink)->Handle();

    // At rest the disc stands at 0°; a menu reopened during a spin goes on with that spin.
    if (state.wheelReward < 0) {
        wheelFrom = 0;
        wheelTo = 0;
        wheelStart = -100;
    }

    live.push_back([this, spin, badgeText] {
        const GameState& s = Model->S;
        const bool ready = s.wheelReward < 0 && s.time >= s.wheelAt;
        kit.SetPiece(spin.bg, ready ? "ui16/btn-terracotta" : "ui16/btn-grey", 130);
        spin.press->interactable = ready;
        badgeText->text->value = s.wheelReward >= 0 ? "…"
                                 : ready            ? "GRATIS"
                                                    : Format::Duration(s.wheelAt - s.time);
        if (wheelSpinReward >= 0 && s.wheelReward < 0) {
            const bool newOutfit = wheelSpinReward == 5 && !s.lastReward.empty() &&
                                   s.lastReward != PurroModel::WheelRewards[5];
            if (Node* text = toast.Get()) {
                text->text->value = newOutfit
                                        ? "Traje nuevo: " + s.lastReward
                                        : WheelLegend[static_cast<std::size_t>(wheelSpinReward)];
            }
            toastUntil = s.time + 3;
            wheelSpinReward = -1;
        }
    });
    return G + 4 * 78 + 30;
}

void PurroGame::StartSpin() {
    wheelSpinReward = Model->S.wheelReward;
    float a = 0;
    if (const Node* disc = wheelDisc.Get()) {
        a = std::fmod(disc->rotation, 360.0f);
        if (a < 0) a += 360;
    }
    wheelFrom = a;
    wheelStart = Model->S.time;
    // Five turns and the prize's sector, a little off its centre.
    wheelTo = (a - std::fmod(a, 360.0f)) + 1800 + 45 * static_cast<float>(Model->S.wheelReward) +
              Host::Jitter().Range(-14.0f, 14.0f);
}

}  // namespace Zorvello
