// Drawing the alley: once per frame a fresh list of draw requests is built from the game state,
// back to front, and the pooled world images are brought in line with it (alley_images.cpp).

#include <algorithm>

#include "model/queries.h"
#include "model/tables.h"
#include "presentation/world_rules.h"
#include "ui/alley_view.h"

namespace Zorvello {
namespace {

// Calls f with 0 to N - 1 in turn and keeps the results, so a key table is composed once at
// start-up and the frames only pass references to its strings.
template <std::size_t N, class F>
std::array<std::string, N> Row(F f) {
    std::array<std::string, N> row;
    for (std::size_t i = 0; i < N; ++i) row[i] = f(static_cast<int>(i));
    return row;
}

template <std::size_t N, std::size_t M, class F>
std::array<std::array<std::string, M>, N> Table(F f) {
    std::array<std::array<std::string, M>, N> table;
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < M; ++j)
            table[i][j] = f(static_cast<int>(i), static_cast<int>(j));
    return table;
}

std::string S(std::string_view v) {
    return std::string(v);
}
std::string N(std::int64_t i) {
    return std::to_string(i);
}

const std::string ShopId = "shop";
const std::string ShopkeeperId = "shop-pancha";
const std::string FrontId = "shop-front";
const std::string LedId = "shop-led";
const std::string LedKey = "shops/led";
const std::string CanId = "can";
const std::string PanchaId = "pancha";
const Host::Color LockedHouse{0.55f, 0.52f, 0.5f, 1};

}  // namespace

// These definitions run from top to bottom at start-up. BoxKinds must stay above BoxKeys, and
// ShopMoods above ShopPancha, because the later tables read the earlier ones while they are being
// filled.
const std::array<std::string, 7> AlleyView::BoxKinds{"closed", "loaded", "empty", "hit0",
                                                     "hit1",   "hit2",   "hit3"};
const std::array<std::string, 3> AlleyView::ShopMoods{"bored", "happy", "angry"};
// Indexed by the kind given to Id: 0 box, 1 junk, 2 cat, 3 rival.
const std::array<std::string, 4> AlleyView::IdPrefix{"box ", "junk ", "cat ", "rival "};
const std::array<std::array<std::string, 7>, MaterialCount> AlleyView::BoxKeys =
    Table<MaterialCount, 7>([](int m, int kind) {
        return "boxes/" + S(Materials[static_cast<std::size_t>(m)]) + "/" +
               BoxKinds[static_cast<std::size_t>(kind)];
    });
const std::array<std::array<std::string, 4>, 3> AlleyView::ShopPancha =
    Table<3, 4>([](int mood, int f) {
        return "events/shop-" + ShopMoods[static_cast<std::size_t>(mood)] + "-" + N(f);
    });
// The third row has only two pictures for its four frames: f % 2 + 2 turns frames 0, 1, 2, 3 into
// pictures 2, 3, 2, 3.
const std::array<std::array<std::string, 4>, 3> AlleyView::RivalKeys =
    Table<3, 4>([](int row, int f) {
        if (row == 0) return "events/rival-walk-" + N(f);
        if (row == 1) return "events/rival-retreat-" + N(f);
        return "events/rival_gang" + N(f % 2 + 2);
    });
const std::array<std::string, 5> AlleyView::Markets =
    Row<5>([](int i) { return "shops/market-" + N(i); });
const std::array<std::string, 5> AlleyView::Fronts =
    Row<5>([](int i) { return "shops/front-" + N(i); });
const std::array<std::string, CatClasses> AlleyView::Houses =
    Row<CatClasses>([](int i) { return "houses/" + S(Cats[static_cast<std::size_t>(i)]); });
const std::array<std::string, CatClasses> AlleyView::HouseIds =
    Row<CatClasses>([](int i) { return "house " + N(i); });
const std::array<std::string, 6> AlleyView::CanKeys = Row<6>([](int i) { return "can/" + N(i); });
const std::array<std::string, 4> AlleyView::Sweeps =
    Row<4>([](int i) { return "events/pancha_sweep" + N(i); });

void AlleyView::Build(Node* field) {
    field_ = field;
    // The old images were destroyed with the old field.
    world_.clear();
    // byId_ and orderShown_ point at entries of world_, so they have to be emptied along with it.
    // The id and key caches hold only text and carry over to the new field.
    byId_.clear();
    drawOrder_.clear();
    orderShown_.clear();
    // Taps on the alley act when the finger goes down.
    Node* catcher = kit.Image(field, "", 0, 0, kit.Width(), field->size.y, true);
    catcher->name = "Field catcher";
    catcher->image->color = {0, 0, 0, 0};
    Kit::PointerAction::Attach(*catcher,
                               [this](const Host::PointerEvent& e) { Tap(FieldTap(e.position)); });
}

// std::sort does not keep equal elements in place, so the order of the Put calls settles ties.
// Without it, the houses, which all sort at 424, could swap places between frames.
bool AlleyView::BySort(const Draw& a, const Draw& b) {
    if (a.sort != b.sort) return a.sort < b.sort;
    return a.order < b.order;
}

// Takes the next entry of the pool, which grows only when a frame draws more than any before it.
// The returned reference survives that growth, since each Draw has its own allocation.
AlleyView::Draw& AlleyView::Put(const std::string& id, const std::string& key, Point position,
                                float size, float sort) {
    const std::size_t n = draws_.size();
    if (n == drawPool_.size()) drawPool_.push_back(std::make_unique<Draw>());
    Draw& d = *drawPool_[n];
    // Overwrites the whole entry, so colour, rotation and facing left from an earlier frame return
    // to their defaults and a caller sets only what differs.
    d = Draw{&id, &key, position, size, sort, -1, static_cast<int>(n)};
    draws_.push_back(&d);
    return d;
}

// Builds the text on first use, so Id(2, 12) gives "cat 12", and later returns the same string. An
// unordered_map keeps its elements in place when it grows, so Put may hold on to the address.
const std::string& AlleyView::Id(int kind, std::int64_t id) {
    auto& cache = ids_[static_cast<std::size_t>(std::clamp(kind, 0, 3))];
    auto it = cache.find(id);
    if (it == cache.end())
        it = cache.emplace(id, IdPrefix[static_cast<std::size_t>(std::clamp(kind, 0, 3))] + N(id))
                 .first;
    return it->second;
}

// Makes the names for all three loads of a helper at once: helper 12 gets "cargo 12-0" to "cargo
// 12-2". Any n above 2 gets the last name.
const std::string& AlleyView::CargoId(std::int64_t helper, int n) {
    auto it = cargoIds_.find(helper);
    if (it == cargoIds_.end()) {
        const std::string stem = "cargo " + N(helper) + "-";
        it = cargoIds_.emplace(helper, std::array{stem + "0", stem + "1", stem + "2"}).first;
    }
    return it->second[static_cast<std::size_t>(std::clamp(n, 0, 2))];
}

const std::string& AlleyView::JunkKey(const std::string& item) {
    auto it = junkKeys_.find(item);
    if (it == junkKeys_.end()) it = junkKeys_.emplace(item, "junk/" + item).first;
    return it->second;
}

// Keeps one map per class, since the same outfit name leads to a different picture for each class.
// With no outfit the key ends in "base".
const std::string& AlleyView::CatKey(int type, const std::string& outfit) {
    const std::size_t c = static_cast<std::size_t>(std::clamp(type, 0, CatClasses - 1));
    auto& cache = catKeys_[c];
    auto it = cache.find(outfit);
    if (it == cache.end())
        it = cache.emplace(outfit, "cats/" + S(Cats[c]) + "/" + (outfit.empty() ? "base" : outfit))
                 .first;
    return it->second;
}

void AlleyView::Animate() {
    if (!field_) return;
    const GameState& s = model.S;
    const double t = s.time;
    const bool reduced = s.reducedMotion;
    draws_.clear();
    const std::size_t m = static_cast<std::size_t>(std::clamp(s.market, 0, 4));
    const int mood = std::clamp(model.ShopMood(), 0, 2);

    // The shop's layers take the sorts -90 to -87, behind anything sorted by a field y of zero or
    // more. The shopkeeper stands between the shop and its front, which hides her lower layer.
    Put(ShopId, Markets[m], {160, 142}, 132, -90);
    // While Pancha sweeps, the shopkeeper is out and the counter stands empty.
    if (!model.PanchaOut()) {
        const int f = Alley::ShopkeeperFrame(t, mood, reduced);
        Put(ShopkeeperId, ShopPancha[static_cast<std::size_t>(mood)][static_cast<std::size_t>(f)],
            {160, 119}, 58, -89);
        Put(FrontId, Fronts[m], {160, 142}, 132, -88);
    }
    Put(LedId, LedKey, {160, 52}, 117, -87);

    for (int i = 0; i < CatClasses; ++i) {
        Draw& house =
            Put(HouseIds[static_cast<std::size_t>(i)], Houses[static_cast<std::size_t>(i)],
                {PurroModel::Home(i).x, 424}, 78, 424);
        if (!ClassOpen(model, i)) house.color = LockedHouse;
    }

    // Collects the boxes that still have junk lying about. The list must be sorted for the binary
    // search below; a box with several piles appears more than once, which does no harm.
    pendingBoxes_.clear();
    for (const JunkPile& j : s.junk)
        if (j.units > 0) pendingBoxes_.push_back(j.box);
    std::sort(pendingBoxes_.begin(), pendingBoxes_.end());

    for (const Zorvello::Box& b : s.boxes) {
        const bool pending = std::binary_search(pendingBoxes_.begin(), pendingBoxes_.end(), b.id);
        const int kind = Alley::BoxKind(b, pending, t);
        const float d = Alley::BoxDamage(b);
        const Alley::Drop drop = Alley::BoxDrop(b, t, reduced);
        // The can shakes while a box flies out of it.
        if (drop.flying) shakeAt_ = std::max(shakeAt_, b.born);
        const std::size_t material =
            static_cast<std::size_t>(std::clamp(b.type, 0, MaterialCount - 1));
        // The position follows the drop, but the sort is taken from the box alone, so a flying box
        // keeps its depth along the whole path.
        Draw& box = Put(Id(0, b.id), BoxKeys[material][static_cast<std::size_t>(kind)],
                        drop.position, PurroModel::BoxSize(b) * 256 / 176, PurroModel::BoxSort(b));
        // Tilts the boxes by slot so a row looks less rigid: slots 0, 1, 2 give -1, 0 and 1
        // degrees, and slot 3 starts again at -1.
        box.rotation = static_cast<float>(b.slot % 3 - 1);
        box.color = {1 - d, 1 - d, 1 - d, 1};
    }

    // Comes after the boxes because their loop may move shakeAt_ forward, and the can should shake
    // in the same frame. Its depth comes from the sort of 270, not from its place here.
    Put(CanId, CanKeys[static_cast<std::size_t>(Alley::CanFrame(t, shakeAt_, reduced))], {160, 270},
        135.38461f, 270);

    // The ground shows the first 80 piles; more would only bury the alley.
    const std::size_t piles = std::min<std::size_t>(80, s.junk.size());
    for (std::size_t i = 0; i < piles; ++i) {
        const JunkPile& j = s.junk[i];
        // The picture's feet go 8 units below the pile's y, but it sorts only 1 unit further
        // forward: a pile at y 300 covers a cat at 300 and is covered by one at 302.
        Put(Id(1, j.id), JunkKey(j.item), {j.x, j.y + 8}, 28, j.y + 1);
    }

    // Every cat of a class wears the class's outfit: one key a class, not one lookup a cat.
    std::array<const std::string*, CatClasses> catKeys{};
    for (int c = 0; c < CatClasses; ++c)
        catKeys[static_cast<std::size_t>(c)] = &CatKey(c, s.equipped[static_cast<std::size_t>(c)]);
    for (const Helper& h : s.helpers) {
        if (!Alley::CatVisible(h)) continue;
        const std::size_t type = static_cast<std::size_t>(std::clamp(h.type, 0, CatClasses - 1));
        Draw& cat = Put(Id(2, h.id), *catKeys[type], {h.x, h.y}, Alley::DepthSize(h.y), h.y);
        cat.frame = Alley::CatCell(h, t);
        cat.left = Alley::CatFacesLeft(s, h);
        // The load is stacked up and to the right, just in front of its cat.
        const std::size_t loads = std::min<std::size_t>(3, h.cargo.size());
        for (std::size_t i = 0; i < loads; ++i) {
            const Cargo& c = h.cargo[i];
            const std::string& key =
                c.carton
                    ? BoxKeys[static_cast<std::size_t>(std::clamp(c.type, 0, MaterialCount - 1))]
                             [Alley::KindEmpty]
                    : JunkKey(c.item);
            // Loads of one cat share a sort, so the tie-break puts later ones in front. The 0.1
            // keeps them close to their cat: with the cat at y 300 they sort at 300.1, still
            // behind a cat at 301.
            Put(CargoId(h.id, static_cast<int>(i)), key, Alley::CargoPoint(h, static_cast<int>(i)),
                22 * Alley::CargoScale(h), h.y + 0.1f);
        }
    }

    if (model.PanchaOut())
        Put(PanchaId, Sweeps[static_cast<std::size_t>(Alley::Cycle8(t, reduced))],
            {s.panchaX, s.panchaY}, 105, s.panchaY);

    for (const Rival& r : s.rivals) {
        // The row must lie within 0 to 2 and the frame within 0 to 3, the size of RivalKeys. The +
        // 2 below puts a rival in front of a cat or a junk pile at the same y.
        const std::size_t row = static_cast<std::size_t>(Alley::RivalRow(r));
        const std::size_t f = static_cast<std::size_t>(Alley::Cycle8(t, reduced));
        Draw& rival =
            Put(Id(3, r.id), RivalKeys[row][f], {r.x, r.y}, Alley::DepthSize(r.y), r.y + 2);
        rival.left = r.left;
    }

    // Only the pointers are moved; the pool keeps the order of the Put calls. The sort must come
    // before Reconcile, which works from the finished list.
    std::sort(draws_.begin(), draws_.end(),
              [](const Draw* a, const Draw* b) { return BySort(*a, *b); });
    Reconcile();
}

}  // namespace Zorvello
