#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/kept.h"
#include "model/model.h"

namespace Zorvello {

namespace {

constexpr float SpillDrop = 10.0f;  // junk lands this far below the box's ground point
constexpr float ScatterX = 25.0f;   // +-12.5 around the spill centre
constexpr float ScatterY = 16.0f;   // +-8
constexpr float BuffLength = 12.0f;
constexpr double SmileTime = 1.8;
constexpr float BirthCooldown = 20.0f;

double JunkFactor(const PurroModel& m) {
    return 1.0 + 0.1 * m.S.upgrades[1];
}

// The position of a rarity in RarityKeys, or -1. The keys differ in length or first letter, so
// each text is compared in full with one key at most, in a compare of known length the compiler
// writes out: the catalog is sorted for every opening.
int RarityIndex(const std::string& rarity) {
    static_assert(RarityKeys[0] == "common" && RarityKeys[1] == "uncommon" &&
                  RarityKeys[2] == "rare" && RarityKeys[3] == "epic");
    const char* text = rarity.data();
    switch (rarity.size()) {
        case 6:
            return std::memcmp(text, "common", 6) == 0 ? 0 : -1;
        case 8:
            return std::memcmp(text, "uncommon", 8) == 0 ? 1 : -1;
        case 4:
            if (text[0] == 'r') return std::memcmp(text, "rare", 4) == 0 ? 2 : -1;
            return std::memcmp(text, "epic", 4) == 0 ? 3 : -1;
        default:
            return -1;
    }
}

// No two ids alike: a pile an opening spills then holds one catalog item.
bool Distinct(const std::vector<std::string>& ids) {
    std::vector<const std::string*> sorted;
    sorted.reserve(ids.size());
    for (const std::string& id : ids) sorted.push_back(&id);
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (*sorted[i] == *sorted[i - 1]) return false;
    return true;
}

// Some other cat of the class is at work and empty-handed.
bool HasFreeMate(const GameState& s, const Helper& h) {
    for (const Helper& other : s.helpers)
        if (&other != &h && other.type == h.type && !other.hidden && other.cargo.empty())
            return true;
    return false;
}

}  // namespace

// A catalog lacking the drawn rarity falls back to the nearest commoner rarity that has items,
// then to the nearest rarer one, so a gap never pays more than needed; only an empty catalog
// yields nothing. Both draws are always taken, so the stream does not depend on the catalog.
const JunkDef* PurroModel::Pick(int type) {
    SortByRarity();
    return PickSorted(type);
}

// The catalog's items by rarity, in catalog order, for the draws of one opening: the catalog is
// public and may change between openings, so it is sorted again for each (but once a catch-up).
void PurroModel::SortByRarity() {
    // Written in place rather than pushed: the catalog is sorted for every opening.
    const std::size_t n = Catalog.items.size();
    std::array<std::uint32_t*, RarityKeys.size()> end;
    for (std::size_t k = 0; k < RarityKeys.size(); ++k) {
        if (kept_->byRarity[k].size() < n) kept_->byRarity[k].resize(n);
        end[k] = kept_->byRarity[k].data();
    }
    for (std::size_t i = 0; i < n; ++i) {
        int k = RarityIndex(Catalog.items[i].rarity);
        if (k >= 0) *end[Index(k)]++ = static_cast<std::uint32_t>(i);
    }
    for (std::size_t k = 0; k < RarityKeys.size(); ++k)
        kept_->rarityCount[k] = static_cast<std::size_t>(end[k] - kept_->byRarity[k].data());
}

const JunkDef* PurroModel::PickSorted(int type) {
    float r = Random();
    const std::array<float, 4>& weights = Weights[Index(type)];
    int rarity = 3;
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
        sum += weights[Index(i)];
        if (sum > r) {
            rarity = i;
            break;
        }
    }
    float r2 = Random();

    auto count = [&](int k) { return kept_->rarityCount[Index(k)]; };
    int chosen = -1;
    for (int k = rarity; k >= 0 && chosen < 0; --k)
        if (count(k) > 0) chosen = k;
    for (int k = rarity + 1; k < 4 && chosen < 0; ++k)
        if (count(k) > 0) chosen = k;
    if (chosen < 0) return nullptr;

    int n = static_cast<int>(count(chosen));
    int index = std::min(n - 1, static_cast<int>(r2 * static_cast<float>(n)));
    return &Catalog.items[kept_->byRarity[Index(chosen)][Index(index)]];
}

// A catalog of another size is read afresh; the ids of the items an opening draws are checked as
// they come.
void PurroModel::KeepCatalogKnown() {
    if (kept_->catalogSeen.size() == Catalog.items.size()) return;
    kept_->catalogSeen.resize(Catalog.items.size());
    for (std::size_t i = 0; i < kept_->catalogSeen.size(); ++i)
        kept_->catalogSeen[i] = Catalog.items[i].id;
    kept_->albumAt.assign(Catalog.items.size(), 0);
    kept_->catalogDistinct = Distinct(kept_->catalogSeen);
}

// Whether the album has the item's id: where it was found before is looked at first, as the album
// is only ever added to but for edits from outside. Else it is searched, and added when missing.
// In a catch-up only its openings change the album, so what one of them has found holds for the
// rest.
void PurroModel::NoteInAlbum(std::size_t k, const std::string& id, int material) {
    if (catchingUp_) {
        if (kept_->albumSure[k]) return;
        kept_->albumSure[k] = 1;
    }
    std::size_t& at = kept_->albumAt[k];
    if (at < S.album.size() && S.album[at] == id) return;
    auto it = std::find(S.album.begin(), S.album.end(), id);
    at = static_cast<std::size_t>(it - S.album.begin());
    if (it != S.album.end()) return;
    S.album.push_back(id);
    RaiseSfx("discover", material);
}

void PurroModel::Reveal(Box& b) {
    int material = b.type;
    if (tally_) ++tally_->boxesBroken;
    b.wait = 0;
    b.state = BoxOpen;
    kept_->boxMess.at = BoxMess::Never;
    // The open carton is free for anyone: the cat still waiting at it keeps aiming at it and
    // races any cat that claims it now; whoever gets there first takes it.
    b.owner = -1;
    ForgetNothing();
    RaiseSfx("box_open", material);

    Point ground = BoxGround(b);
    Point centre{ground.x, ground.y + SpillDrop};
    // The catalog is public, so it is checked for each opening; in a catch-up nothing else runs,
    // so once is enough.
    if (!openingsChecked_) {
        SortByRarity();
        KeepCatalogKnown();
        if (catchingUp_) kept_->albumSure.assign(Catalog.items.size(), 0);
        openingsChecked_ = catchingUp_;
    }
    // The box's piles in list order: any a stored game already had, then those it spills now.
    kept_->boxPiles.clear();
    if (kept_->piles.Describes(S.junk)) {
        kept_->piles.OfBox(b.id, kept_->boxPiles);
    } else {
        for (std::size_t i = 0; i < S.junk.size(); ++i)
            if (S.junk.Untracked(i).box == b.id) kept_->boxPiles.push_back(&S.junk.Untracked(i));
    }
    const std::size_t stored = kept_->boxPiles.size();
    // Each item's pile once it has one: the first of the box's piles with its id, which later
    // piles, all added after it, never change.
    kept_->itemPile.assign(Catalog.items.size(), nullptr);
    const double worth = MaterialFactor(material);
    for (int unit = 0; unit < b.size; ++unit) {
        const JunkDef* item = PickSorted(material);
        if (!item) continue;
        std::size_t k = static_cast<std::size_t>(item - Catalog.items.data());
        if (!kept_->itemPile[k]) {
            // An item's id and its place in the album are checked at its first unit here; the
            // album has it from then on, as only this opening changes the album while it runs.
            if (kept_->catalogSeen[k] != item->id) {
                kept_->catalogSeen[k] = item->id;
                kept_->catalogDistinct = Distinct(kept_->catalogSeen);
            }
            NoteInAlbum(k, item->id, material);
            // A pile spilt now is another item's (this one has none yet), which has another id
            // unless two items share one: then only the piles the box had before can be its.
            auto same = [&](const JunkPile* p) { return p->item == item->id; };
            auto end = kept_->catalogDistinct
                           ? kept_->boxPiles.begin() + static_cast<std::ptrdiff_t>(stored)
                           : kept_->boxPiles.end();
            auto it = std::find_if(kept_->boxPiles.begin(), end, same);
            if (it != end) kept_->itemPile[k] = *it;
        }
        if (kept_->itemPile[k]) {
            kept_->itemPile[k]->units += 1;
            kept_->piles.Grew(1);
            continue;
        }
        // A ground this full takes no new pile: the item stays in the box, so that no state the
        // rules reach holds more piles than a valid one may.
        if (S.junk.size() >= MostJunkPiles) continue;
        // Filled where it lies, so that a reused record's text is reused too.
        std::uint64_t before = kept_->piles.Adding(S.junk);
        JunkPile& pile = S.junk.Add();
        pile.owner = -1;
        pile.id = ++S.sequence;
        pile.box = b.id;
        pile.item = item->id;
        pile.type = material;
        pile.weight = b.size;
        pile.units = 1;
        pile.value = item->coins * worth;
        float r1 = Random();
        float r2 = Random();
        pile.x = std::clamp(centre.x + (r1 - 0.5f) * ScatterX, 20.0f, 300.0f);
        pile.y = std::clamp(centre.y + (r2 - 0.5f) * ScatterY, 153.0f, 379.0f);
        kept_->piles.Added(S.junk, pile, before);
        kept_->boxPiles.push_back(&pile);
        kept_->itemPile[k] = &pile;
    }
    kept_->boxPiles.clear();  // holds no pointer past the opening

    if (Random() < 0.04f + 0.025f * static_cast<float>(material)) {
        RaiseSfx("buff", 0);
        double now = S.time;
        float c = Random();
        // The later end stands: a box's short buff never cuts a longer one (a wheel prize) short.
        double end = now + static_cast<double>(BuffLength * BoostScale());
        double& until = c < 0.2f ? S.neonUntil : c < 0.6f ? S.saleUntil : S.speedUntil;
        until = std::max(until, end);
    }
}

void PurroModel::Deliver(Helper& h) {
    if (h.hidden) return;
    S.shopSmileUntil = S.time + SmileTime;
    if (!h.cargo.empty()) RaiseSfx("deliver", h.type);
    const double sale = SaleMultiplier();  // nothing the loop does changes it
    for (const Cargo& c : h.cargo) {
        if (tally_) tally_->itemsSold += c.units;
        double pay = c.carton ? c.units * sale
                              : ((c.value * MaterialBonus(c.type) * JunkFactor(*this)) * c.units) *
                                    sale;
        Earn(pay, Shop);
    }
    // Item texts too long to be kept inside their string come back for the next loads.
    for (Cargo& c : h.cargo)
        if (c.item.capacity() > std::string().capacity() &&
            kept_->spareTexts.size() < Kept::MaxSpareTexts)
            kept_->spareTexts.push_back(std::move(c.item));
    h.cargo.clear();
    h.target = -1;
    h.phase = PhaseWorking;

    int level = S.upgrades[4];
    if (level < 1 || h.birthCooldown > 0.0f || Population(h.type) >= Slots(h.type) ||
        !HasFreeMate(S, h))
        return;
    if (Random() < std::min(0.5f, 0.02f * static_cast<float>(level))) {
        int type = h.type;
        AddHelper(type);  // h stays valid: records keep their addresses
        h.birthCooldown = BirthCooldown;
        RaiseSfx("birth", type);
    }
}

bool PurroModel::DoSellJunk(Id id, int count) {
    JunkPile* pile = PileById(id);
    if (count <= 0 || !pile) return false;
    int n = std::min(count, pile->units);
    int material = pile->type;
    if (tally_) tally_->itemsSold += n;
    ReleaseTarget(pile->id);
    pile->units -= n;
    kept_->piles.Took(n);
    S.shopSmileUntil = S.time + SmileTime;
    Earn(pile->value * n * MaterialBonus(material) * JunkFactor(*this) * SaleMultiplier(),
         {pile->x, pile->y});
    if (pile->units <= 0) kept_->piles.Remove(S.junk, pile);
    RaiseSfx("sell", material);
    return true;
}

bool PurroModel::DoSellCarton(Id id) {
    Box* box = BoxById(id);
    if (!box || box->state != BoxOpen) return false;
    int material = box->type;
    Point at{box->x, box->y};
    if (tally_) ++tally_->itemsSold;
    ReleaseTarget(id);
    RemoveBox(box);
    S.shopSmileUntil = S.time + SmileTime;
    Earn(SaleMultiplier(), at);
    RaiseSfx("sell", material);
    return true;
}

}  // namespace Zorvello
