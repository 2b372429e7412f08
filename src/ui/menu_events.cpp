// The neighbourhood menu: the rivals in the alley with their hits, the truce and the guard (bought
// with gems or earned with a video) and the card that leads to the daily wheel.

#include <algorithm>
#include <string>
#include <vector>

#include "media/ads.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {

namespace {

// Lays the alley's rivals, the two timed protections and the daily wheel out as a column of cards.
// Build fixes the layout from the state of the moment; what changes later is written by the
// OnRefresh callbacks, which read model.S anew and update the nodes they captured. Taps go to the
// model or the host. A refresh cannot add or remove rival rows, so a changed number of rivals
// reopens the menu.
class EventsMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;

private:
    // The truce's card, or with `guard` Pancha's, at layout height y.
    void Protection(Node* c, float y, bool guard);
    static float ProtectionHeight(bool guard);
    // The number of present rivals when the menu was last built; -1 before.
    int shownRivals_ = -1;
};

}  // namespace

float EventsMenu::Build(Node* c, const std::string&) {
    // Ids are kept instead of pointers or indexes because the callbacks below run later, when the
    // list of rivals may have changed. Fleeing rivals get no place on the card.
    std::vector<std::int64_t> present;
    for (const Rival& r : model.S.rivals) {
        if (r.state != RivalFleeing) present.push_back(r.id);
    }
    const int n = static_cast<int>(present.size());
    shownRivals_ = n;
    // Two rivals share a row of 160: 3 of them give (3 + 1) / 2 = 2 rows, so S is 320 and the card
    // 500 high. With none, the max still leaves one row for the calm message.
    const float S = static_cast<float>(std::max(1, (n + 1) / 2) * 160);
    const float A = S + 180;

    Stack rows(8);
    Node* card = kit.Piece(c, "ui16/card", 25, rows.Row(A, 16), 790, A, 30);
    card->name = "Rivals card";
    if (n == 0) {
        kit.Piece(card, "ui16/shield-big", 40, 20, 140, 128);
        kit.Text(card, "El callejón está tranquilo", 200, 30, 560, 110, 40, Palette::Ink,
                 Align::MiddleLeft)
            ->name = "Calm";
    }
    for (int i = 0; i < n; ++i) {
        const std::int64_t id = present[static_cast<std::size_t>(i)];
        // Even indexes go left and odd ones right, and the integer i / 2 is the row: i = 3 lands
        // at X 423, Y 176.
        const float X = i % 2 == 0 ? 28 : 423;
        const float Y = 16 + 160 * static_cast<float>(i / 2);
        Node* portrait = kit.Piece(card, "ui16/rival-portrait", X, Y, 140, 140);
        portrait->name = NodeName("Rival", id);
        kit.Tap(portrait, [this, id] { model.Repel(id); });
        std::array<Node*, Rival::RivalHits> pips{};
        for (int p = 0; p < Rival::RivalHits; ++p) {
            Node* pip = kit.Piece(card, "ui16/pip-hit", X + 150 + 40 * static_cast<float>(p),
                                  Y + 52, 36, 36);
            pip->name = NodeName(NodeName("Rival", id) + " hit", p);
            pips[static_cast<std::size_t>(p)] = pip;
        }
        // Finds the rival by id each time, as it may have left the list since the build. The pip
        // nodes stay and only swap pictures: with hits at 2, pips 0 and 1 show the hit and the
        // later ones are empty.
        OnRefresh([this, id, pips] {
            const Rival* r = nullptr;
            for (const Rival& each : model.S.rivals) {
                if (each.id == id) r = &each;
            }
            if (!r) return;  // gone: the card's own action rebuilds the menu
            for (int p = 0; p < Rival::RivalHits; ++p)
                kit.SetPiece(pips[static_cast<std::size_t>(p)],
                             p < r->hits ? "ui16/pip-hit" : "ui16/pip-empty", 36);
        });
    }
    if (n > 1) {
        Node* divider = kit.Piece(card, "", 420, 20, 3, S - 20);
        divider->name = "Divider";
        divider->image->color = {Palette::Ink.r, Palette::Ink.g, Palette::Ink.b, 0.25f};
    }
    const float B = n > 0 ? S + 4 : S + 10;
    kit.Piece(card, "ui16/counter-pill", 330, B, 182, 64);
    Node* counter = kit.Text(card, "", 346, B + 6, 150, 52, 48, Palette::Ink);
    counter->name = "Rival count";
    kit.Piece(card, "ui16/scared-cat", 56, B + 24, 240, 136);
    Node* hint = kit.Text(card, "", 330, B + 80, 440, 76, 34, Palette::Ink, Align::MiddleLeft);
    hint->name = "Rival hint";
    // Reopening is held back unless this menu is the open one, so a late refresh cannot pull it up
    // over another. ActiveRivals has to count as Build does, without the fleeing, or the numbers
    // would still differ after the rebuild.
    OnRefresh([this, counter, hint] {
        const int active = model.ActiveRivals();
        counter->text->value = std::to_string(active) + " / 5";
        const bool hiding = std::any_of(model.S.helpers.begin(), model.S.helpers.end(),
                                        [](const Helper& h) { return h.hidden; });
        hint->text->value = hiding ? "Tus gatos se esconden" : "Toca cada rival 5 veces";
        // A rival arrived or started fleeing: the card's rows are out of date.
        if (active != shownRivals_ && host.OpenMenu() == "events") host.Open("events");
    });

    Protection(c, rows.Row(ProtectionHeight(false), 16), false);
    Protection(c, rows.Row(ProtectionHeight(true), 16), true);

    Node* wheel = kit.Piece(c, "ui16/card", 25, rows.Row(193, 20), 790, 193, 30);
    wheel->name = "Wheel card";
    kit.Tap(wheel, [this] { host.Open("wheel"); });
    kit.Piece(wheel, "ui16/wheel-big", 34, 16, 200, 160);
    kit.Text(wheel, "Ruleta diaria", 256, 40, 290, 113, 46, Palette::Ink, Align::MiddleLeft);
    kit.Piece(wheel, "ui16/badge", 560, 58, 203, 76);
    Node* free = kit.Text(wheel, "", 576, 66, 171, 60, 38, Palette::Ink);
    free->name = "Next spin";
    // A free spin needs both wheelReward below zero and the clock at wheelAt or later. Otherwise
    // the badge counts down: at time 1000 with wheelAt 4600 it formats 3600.
    OnRefresh([this, free] {
        const GameState& s = model.S;
        free->text->value = s.wheelReward < 0 && s.time >= s.wheelAt
                                ? "GRATIS"
                                : Format::Duration(s.wheelAt - s.time);
    });
    return rows.Height();
}

// Build reserves the row with this height and Protection draws the card with it, so changing it
// here keeps the two in step.
float EventsMenu::ProtectionHeight(bool guard) {
    return guard ? 330 : 284;
}

void EventsMenu::Protection(Node* c, float y, bool guard) {
    const float cardH = ProtectionHeight(guard);
    Node* card = guard ? kit.Piece(c, "ui16/card", 20, y, 802, cardH, 30)
                       : kit.Piece(c, "ui16/card", 25, y, 790, cardH, 30);
    const std::string what = guard ? "Guard" : "Truce";
    card->name = what + " card";
    if (guard) {
        kit.Piece(card, "ui16/pancha-portrait", 16, 48, 268, 240);
    } else {
        kit.Piece(card, "ui16/shield-big", 22, 22, 220, 238);
    }
    Node* badge = kit.Piece(card, "ui16/badge", 16, 18, 150, 52);
    kit.Text(badge, "Activa", 16, 6, 118, 40, 30, Palette::Ink);
    // Handed to kit.Ring below, which has to set it: the refresh writes through seconds without a
    // null check.
    Node* seconds = nullptr;
    // Above the card's title, clear of the shield and of Pancha's portrait.
    Node* ring = kit.Ring(card, guard ? 292 : 258, 4, 76, Palette::Teal, seconds, 24);
    if (guard) {
        kit.Text(card, "Pancha guardiana", 292, 84, 214, 112, 46, Palette::Ink);
        kit.Piece(card, "ui/fish", 292, 214, 40, 40);
        kit.Text(card, "Pancha los espanta y tú cobras", 336, 200, 170, 92, 26, Palette::Ink);
    } else {
        kit.Text(card, "Sin rivales", 258, 74, 236, 74, 50, Palette::Ink, Align::MiddleLeft);
        kit.Text(card, "No llega ningún rival", 258, 140, 236, 50, 27, Palette::Muted,
                 Align::MiddleLeft);
    }

    const float bx = guard ? 514 : 505;
    // The host may have no ads object, so the pointer is tested first; the video code below relies
    // on this.
    const bool videos = host.Ads() && host.Ads()->Config.enabled;
    // With videos the two buttons stack: on the truce's card the gem button starts at 29 and the
    // video one at 29 + 118 = 147, ending at 257 of 284. Alone, the gem button is centred at (284
    // - 103) / 2 = 90.5.
    const float top = videos ? (guard ? 36 : 29) : (cardH - 103) / 2;
    const int price = guard ? PurroModel::GuardGems : PurroModel::TruceGems;
    Node* gem = kit.Piece(card, "ui16/btn-gem", bx, top, 265, 103);
    gem->name = what + " gems";
    kit.Text(gem, "1 h", 20, 14, 72, 75, 42, Palette::White, Align::MiddleCenter, true);
    kit.Piece(gem, "ui/gem", 96, 18, 72, 66);
    kit.Text(gem, std::to_string(price), 170, 14, 76, 75, 42, Palette::White, Align::MiddleCenter,
             true);
    kit.Tap(gem, [this, guard] { guard ? model.BuyGuard() : model.BuyTruce(); });

    if (videos) {
        const std::string placement(guard ? PurroAds::Guard : PurroAds::Truce);
        // Grey while no video can be shown: a tap then does nothing.
        const bool ready = host.Ads()->Ready(placement);
        Node* video = kit.Piece(card, "ui16/btn-teal", bx, top + 118, 265, 110);
        video->name = what + " video";
        if (!ready) kit.SetPiece(video, "ui16/btn-grey", 110);
        kit.Piece(video, "ui16/play", 24, 28, 46, 54);
        kit.Text(video, "15 min\nVer video", 80, 14, 166, 82, 34, Palette::White,
                 Align::MiddleCenter, true);
        kit.Tap(
            video,
            [this, placement, guard] {
                // The grant sits in the callback and not after Show, so starting a video earns
                // nothing by itself. Saving follows at once, to keep the granted time if the game
                // closes.
                host.Ads()->Show(placement, [this, guard] {
                    model.GrantVideo(guard ? GrantGuard : GrantTruce);
                    host.Save();
                });
            },
            ready);
    }

    OnRefresh([this, card, cardH, badge, ring, seconds, gem, guard, price] {
        const GameState& s = model.S;
        // Time left, zero or negative once the protection has ended or if it never began. The
        // subtraction comes before the narrowing to float, which could round large clock values.
        // The ring is full at 3600 and clamped above it: 900 left fills a quarter, 7200 still
        // shows a full ring.
        const float d = static_cast<float>((guard ? s.guardUntil : s.shieldUntil) - s.time);
        const bool active = d > 0;
        kit.SetPiece(card, active ? "ui16/card-active" : "ui16/card", cardH, 30);
        badge->active = active;
        ring->Parent()->active = active;
        ring->image->fillAmount = std::clamp(d / 3600, 0.0f, 1.0f);
        seconds->text->value = Format::Short(d);
        kit.SetPiece(gem, s.gems < price ? "ui16/btn-grey" : "ui16/btn-gem", 103);
    });
}

std::unique_ptr<Menu> MakeEventsMenu(const ScreenContext& context) {
    return std::make_unique<EventsMenu>(context);
}

}  // namespace Zorvello
