#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "model/kept.h"
#include "model/model.h"

namespace Zorvello {

namespace {
constexpr float JoinChance = 0.28f;
constexpr int SpotAttempts = 36;
constexpr float SpreadGoal = 43.0f;

// A float's bits (the browser build's library has no std::bit_cast).
std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Four floats side by side, in the compiler's own vectors (a target without them gets four
// scalar operations each).
typedef float Four __attribute__((vector_size(16)));

Four Load(const float* at) {
    Four v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// The least square of the gaps from (x, y) to the anchors, four at a time. Of finite places the
// squares are numbers (+0 to +inf, each rounded as when measured alone), whose least is the same in
// any order.
float LeastSquare(const std::vector<float>& xs, const std::vector<float>& ys, float x, float y) {
    const Four vx = {x, x, x, x}, vy = {y, y, y, y};
    Four least = {INFINITY, INFINITY, INFINITY, INFINITY};
    for (std::size_t i = 0; i < xs.size(); i += 4) {
        Four dx = Load(&xs[i]) - vx;
        Four dy = Load(&ys[i]) - vy;
        Four square = dx * dx + dy * dy;
        least = square < least ? square : least;
    }
    return std::min(std::min(least[0], least[1]), std::min(least[2], least[3]));
}
}  // namespace

bool PurroModel::CanDispense() const {
    if (static_cast<int>(S.boxes.size()) >= MaxBoxes) return false;
    int index = SizeIndex(S.size);
    if (index < 0 || !S.sizes[static_cast<std::size_t>(index)]) return false;
    for (const Helper& h : S.helpers)
        if (h.type >= 0 && h.type < CatClasses && Force[static_cast<std::size_t>(h.type)] >= S.size)
            return true;
    return false;
}

// Locked materials keep a 1 % chance each; cardboard takes the rest.
std::array<int, MaterialCount> PurroModel::BoxChances() const {
    std::array<int, MaterialCount> chances{};
    int rest = 100;
    for (std::size_t i = 1; i < MaterialCount; ++i) {
        chances[i] = S.materials[i] ? 10 : 1;
        rest -= chances[i];
    }
    // With two materials unlocked and three locked beside cardboard, 100 - 20 - 3 leaves 77.
    chances[0] = rest;
    return chances;
}

int PurroModel::ChooseBox() {
    float r = Random();
    std::array<int, MaterialCount> chances = BoxChances();
    float x = 100.0f * r;
    for (int i = 0; i < MaterialCount; ++i) {
        // Walks the chances as consecutive stretches of 0 to 100: with 95, 1, 1 and so on, r =
        // 0.955 gives 95.5, then 0.5, then -0.5, so material 1 is returned.
        x -= static_cast<float>(chances[static_cast<std::size_t>(i)]);
        if (x < 0.0f) return i;
    }
    return MaterialCount - 1;  // r = 1.0
}

bool PurroModel::Dispense(int forceType) {
    if (!CanDispense()) return false;
    int material = forceType >= 0 ? forceType : ChooseBox();

    // Piles of this material and size with room, in order of their first box.
    kept_->pileScratch.clear();
    for (std::size_t i = 0; i < S.boxes.size(); ++i) {
        const Box& b = std::as_const(S.boxes)[i];
        if (b.type != material || b.size != S.size) continue;
        bool found = false;
        for (OpenPile& g : kept_->pileScratch) {
            if (g.pile == b.pile) {
                ++g.count;
                found = true;
                break;
            }
        }
        if (!found) kept_->pileScratch.push_back({b.pile, i, 1});
    }
    std::erase_if(kept_->pileScratch, [](const OpenPile& g) { return g.count >= PileCapacity; });
    int n = static_cast<int>(kept_->pileScratch.size());

    float anchorX = 0, anchorY = 0;
    Id pile = -1;
    int slot = 0;
    bool joined = false;
    if (n > 0 && Random() < JoinChance) {
        float r2 = Random();
        int index = static_cast<int>(r2 * static_cast<float>(n)) % n;
        const Box& first =
            std::as_const(S.boxes)[kept_->pileScratch[static_cast<std::size_t>(index)].first];
        anchorX = first.anchorX;
        anchorY = first.anchorY;
        pile = first.pile;
        // The lowest slot no box of the pile uses; at most 19 boxes are in it.
        std::uint32_t used = 0;
        for (const Box& b : std::as_const(S.boxes))
            if (b.pile == pile && b.slot >= 0 && b.slot < 32) used |= 1u << b.slot;
        while (used & (1u << slot)) ++slot;
        joined = true;
    }

    if (!joined) {
        float best = -1.0f;
        Point spot{};
        CollectAnchors();
        for (int attempt = 0; attempt < SpotAttempts; ++attempt) {
            float r1 = Random();
            float r2 = Random();
            float y = 157.0f + 209.0f * r1;
            float m = 51.0f - 23.0f * (y - 157.0f) / 209.0f;
            float x = m + r2 * (320.0f - 2.0f * m);
            if (y < 281.0f && 96.0f < x && x < 224.0f) continue;  // the can stands there
            float d = 100.0f;
            if (kept_->anchors > 0) {
                // The gap to the nearest box: the root of the least square, as the root never
                // decreases. Measured against every box without stopping early, in a loop with
                // no branch to mispredict: a gap no more than the best spot's gives the same
                // outcome whatever it is (the spot is neither chosen nor good enough to stop at,
                // as the best is below the goal or the search had stopped).
                auto squareTo = [&](std::size_t i) {
                    float dx = kept_->anchorXs[i] - x;
                    float dy = kept_->anchorYs[i] - y;
                    return dx * dx + dy * dy;
                };
                float square;
                if (kept_->anchorsFinite) {
                    square = LeastSquare(kept_->anchorXs, kept_->anchorYs, x, y);
                } else {
                    // Seeded with the first box: a NaN place there makes the gap NaN and one at
                    // a later box is passed over, as when the boxes were measured one by one.
                    square = squareTo(0);
                    for (std::size_t i = 1; i < kept_->anchors; ++i) {
                        float s2 = squareTo(i);
                        square = s2 < square ? s2 : square;
                    }
                }
                d = std::sqrt(square);
            }
            if (d > best) {
                best = d;
                spot = {x, y};
            }
            if (d > SpreadGoal) break;
        }
        if (best < 0.0f) {
            float r1 = Random();
            float r2 = Random();
            spot = {50.0f + 220.0f * r1, 295.0f + 65.0f * r2};
        }
        anchorX = spot.x;
        anchorY = spot.y;
        pile = ++S.sequence;
        slot = 0;
    }

    Box box;
    box.slot = slot;
    box.id = ++S.sequence;
    box.type = material;
    box.size = S.size;
    box.pile = pile;
    box.anchorX = anchorX;
    box.anchorY = anchorY;
    box.resistance = static_cast<float>(BoxResistance(material, S.size));
    box.born = S.time;
    Place(box);
    // At rest and closed, the new box neither waits nor is open; it keeps the ids ascending or
    // the boxes are looked at afresh.
    const bool kept = kept_->keptBoxes.at == S.boxes.Changes() &&
                      (S.boxes.empty() || S.boxes.Untracked(S.boxes.size() - 1).id < box.id);
    S.boxes.Add(box);
    if (kept) kept_->keptBoxes.at = S.boxes.Changes();
    ForgetNothing();
    RaiseSfx("box_land", material);
    return true;
}

// The boxes' anchors, each once, in list order (the first box's first). The boxes of a pile stand
// on one anchor, and one met again cannot lower the least square the search below looks for; more
// boxes than the table of bits holds are taken as they are. When all are finite, the columns are
// filled up to a multiple of four with the first anchor, for the search four at a time.
void PurroModel::CollectAnchors() {
    kept_->anchorXs.clear();
    kept_->anchorYs.clear();
    if (S.boxes.size() > Kept::AnchorSlots / 2) {
        for (std::size_t i = 0; i < S.boxes.size(); ++i) {
            kept_->anchorXs.push_back(S.boxes.Untracked(i).anchorX);
            kept_->anchorYs.push_back(S.boxes.Untracked(i).anchorY);
        }
    } else {
        CollectDistinctAnchors();
    }
    kept_->anchors = kept_->anchorXs.size();
    kept_->anchorsFinite = true;
    for (std::size_t i = 0; i < kept_->anchors; ++i)
        kept_->anchorsFinite &=
            std::isfinite(kept_->anchorXs[i]) && std::isfinite(kept_->anchorYs[i]);
    if (!kept_->anchorsFinite) return;
    while (kept_->anchorXs.size() % 4 != 0) {
        kept_->anchorXs.push_back(kept_->anchorXs[0]);
        kept_->anchorYs.push_back(kept_->anchorYs[0]);
    }
}

// Each anchor once, told apart by its bits in a table stamped for this drop.
void PurroModel::CollectDistinctAnchors() {
    if (++kept_->anchorStamp == 0) {  // a stamp comes round again only after every slot is cleared
        kept_->anchorStamps.fill(0);
        kept_->anchorStamp = 1;
    }
    for (std::size_t i = 0; i < S.boxes.size(); ++i) {
        const Box& b = S.boxes.Untracked(i);
        std::uint64_t key = std::uint64_t{Bits(b.anchorX)} << 32 | Bits(b.anchorY);
        static_assert(Kept::AnchorSlots == 512);  // the hash's top 9 bits pick the slot
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 55);
        bool seen = false;
        for (; kept_->anchorStamps[at] == kept_->anchorStamp; at = (at + 1) % Kept::AnchorSlots) {
            if (kept_->anchorKeys[at] == key) {
                seen = true;
                break;
            }
        }
        if (seen) continue;
        kept_->anchorStamps[at] = kept_->anchorStamp;
        kept_->anchorKeys[at] = key;
        kept_->anchorXs.push_back(b.anchorX);
        kept_->anchorYs.push_back(b.anchorY);
    }
}

bool PurroModel::DoDispenseFromCan() {
    if (!Dispense(-1)) return false;
    int level = S.upgrades[6];
    // Each level adds 5 %, so level 3 gives 15 %. The extra box has to pass CanDispense again, and
    // a refusal doesn't change the result.
    if (level >= 1 && Random() < 0.05f * static_cast<float>(level)) Dispense(-1);
    return true;
}

float PurroModel::Interval() const {
    float interval = 4.0f / (1.0f + 0.15f * static_cast<float>(S.upgrades[3]));
    // The two boosts multiply: at level 0 both together bring 4 down to about 0.67.
    if (S.time < S.motorUntil) interval /= 2.0f;
    if (S.time < S.burstUntil) interval /= 3.0f;
    return interval;
}

}  // namespace Zorvello
