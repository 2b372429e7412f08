#pragma once

// PurroModel: every rule of the simulation, over one GameState. Declared once here, implemented
// in one source file per concern. It never reads a clock and never throws for a player's action.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalog.h"
#include "model/catchup_report.h"
#include "model/operation.h"
#include "model/state.h"
#include "model/tables.h"

namespace Zorvello {

class PurroModel {
public:
    // Starts a new game when no state is given; either way ends with Validate.
    explicit PurroModel(ContentCatalog catalog, std::optional<GameState> state = std::nullopt);

    GameState S;
    ContentCatalog Catalog;
    // What Validate had to repair in a stored state, one line per field, for the log; empty for
    // every state the game itself writes.
    std::vector<std::string> Repairs;

    // Notifications; each may be unset. They are called synchronously from inside the operation,
    // so a handler must not call back into the model.
    std::function<void(double amount, Point point, bool earn, bool gem)> Currency;
    std::function<void()> Changed;
    std::function<void(std::string_view name, int arg)> Sfx;
    std::function<void(const Box& box, bool player)> Struck;
    // Every call of an operation a player makes through the screens, of Tick and of CatchUp, once
    // it has run, with whether it was accepted. Calls made from inside another operation or a tick
    // are part of it and not reported, so the reports alone replay the game (operations.cpp).
    std::function<void(const Operation& op, bool accepted)> Played;

    // --- records (model.cpp) and the random source ---
    // One step of a 32-bit LCG; the float conversion rounds to nearest, so the 128 states from
    // 0xFFFFFF80 up yield exactly 1.0. Here, so that every caller has it inline.
    float Random() {
        S.rng = S.rng * 1664525u + 1013904223u;
        return static_cast<float>(S.rng) * 0x1p-32f;
    }
    // A box to change: the model's kept tables take the list as changed.
    Box* FindBox(Id id);
    // A pile to change: the model's kept tables take the list as changed.
    JunkPile* FindJunk(Id id);
    static int Units(const std::vector<Cargo>& cargo) {
        int n = 0;
        for (const Cargo& c : cargo) n += c.units;
        return n;
    }

    // --- repair of a stored state (validate.cpp) ---
    // Clamps every value the rules cannot run with (noting each field in Repairs), then renews
    // claims and box placement.
    void Validate();
    // Bounds the rules themselves keep, so that no state they reach from a valid one needs a
    // repair: the clock stops at the last game time (317 years; every tick and catch-up ends
    // there), protection stacks up to a year ahead, a house grows up to its last level (its next
    // price is infinite, as every price becomes far below it) and an opening spills no new pile on
    // a ground of the most piles.
    static constexpr double LastGameTime = 1e10;
    static constexpr double LongestProtection = 365.0 * 86400.0;
    static constexpr int LastHouseLevel = 200;
    static constexpr std::size_t MostJunkPiles = 8000;  // a busy alley has a few hundred

    // --- geometry (geometry.cpp) ---
    static int BoxResistance(int material, int size);
    static float BoxSize(const Box& b);
    static void Place(Box& b);
    static Point BoxGround(const Box& b);
    static float BoxSort(const Box& b);
    Box* BoxAt(Point p, float aspect, float slack);
    static constexpr Point Counter{160, 150};
    static constexpr Point Shop{160, 134};
    static Point Home(int type) { return {60.0f * static_cast<float>(type) + 40.0f, 430.0f}; }
    static float Gap(Point from, float x, float y) {
        float dx = x - from.x;
        float dy = y - from.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // The walking step of cats and Pancha: from p toward q by at most d, landing exactly on q when
    // it is within reach.
    static Point MoveTowards(Point p, Point q, float d) {
        float dist;
        return MoveTowards(p, q, d, dist);
    }
    // The same, telling also how far q was: 0 when p is q.
    static Point MoveTowards(Point p, Point q, float d, float& dist) {
        dist = 0;
        if (p == q) return q;
        float dx = q.x - p.x;
        float dy = q.y - p.y;
        dist = std::sqrt(dx * dx + dy * dy);
        if (d >= 0 && dist <= d) return q;
        return {p.x + dx / dist * d, p.y + dy / dist * d};
    }

    // --- box dispenser (dispenser.cpp) ---
    bool CanDispense() const;
    std::array<int, MaterialCount> BoxChances() const;
    int ChooseBox();
    bool Dispense(int forceType);
    bool DispenseFromCan();
    float Interval() const;

    // --- economy (economy.cpp) ---
    static constexpr double CatGrowth = 1.5;
    static constexpr double ExpandGrowth = 3;
    static constexpr double UpgradeGrowth = 2.3;
    static constexpr double MarketGoal = 1000000;
    static constexpr double GoalGrowth = 100;
    static constexpr std::array<double, CatClasses> CatPrices{50, 2000, 30000, 500000, 8000000};
    static constexpr std::array<double, UpgradeTracks> UpgradePrices{16,   18,   30,    24,    45,
                                                                     2000, 8000, 30000, 120000};
    static constexpr std::array<int, UpgradeTracks> UpgradeMarket{0, 0, 0, 0, 0, 1, 2, 3, 4};
    static constexpr std::array<int, UpgradeTracks> UpgradeCap{0, 0, 0, 0, 25, 0, 20, 0, 25};

    // Prices take a class 0..4 or a track 0..8.
    double CatCost(int type) const;
    double ExpandCost(int type) const;
    double UpgradeCost(int track) const;
    int Population(int type) const;
    int Slots(int type) const;
    bool UpgradeOpen(int track) const;
    bool UpgradeMaxed(int track) const;
    double Target() const;
    double MarketMultiplier() const;
    // The multiplier of the market at `market`: ×4 a market, up to the cap.
    static double MultiplierAt(int market);
    double SaleMultiplier() const;
    float BoostScale() const;
    // A material's value upgrade adds this to its MaterialBonus a level.
    static constexpr double MaterialValueStep = 0.25;
    double MaterialBonus(int type) const;
    // Each material doubles a unit's coins against cardboard: 2^type.
    static double MaterialFactor(int type) { return std::ldexp(1.0, type); }
    bool Pay(double amount, Point target);
    void Earn(double amount, Point origin);
    Helper& AddHelper(int type);
    bool Recruit(int type);
    bool Expand(int type);
    bool Upgrade(int track);

    // --- work cycle (work.cpp) ---
    float Speed() const;
    // One walking step; true once the cat stands within 0.1 of `to`.
    bool Move(Helper& h, Point to, float dt);
    // One blow on a box by the cat `actor`, or by the player when `actor` < 0; true if it counted.
    bool Hit(Id id, float power, Id actor);
    void ReleaseTarget(Id id);
    // One step of a cat; Tick calls it for every cat in list order.
    void Work(Helper& h, float dt);

    // --- junk reveal, delivery and sales (sales.cpp) ---
    int Bag() const { return S.upgrades[2] + 1; }
    // Null only when the catalog holds no junk item of any rarity.
    const JunkDef* Pick(int type);
    void Reveal(Box& b);
    void Deliver(Helper& h);
    bool SellJunk(Id id, int count);
    bool SellCarton(Id id);

    // --- simulation tick (tick.cpp) ---
    void Tick(float dt);

    // --- materials, sizes, markets and outfits (markets.cpp) ---
    static constexpr std::array<double, MaterialCount> MaterialPrices{0,    60,    600,
                                                                      6000, 60000, 600000};
    static constexpr double MaterialGrowth = 2.3;
    static constexpr std::array<double, SizeCount> SizePrices{0, 18, 60, 180, 540};

    bool UnlockMaterial(int type);
    bool UpgradeMaterialValue(int type);
    double MaterialUpgradeCost(int type) const;
    bool UnlockSize(int index);
    // The size the can drops from now on; only an unlocked one.
    bool SelectSize(int index);
    bool ChangeMarket();
    bool BuyOutfit(const std::string& id, int type);
    // Back to the class's own look; false when it wears nothing.
    bool TakeOffOutfit(int type);

    // --- rivals (rivals.cpp) ---
    // Lane n lies at y = 175 + 34 n; odd lanes enter from the right.
    bool StartRival();
    void MoveRivals(float dt);
    // One step toward the rival's point (tx, ty); true once it stands within 0.1 of it.
    bool MoveRival(Rival& r, float dt, float speed);
    int AttackChance(const Rival& r) const;
    // Either may be null (a cat or rival that is gone); false then.
    bool Attack(Rival* r, Helper* h);
    // One tap on a rival; true when it counted.
    bool Repel(Id id);
    int ActiveRivals() const;
    // 1 while the shopkeeper smiles after a sale, else 2 while the shop is dirty, else 0.
    int ShopMood() const;

    // --- protection and Pancha (protection.cpp) ---
    static constexpr int TruceGems = 20;
    static constexpr int GuardGems = 30;
    static constexpr float ProtectionHour = 3600;
    static constexpr float ProtectionVideo = 900;
    static constexpr float ProtectionWheel = 1800;

    void AddTruce(float seconds);
    void AddGuard(float seconds);
    bool BuyTruce();
    bool BuyGuard();
    static constexpr double VideoBoostSeconds = 30;
    // What a watched video grants: a VideoGrant (the wheel's video spin is Spin(true)).
    bool GrantVideo(int grant);
    // Starts or lengthens a sweep; never shortens one.
    void TriggerPancha(float seconds);
    bool Pancha() const;
    bool Guard() const;
    bool PanchaOut() const;

    // --- daily wheel (wheel.cpp) ---
    static constexpr double WheelCooldown = 86400;
    // The prizes, in the order of WheelRewards.
    enum WheelPrize {
        WheelSpeed,
        WheelSales,
        WheelBurst,
        WheelTruce,
        WheelGuard,
        WheelOutfit,
        WheelSupply,
        WheelSweep
    };
    static constexpr float BurstSeconds = 5;
    static constexpr float WheelBoostSeconds = 600;  // the speed, fish and supply prizes
    static constexpr float SweepSeconds = 120;
    static constexpr std::array<std::string_view, 8> WheelRewards{
        "Wild paws ×1.5 · 10 min", "Fish frenzy ×2 · 10 min", "Box burst ×3 · 5 s",
        "No rivals · 30 min",      "Pancha guard · 30 min",   "New outfit",
        "Box storm ×2 · 10 min",   "Pancha sweeps · 2 min"};

    bool WheelReady() const;
    // `rewarded` is the extra spin a video grants; it ignores the daily wait.
    bool Spin(bool rewarded);
    // Grants the pending reward once its time has come; Tick calls it every tick.
    void ClaimWheel();

    // --- settings (model.cpp) ---
    // A Setting switched on or off.
    bool SetSetting(int setting, bool on);

    // What the screens ask of the model is in model/queries.h: a question added there rebuilds
    // only the sources that ask it, not every source that includes this header.

    // --- offline catch-up (catchup.cpp) ---
    static constexpr double CatchUpBusy = 900;
    // An absence counts up to this long; the rest of it is not played.
    static constexpr double LongestAbsence = 30 * 86400.0;
    void CatchUp(double elapsed);
    void CatchUpQuiet(double elapsed);
    // What the last catch-up did; each catch-up starts it afresh.
    CatchUpReport LastCatchUp;
    // Every cat hides from the rivals: nothing gets done until they leave or are chased off.
    bool AllHiding() const;
    bool Settled() const;
    double NextEvent(double end) const;
    void Skip(double span);

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    // The rules of the reported operations above; the public ones report each call (operations.cpp).
    template <class Rule>
    bool Report(const Operation& op, Rule&& rule);
    int reporting_ = 0;
    bool DoDispenseFromCan();
    bool DoHit(Id id, float power, Id actor);
    bool DoSellJunk(Id id, int count);
    bool DoSellCarton(Id id);
    bool DoRepel(Id id);
    bool DoRecruit(int type);
    bool DoExpand(int type);
    bool DoUpgrade(int track);
    bool DoUnlockMaterial(int type);
    bool DoUnlockSize(int index);
    bool DoSelectSize(int index);
    bool DoUpgradeMaterialValue(int type);
    bool DoChangeMarket();
    bool DoBuyTruce();
    bool DoBuyGuard();
    bool DoSpin(bool rewarded);
    bool DoBuyOutfit(const std::string& id, int type);
    bool DoTakeOffOutfit(int type);
    bool DoGrantVideo(int grant);
    bool DoSetSetting(int setting, bool on);
    void DoTick(float dt);
    void DoCatchUp(double elapsed);
    CatchUpReport* tally_ = nullptr;  // the report being filled while a catch-up runs
    // No operation from outside the model runs during a catch-up, so the catalog stays as it is
    // and only its openings change the album: what one opening has checked holds for the next.
    bool catchingUp_ = false;
    bool openingsChecked_ = false;  // an opening of this catch-up has checked them
    bool AnyOpenBox() const;
    // Returns how many cats hide: the first of the list, the rest are out.
    std::size_t TickFear();
    void TickMess();
    void TickPancha(float dt);
    bool PayProtection(int gems);
    void RaiseSfx(std::string_view name, int arg) {
        if (Sfx) Sfx(name, arg);
    }

    void CollectAnchors();
    void CollectDistinctAnchors();

    // Sends an active rival off the alley by the nearer side and frees the cat it was after.
    void Flee(Rival& r);
    void Loiter(Rival& r, float dt);

    void TickBoxes(float dt);
    void KeepBoxes();
    void NoteWaiting(Box& b);  // after a hit, which may have started its pause
    void RemoveBox(Box* b);
    // After its step: a cat whose next step, with nothing changed, goes home where it is, unless
    // it searches. Its pauses are +0 then (Work takes them up to 0 from below), so they stay so.
    bool Parked(const Helper& h) const {
        return AtRest(h) && h.phase != PhaseDelivering && h.target < 0 && h.cargo.empty();
    }
    // After its step: a hiding cat whose next step, while it still hides, leaves it as it is
    // (home where it is): hiding, it neither delivers nor claims.
    bool HidingAtRest(const Helper& h) const { return h.hidden && AtRest(h); }
    // At home, not fighting, with nothing running down.
    bool AtRest(const Helper& h) const {
        Point home = Home(h.type);
        return !(h.fightUntil > S.time) && h.wait == 0.0f && h.birthCooldown == 0.0f &&
               h.x == home.x && h.y == home.y;
    }
    // The start of a cat's step: its pauses run down. False when that is the whole step (it
    // fights, or waits out a pause and does not hide).
    bool Pause(Helper& h, float dt) {
        h.birthCooldown = std::max(0.0f, h.birthCooldown - dt);
        h.wait = std::max(0.0f, h.wait - dt);
        if (h.fightUntil > S.time) return false;
        return h.hidden || !(h.wait > 0.0f);
    }
    // The rest of the step, after Pause.
    void Act(Helper& h, float dt);
    // An empty-handed cat of this force finds nothing, as far as this pass knows.
    bool FindsNothing(int force) const;
    void ForgetNothing();
    // FindBox for the model's own changes, which change no box's id.
    Box* BoxById(Id id);
    void WorkAll(std::size_t cats, std::size_t hiding, float dt);
    // FindJunk for the model's own changes, which it tells the kept piles of.
    JunkPile* PileById(Id id);
    void LookForWork(Helper& h, float dt);
    // Most cats of a late alley have nothing to do and stand at home, where a step leaves them
    // as they are: the step lands on the point, and a home is never at 0, so a place equal to it
    // is the same bits. Here, so that the pass over the cats has it inline.
    void GoHome(Helper& h, float dt) {
        Point home = Home(h.type);
        if (h.x == home.x && h.y == home.y) return;
        Move(h, home, dt);
    }
    void TakeJunk(Helper& h, JunkPile& pile, float dt);
    void WorkOnBox(Helper& h, Box& box, float dt);

    void KeepCatalogKnown();
    void NoteInAlbum(std::size_t k, const std::string& id, int material);
    void SortByRarity();
    const JunkDef* PickSorted(int type);
    // What the model keeps between its steps only to run them faster (model/kept.h, which only
    // the model's own sources include, so a cache added there rebuilds nothing else). It lives
    // inside the model and is copied and moved with it, as members would be.
    struct OpenPile;
    struct NothingToClaim;
    struct ChangesSeen;
    struct ClassCounts;
    struct FearLeft;
    struct BoxMess;
    struct KeptBoxes;
    struct ParkedCats;
    struct Kept;
    class Caches {
    public:
        Caches();
        Caches(const Caches& other);
        Caches(Caches&& other) noexcept;
        Caches& operator=(const Caches& other);
        Caches& operator=(Caches&& other) noexcept;
        ~Caches();
        Kept* operator->() const { return kept_; }

        // Room for a Kept, checked where it is built (model.cpp).
        static constexpr std::size_t Room = 24 * 1024;

    private:
        Kept* kept_;  // the one built into storage_
        alignas(64) unsigned char storage_[Room];
    };
    Caches kept_;
};

}  // namespace Zorvello
