// The hit stars over struck boxes and the coins that fly between the alley and the counters
// (their timing and paths: effect_rules.h).

#include <algorithm>

#include "game/art.h"
#include "game/effect_rules.h"
#include "game/purro_game.h"
#include "host/random.h"
#include "model/tables.h"

namespace Zorvello {
namespace {

const std::string ImpactKey = "ui/impact";
const std::string FishKey = "ui/fish";
const std::string GemKey = "ui/gem";

}  // namespace

// Records a hit in the next slot of a ring; DrawStars does the drawing. When more than StarPool
// hits fall within one star's life, the oldest star gives up its slot.
void PurroGame::Struck(const Zorvello::Box& b, bool player) {
    const std::size_t s = static_cast<std::size_t>(starNext);
    starNext = (starNext + 1) % StarPool;
    Host::Random& random = Host::Jitter();  // never the model's random source
    starAt[s] = Model ? Model->S.time : 0;
    starSpin[s] = random.Range(-45.0f, 45.0f);
    starSize[s] = player ? Alley::PlayerStar : Alley::CatStar;
    starPos[s] = Alley::StarPoint(b, FieldAspect(), random.Range(-4.0f, 4.0f));
}

void PurroGame::DrawStars() {
    if (!Field || !Model) return;
    Node* layer = starLayer.Get();
    // A layer that hangs under another parent belongs to a field no longer in use, so it counts as
    // missing and a new one is built below.
    if (layer && layer->Parent() != Field) layer = nullptr;
    // Directly below the field controls, which put themselves last, above every world image.
    if (layer && Field->ChildCount() >= 2 && Field->Child(Field->ChildCount() - 2) != layer)
        layer->SetAsLastSibling();
    // The star pointers are raw and live under this layer, so they are refilled whenever the layer
    // is made anew.
    if (!layer) {
        layer = Kit::Rect("Hit stars", Field, 0, 0, Field->size.x, Field->size.y);
        starLayer = layer->Handle();
        const Host::SpritePtr impact = kit.Art().Get(ImpactKey);
        for (Node*& star : stars) {
            star = layer->AddChild(ImpactKey);
            star->GetImage().sprite = impact;
            star->size = {1, 1};
            star->pivot = {0.5f, 0.5f};
            star->active = false;
        }
        // Puts every slot's hit far in the past, beyond StarLife, so hits recorded before the
        // layer existed do not show up on it.
        starAt.fill(-100);
    }
    const float sx = Field->size.x / FieldSize.x;
    const float sy = Field->size.y / FieldSize.y;
    const double t = Model->S.time;
    const bool reduced = Model->S.reducedMotion;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const Alley::StarLook look = Alley::LookOfStar(t, starAt[i], starSpin[i], reduced);
        Node* star = stars[i];
        star->active = look.visible;
        if (!look.visible) continue;
        // Both sides use the horizontal scale, so the star stays square even if the field is
        // stretched differently in height; its position follows each axis.
        const float side = starSize[i] * sx * look.scale;
        star->position = {sx * starPos[i].x, sy * starPos[i].y};
        star->size = {side, side};
        star->rotation = look.rotation;
        star->image->color = {1, 1, 1, look.alpha};
    }
}

// Queues the movement for DrawFlights and DisplayBalance. The model's balance is expected to
// contain the amount already, since ShownBalance subtracts earned coins still under way and adds
// back spent ones.
void PurroGame::Currency(double amount, Point point, bool earn, bool gem) {
    flights.push_back({amount, Model ? Model->S.time : 0, point, earn, gem});
    uiAt = 0;
}

void PurroGame::MarketMoved() {
    // The coins in the air belong to the market just left.
    flights.clear();
    if (backdrop) backdrop->image->sprite = kit.Art().Get(Zone());
    if (Node* sides = sideBackdrop.Get()) sides->image->sprite = kit.Art().Get(Zone());
}

// The lag comes from the flights, not from drawn coins, so the counter also climbs in steps under
// reduced motion or an open menu.
double PurroGame::DisplayBalance(bool gem) const {
    if (!Model) return 0;
    const GameState& s = Model->S;
    return Alley::ShownBalance(flights, gem ? s.gems : s.fish, s.time, gem);
}

void PurroGame::DrawFlights() {
    if (!Model) return;
    const double t = Model->S.time;
    // Goes backwards so that an erase shifts only entries already visited. Nine coins have all
    // landed after 0.64 + 8 * 0.065 = 1.16 s, well before FlightLife, so removing a flight does
    // not make the counter jump.
    for (std::size_t i = flights.size(); i-- > 0;)
        if (t - flights[i].at > Alley::FlightLife)
            flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
    // A rebuilt screen destroyed the old coins with their layer.
    if (flightHost_.Get() != flightLayer) {
        // Only the pointers are dropped here. This has to happen before the loop below reuses them
        // as a pool.
        flightImages.clear();
        flightHost_ = flightLayer ? flightLayer->Handle() : Host::NodeHandle();
    }
    // Counts the pool nodes claimed in this frame. The pool grows when a frame needs more coins
    // than before and is reused from the front afterwards.
    std::size_t used = 0;
    if (flightLayer && !Model->S.reducedMotion) {
        const bool menuOpen = !menu.empty();
        for (const Flight& f : flights) {
            // Coins earned under an open menu stay unseen; the counter still rises with them.
            if (f.earn && menuOpen) continue;
            const Host::Vec2 counter{kit.Scale() * (f.gem ? 450.0f : 94.0f), kit.Scale() * 56};
            // Money spent from a menu has no visible spot in the field, so its coins fly to a
            // point near the middle of the screen.
            const Host::Vec2 field = !f.earn && menuOpen
                                         ? Host::Vec2{kit.Width() * 0.5f, kit.Height() * 0.55f}
                                         : FieldPoint(f.origin);
            const Host::Vec2 from = f.earn ? field : counter;
            const Host::Vec2 to = f.earn ? counter : field;
            const int c = Alley::CoinCount(f.amount);
            for (int i = 0; i < c; ++i) {
                const double d = Alley::CoinProgress(f, i, t);
                if (!(d >= 0 && d < 1)) continue;
                if (used == flightImages.size()) {
                    Node* coin =
                        Kit::Rect("Coin", flightLayer, 0, 0, Alley::CoinSide, Alley::CoinSide);
                    coin->GetImage().color = Palette::White;
                    coin->pivot = {0.5f, 0.5f};
                    flightImages.push_back(coin);
                }
                Node* coin = flightImages[used++];
                coin->active = true;
                // Slots are handed out in drawing order, so a node that showed a fish in the last
                // frame may be a gem in this one.
                const Host::SpritePtr sprite = kit.Art().Get(f.gem ? GemKey : FishKey);
                if (coin->image->sprite != sprite) coin->image->sprite = sprite;
                coin->position = Alley::CoinCenter(from, to, i, c, d);
            }
        }
    }
    // Hides what this frame did not claim; under reduced motion that is the whole pool.
    for (std::size_t i = used; i < flightImages.size(); ++i) flightImages[i]->active = false;
}

}  // namespace Zorvello
