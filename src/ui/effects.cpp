// The hit stars over struck boxes, the coins that fly between the alley and the counters, and
// the tap's vibration (their timing and paths: effect_rules.h).

#include "ui/effects.h"

#include <algorithm>

#include "host/random.h"
#include "model/tables.h"
#include "presentation/art.h"
#include "presentation/sound_rules.h"
#include "ui/alley_view.h"

namespace Zorvello {
namespace {

const std::string ImpactKey = "ui/impact";
const std::string FishKey = "ui/fish";
const std::string GemKey = "ui/gem";

}  // namespace

Effects::Effects(const ScreenContext& context, const AlleyView& alley)
    : Screen(context), alley_(alley) {}

// The coin nodes belong to the layer they were made in, so the pool starts empty with a new one.
// The flights stay, and coins still in the air get new nodes at the next draw.
void Effects::Build(Node* layer) {
    flightLayer_ = layer;
    coins_.clear();
}

void Effects::Animate() {
    DrawStars();
    DrawFlights();
}

// Only records the hit; DrawStars shows it. The slots are used in a circle, so when more than
// StarPool stars are wanted the oldest gives way.
void Effects::Struck(const Box& b, bool player) {
    const std::size_t s = static_cast<std::size_t>(starNext_);
    starNext_ = (starNext_ + 1) % StarPool;
    Host::Random& random = Host::Jitter();  // never the model's random source
    starAt_[s] = model.S.time;
    starSpin_[s] = random.Range(-45.0f, 45.0f);
    starSize_[s] = player ? Alley::PlayerStar : Alley::CatStar;
    starPos_[s] = Alley::StarPoint(b, alley_.FieldAspect(), random.Range(-4.0f, 4.0f));
}

void Effects::DrawStars() {
    Node* field = alley_.Field();
    if (!field) return;
    Node* layer = starLayer_.Get();
    // A layer under another field is of no use here, so a new field gets its own layer and stars.
    if (layer && layer->Parent() != field) layer = nullptr;
    // Directly below the field controls, which put themselves last, above every world image.
    if (layer && field->ChildCount() >= 2 && field->Child(field->ChildCount() - 2) != layer)
        layer->SetAsLastSibling();
    if (!layer) {
        layer = Kit::Rect("Hit stars", field, 0, 0, field->size.x, field->size.y);
        starLayer_ = layer->Handle();
        const Host::SpritePtr impact = kit.Art().Get(ImpactKey);
        for (Node*& star : stars_) {
            star = layer->AddChild("Star");
            star->GetImage().sprite = impact;
            star->size = {1, 1};
            star->pivot = {0.5f, 0.5f};
            star->active = false;
        }
        // Forgets the hits noted so far, so the new stars wait for the next Struck.
        starAt_.fill(-100);
    }
    const float sx = field->size.x / FieldSize.x;
    const float sy = field->size.y / FieldSize.y;
    const double t = model.S.time;
    const bool reduced = model.S.reducedMotion;
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        const Alley::StarLook look = Alley::LookOfStar(t, starAt_[i], starSpin_[i], reduced);
        Node* star = stars_[i];
        star->active = look.visible;
        if (!look.visible) continue;
        // The side uses the horizontal scale for both directions, so a star stays square where sx
        // and sy differ.
        const float side = starSize_[i] * sx * look.scale;
        star->position = {sx * starPos_[i].x, sy * starPos_[i].y};
        star->size = {side, side};
        star->rotation = look.rotation;
        star->image->color = {1, 1, 1, look.alpha};
    }
}

// Changes no balance: it only notes a flight, which DrawFlights draws and DisplayBalance takes
// into account.
void Effects::Currency(double amount, Point point, bool earn, bool gem) {
    Alley::AddFlight(flights_, {amount, model.S.time, point, earn, gem}, model.S.time);
}

double Effects::DisplayBalance(bool gem) const {
    const GameState& s = model.S;
    return Alley::ShownBalance(flights_, gem ? s.gems : s.fish, s.time, gem);
}

void Effects::DrawFlights() {
    const double t = model.S.time;
    // Runs even when no coins are drawn, because DisplayBalance reads the same list. Going
    // backwards, an erase shifts only flights already checked.
    for (std::size_t i = flights_.size(); i-- > 0;)
        if (t - flights_[i].at > Alley::FlightLife)
            flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
    std::size_t used = 0;
    if (flightLayer_ && !model.S.reducedMotion && !flights_.empty()) {
        // Looked up once a frame, not once a coin: a busy alley flies a hundred coins.
        const Host::SpritePtr fish = kit.Art().Get(FishKey);
        const Host::SpritePtr gem = kit.Art().Get(GemKey);
        const bool menuOpen = !host.OpenMenu().empty();
        for (const Alley::Flight& f : flights_) {
            // Coins earned under an open menu stay unseen; the counter still rises with them.
            if (f.earn && menuOpen) continue;
            const Host::Vec2 counter{kit.Scale() * (f.gem ? 450.0f : 94.0f), kit.Scale() * 56};
            // Coins spent under an open menu head for a point in the middle of the screen, since
            // their place in the alley is covered.
            const Host::Vec2 field = !f.earn && menuOpen
                                         ? Host::Vec2{kit.Width() * 0.5f, kit.Height() * 0.55f}
                                         : alley_.FieldPoint(f.origin);
            const Host::Vec2 from = f.earn ? field : counter;
            const Host::Vec2 to = f.earn ? counter : field;
            const int c = Alley::CoinCount(f);
            for (int i = 0; i < c; ++i) {
                const double d = Alley::CoinProgress(f, i, t);
                // Below 0 the coin has not set off, and from 1 on it has arrived. Written as a
                // negation, the test also skips a NaN.
                if (!(d >= 0 && d < 1)) continue;
                if (used == coins_.size()) {
                    Node* coin =
                        Kit::Rect("Coin", flightLayer_, 0, 0, Alley::CoinSide, Alley::CoinSide);
                    coin->GetImage().color = Palette::White;
                    coin->pivot = {0.5f, 0.5f};
                    coins_.push_back(coin);
                }
                Node* coin = coins_[used++];
                coin->active = true;
                const Host::SpritePtr& sprite = f.gem ? gem : fish;
                // Nodes are handed out afresh each frame, so one that was a fish may now be a gem.
                if (coin->image->sprite != sprite) coin->image->sprite = sprite;
                coin->position = Alley::CoinCenter(from, to, i, c, d);
            }
        }
    }
    // Hides the nodes this frame did not need. With reduced motion or no flights used is still 0,
    // so this hides all of them.
    for (std::size_t i = used; i < coins_.size(); ++i) coins_[i]->active = false;
}

void Effects::Buzz() {
    // The setting is read at each call, so a change counts from the next buzz.
    Alley::Vibrate(vibrator_.get(), model.S.haptics);
}

}  // namespace Zorvello
