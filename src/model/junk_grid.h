#pragma once

// The junk piles by id and by where they lie, kept beside the list from tick to tick. A late
// alley has hundreds of piles: every cat with a target looks it up by id every tick, and a strong
// cat looks for the nearest pile every few ticks; the grid lets its search look at the free piles
// in the cells around it instead of every pile. Each answers exactly as the search through the
// whole list does: the first pile in list order with the id; the pile with the smallest Gap, the
// first in list order among equal ones.
//
// The table describes the list while the list's count of changes stands where the table last
// followed it (RecordList::Changes), or moved only by the model's own changes made through the
// table (Remove, Add/Added); the model tells it of every change it makes to what the table keeps
// (SetFree, Took, Grew). Anyone else's change counts as a change of the list and makes the next
// pass build the table afresh. Builds without NDEBUG check at every pass that a kept table is
// what a fresh build would be.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "model/record_list.h"
#include "model/sorted_search.h"
#include "model/state.h"

namespace Zorvello {

class JunkGrid {
public:
    // Fewer piles are searched as fast one by one. From a few dozen the grid pays: an early alley
    // (an hour of play, some 30 piles) ticks about 6 % faster with it, and no alley slower.
    static constexpr std::size_t Worthwhile = 32;

    JunkGrid() = default;
    // A copy describes no list: its pointers would be the original's piles.
    JunkGrid(const JunkGrid&) {}
    JunkGrid& operator=(const JunkGrid&) {
        kept_ = false;
        deferring_ = false;
        leaving_.clear();
        return *this;
    }

    // Makes the table describe the list as it is now: as kept when only the model has changed
    // the list since, through the table; built afresh otherwise, or when the piles have become
    // many enough for the grid. Holes left by removals are closed up here.
    void Follow(RecordList<JunkPile>& junk) {
        Settle(junk);
        bool grow = !placed_ && finite_ && live_ >= Worthwhile;
        if (!Describes(junk) || grow || (holes_ > MaxHoles && !ascending_)) {
            Build(junk);
            return;
        }
        if (holes_ > MaxHoles) Compact();
#ifndef NDEBUG
        JunkGrid fresh;
        fresh.Build(junk);
        if (placed_ && !fresh.placed_ && fresh.finite_) fresh.PlaceAll();
        if (!Matches(fresh)) KeptReferenceChanged("a junk pile");
#endif
    }

    // The table describes the list as it is now.
    bool Describes(const RecordList<JunkPile>& junk) const {
        return kept_ && list_ == &junk && at_ == junk.Changes();
    }
    // And the piles are in the grid: Nearest below may be asked.
    bool Placed(const RecordList<JunkPile>& junk) const { return placed_ && Describes(junk); }

    // The first pile in list order with this id, as the search through the list finds it.
    JunkPile* Find(Id id) {
        // Most cats aiming at something else than a pile aim at a box: the counts tell at once.
        if (idCounts_[Bucket(id)] == 0) return nullptr;
        Entry* e = EntryOf(id, nullptr);
        return e ? e->pile : nullptr;
    }

    // Removes the pile from the list, and from the table when it describes the list. During a
    // pass over the cats (Defer) a pile the table describes leaves the table at once and the list
    // when the pass ends (Settle): a late alley's cats empty several piles a tick, and removing
    // them together moves the rest of the list once rather than once each. Nothing reads the list
    // in between but a search that settles first.
    void Remove(RecordList<JunkPile>& junk, JunkPile* pile) {
        Entry* e = Describes(junk) ? EntryOf(pile->id, pile) : nullptr;
        std::size_t at = e ? Position(*e, junk) : junk.size();
        bool followed = at < junk.size();
        if (followed) {
            Leave(*e);
            units_ -= pile->units;
            --boxCounts_[Bucket(e->box)];
            --idCounts_[Bucket(e->id)];
            e->pile = nullptr;
            --live_;
            ++holes_;
            if (deferring_) {
                leaving_.push_back({at, pile});
                return;  // the list is as it was: the table still describes it
            }
            junk.RemoveAt(at);
        } else {
            Settle(junk);
            junk.Remove(pile);
        }
        Moved(followed, junk);
    }

    // Removals from here on wait for Settle.
    void Defer() { deferring_ = true; }
    // Carries out the removals waiting, and stops deferring them.
    void Settle(RecordList<JunkPile>& junk) {
        deferring_ = false;
        if (leaving_.empty()) return;
        if (Describes(junk)) {
            // At the places they had: the list has not changed since.
            positions_.clear();
            for (const Leaving& l : leaving_) positions_.push_back(l.at);
            std::sort(positions_.begin(), positions_.end());
            junk.RemoveAt(positions_);
            at_ = junk.Changes();
        } else {
            for (const Leaving& l : leaving_) junk.Remove(l.pile);
        }
        leaving_.clear();
    }

    // For a pile the model adds: the list's count of changes before the Add, or none when the
    // table does not describe the list. Added enters the pile once it is filled in.
    std::uint64_t Adding(const RecordList<JunkPile>& junk) const {
        return Describes(junk) ? at_ : NotKept;
    }
    void Added(RecordList<JunkPile>& junk, JunkPile& pile, std::uint64_t before) {
        // Ids are issued in order; one that is not, or a place off the ground, is left to a
        // fresh build.
        bool fits = before != NotKept && before == at_ && ascending_ &&
                    (entries_.empty() || pile.id > entries_.back().id) &&
                    (!placed_ || Finite(pile.x, pile.y));
        if (fits) {
            std::uint32_t order = static_cast<std::uint32_t>(entries_.size());
            entries_.push_back({pile.id, pile.box, &pile, pile.weight, NoCell, 0});
            units_ += pile.units;
            ++boxCounts_[Bucket(pile.box)];
            ++idCounts_[Bucket(pile.id)];
            ++live_;
            finite_ &= Finite(pile.x, pile.y);
            if (placed_ && pile.owner < 0) Enter(entries_.back(), pile.x, pile.y, order);
        }
        Moved(fits, junk);
    }

    // The pile's owner changed: free when it has none.
    void SetFree(const JunkPile* pile, bool free) {
        if (!kept_ || !placed_) return;
        Entry* e = EntryOf(pile->id, pile);
        if (!e) {
            kept_ = false;  // not under its id: the table no longer describes the list
            return;
        }
        if (!free) {
            Leave(*e);
        } else if (e->cell == NoCell) {
            Enter(*e, pile->x, pile->y, static_cast<std::uint32_t>(e - entries_.data()));
        }
    }

    // Units were taken from a pile, or added to one.
    void Took(int units) { units_ -= units; }
    void Grew(int units) { units_ += units; }

    // The units of all piles in the list, while it describes the list.
    long long Units() const { return units_; }

    // The piles from this box, in list order, while it describes the list.
    void OfBox(Id box, std::vector<JunkPile*>& out) const {
        // A box opens once, so this is nearly always none, which the counts tell at once.
        if (boxCounts_[Bucket(box)] == 0) return;
        for (const Entry& e : entries_)
            if (e.pile && e.box == box) out.push_back(e.pile);
    }

    // As Nearest over the list for the free piles of at most `force` in weight; `from` must be
    // finite. Lowers `lightest` to the weight of every free pile it sees that is too heavy, and
    // sees them all when it finds nothing.
    JunkPile* Nearest(Point from, int force, int& lightest) const {
        // Most cats of a late alley are too weak for every free pile: they learn it here, with
        // the lightest, without looking at one.
        int lightestFree = std::numeric_limits<int>::max();
        for (const auto& [weight, count] : freeWeights_)
            lightestFree = std::min(lightestFree, weight);
        if (freeWeights_.empty()) return nullptr;
        if (lightestFree > force) {
            lightest = std::min(lightest, lightestFree);
            return nullptr;
        }
        int pc = Column(from.x), pr = Row(from.y);
        const Spot* best = nullptr;
        // No gap is above infinity nor an order above the largest: the first pile that may be
        // taken wins as it does in the list's search.
        float bestGap = INFINITY;
        float bestSquare = INFINITY;
        float rootless = INFINITY;  // squares above this have a root above bestGap
        std::uint32_t bestOrder = std::numeric_limits<std::uint32_t>::max();
        auto visit = [&](int row, int col) {
            const std::vector<Spot>& cell = cells_[static_cast<std::size_t>(row * Cols + col)];
            // Once a pile is found, a cell whose every point lies farther holds no better one; and
            // lightest no longer matters.
            if (best && CellGap(from, row, col) > bestGap) return;
            for (const Spot& s : cell) {
                if (s.weight > force) {
                    lightest = std::min(lightest, s.weight);
                    continue;
                }
                float dx = s.x - from.x;
                float dy = s.y - from.y;
                float square = dx * dx + dy * dy;
                // The root never decreases: a larger square gives at best an equal gap, which
                // wins only for a pile earlier in the list, and not even that beyond `rootless`.
                if (square > bestSquare && (s.order > bestOrder || square > rootless)) continue;
                float g = std::sqrt(square);
                if (g < bestGap || (g == bestGap && s.order < bestOrder)) {
                    best = &s;
                    bestGap = g;
                    bestSquare = square;
                    rootless = square * (1.0f + 0x1p-20f);
                    bestOrder = s.order;
                }
            }
        };
        // The cells holding free piles of a row from left to right, skipping the empty ones.
        auto visitRow = [&](int row, int left, int right, std::uint32_t skip = 0) {
            std::uint32_t held = (occupied_[static_cast<std::size_t>(row)] & ~skip) >> left;
            held &= (2u << (right - left)) - 1;
            for (; held; held &= held - 1) visit(row, left + std::countr_zero(held));
        };
        // And of a column from top to bottom.
        auto visitColumn = [&](int col, int top, int bottom) {
            std::uint32_t held = columns_[static_cast<std::size_t>(col)] >> top;
            held &= (2u << (bottom - top)) - 1;
            for (; held; held &= held - 1) visit(top + std::countr_zero(held), col);
        };
        // A search nearly always starts among piles (a cat that has just taken one): the cell
        // underfoot gives a gap, and only the cells within it can hold a pile as near. The order
        // of the visits does not matter, as every comparison settles ties by list order.
        visitRow(pr, pc, pc);
        // The answer; the claim looks it up next.
        auto found = [&] {
            hints_[entries_[best->order].id] = best->order;
            return entries_[best->order].pile;
        };
        if (best) {
            // Wider than the rounding of any Gap and of the cells' edges by far.
            float margin = bestGap * 2e-4f + 2e-3f;
            int left = Column(from.x - bestGap - margin), right = Column(from.x + bestGap + margin);
            int top = Row(from.y - bestGap - margin), bottom = Row(from.y + bestGap + margin);
            for (int row = top; row <= bottom; ++row)
                visitRow(row, left, right, row == pr ? 1u << pc : 0u);
            return found();
        }
        int reach = std::max(std::max(pc, Cols - 1 - pc), std::max(pr, Rows - 1 - pr));
        for (int r = 1; r <= reach; ++r) {
            // The ring of cells at distance r: its top and bottom rows, then its sides.
            int left = std::max(0, pc - r), right = std::min(Cols - 1, pc + r);
            if (pr - r >= 0) visitRow(pr - r, left, right);
            if (pr + r < Rows) visitRow(pr + r, left, right);
            int top = std::max(0, pr - r + 1), bottom = std::min(Rows - 1, pr + r - 1);
            if (pc - r >= 0) visitColumn(pc - r, top, bottom);
            if (pc + r < Cols) visitColumn(pc + r, top, bottom);
            if (best && bestGap < Beyond(from, pc, pr, r)) break;
        }
        return best ? found() : nullptr;
    }

private:
    static constexpr std::uint32_t NoCell = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint64_t NotKept = std::numeric_limits<std::uint64_t>::max();
    // Removed piles leave holes in the entries until a pass finds more than this many and closes
    // them up; a removal looks at most this far back for its place in the list.
    static constexpr std::size_t MaxHoles = 64;

    // A pile in list order; a removed one stays as a hole until the holes are closed up.
    struct Entry {
        Id id;
        Id box;
        JunkPile* pile;      // null once removed
        int weight;
        std::uint32_t cell;  // the cell holding it while it is free and placed, else NoCell
        std::uint32_t slot;  // its place in that cell
    };

    // What the searches read of a free pile, kept here so that they read no pile record.
    struct Spot {
        float x;
        float y;
        int weight;
        std::uint32_t order;  // its entry: the entries keep the list's order
    };

    struct IdEntry {
        Id id;
        std::uint32_t order;
    };

    // Builds over the list as it is now, reading each pile once: the records lie scattered over
    // the heap, and reading them is most of the cost. The places are kept only when the piles are
    // many and every position is finite.
    void Build(RecordList<JunkPile>& junk) {
        list_ = &junk;
        at_ = junk.Changes();
        kept_ = true;
        std::size_t n = junk.size();
        live_ = n;
        holes_ = 0;
        units_ = 0;
        entries_.resize(n);
        ascending_ = true;
        finite_ = true;
        // The first id compares greater unless it is the least of all; then the ids are sorted
        // apart, which answers the same.
        Id last = std::numeric_limits<Id>::min();
        boxCounts_.fill(0);
        idCounts_.fill(0);
        for (std::size_t i = 0; i < n; ++i) {
            JunkPile& j = junk.Untracked(i);
            entries_[i] = {j.id, j.box, &j, j.weight, NoCell, 0};
            units_ += j.units;
            ++boxCounts_[Bucket(j.box)];
            ++idCounts_[Bucket(j.id)];
            ascending_ &= j.id > last;
            last = j.id;
            finite_ &= Finite(j.x, j.y);
        }
        // Ids are issued in order, so the entries are nearly always in order of id already; else
        // the ids are sorted apart, ties in list order.
        if (!ascending_) {
            ids_.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                ids_[i] = {entries_[i].id, static_cast<std::uint32_t>(i)};
            std::sort(ids_.begin(), ids_.end(), [](const IdEntry& a, const IdEntry& b) {
                return a.id != b.id ? a.id < b.id : a.order < b.order;
            });
        }
        for (std::vector<Spot>& cell : cells_) cell.clear();
        occupied_.fill(0);
        columns_.fill(0);
        freeWeights_.clear();
        placed_ = false;
        if (n >= Worthwhile && finite_) PlaceAll();
    }

    // Each cell's free piles in list order.
    void PlaceAll() {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const JunkPile& j = *entries_[i].pile;
            if (j.owner < 0) Enter(entries_[i], j.x, j.y, static_cast<std::uint32_t>(i));
        }
        placed_ = true;
    }

    // Closes up the holes: the entries keep their order, and the free piles' spots follow their
    // entries to their new places.
    void Compact() {
        std::size_t k = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].pile) continue;
            Entry& e = entries_[k] = entries_[i];
            if (e.cell != NoCell) cells_[e.cell][e.slot].order = static_cast<std::uint32_t>(k);
            ++k;
        }
        entries_.resize(k);
        holes_ = 0;
    }

    // After a change the model made to the list through the table: whether the table still
    // describes it (its own count of changes moved by that one alone).
    void Moved(bool followed, const RecordList<JunkPile>& junk) {
        if (followed && junk.Changes() == at_ + 1) {
            at_ = junk.Changes();
        } else {
            kept_ = false;
        }
    }

    // A free pile enters its cell; one leaves it when claimed or removed.
    void Enter(Entry& e, float x, float y, std::uint32_t order) {
        std::uint32_t c = Cell(x, y);
        std::vector<Spot>& cell = cells_[c];
        e.cell = c;
        e.slot = static_cast<std::uint32_t>(cell.size());
        cell.push_back({x, y, e.weight, order});
        occupied_[c / Cols] |= 1u << (c % Cols);
        columns_[c % Cols] |= 1u << (c / Cols);
        CountFree(e.weight, 1);
    }
    void Leave(Entry& e) {
        if (e.cell == NoCell) return;
        std::vector<Spot>& cell = cells_[e.cell];
        // The searches compare list order themselves, so the cell's last spot may fill the gap.
        cell[e.slot] = cell.back();
        entries_[cell[e.slot].order].slot = e.slot;
        cell.pop_back();
        if (cell.empty()) {
            occupied_[e.cell / Cols] &= ~(1u << (e.cell % Cols));
            columns_[e.cell % Cols] &= ~(1u << (e.cell / Cols));
        }
        CountFree(e.weight, -1);
        e.cell = NoCell;
    }

    // Piles come in a few weights only.
    void CountFree(int weight, int change) {
        for (auto it = freeWeights_.begin(); it != freeWeights_.end(); ++it) {
            if (it->first != weight) continue;
            it->second += change;
            if (it->second == 0) freeWeights_.erase(it);
            return;
        }
        freeWeights_.push_back({weight, change});
    }

    // The first entry in list order with this id and a pile still in the list, and that pile
    // when one is given; null when there is none.
    Entry* EntryOf(Id id, const JunkPile* pile) {
        auto fits = [&](Entry& e) { return pile ? e.pile == pile : e.pile != nullptr; };
        if (ascending_) {
            // Each id is there once at most, so an entry found under it before is the answer
            // while it still has that id: the cats walking to a pile look it up every tick.
            std::size_t& hint = hints_[id];
            if (hint < entries_.size() && entries_[hint].id == id)
                return fits(entries_[hint]) ? &entries_[hint] : nullptr;
            auto e = FirstNotLess(entries_.begin(), entries_.end(), id,
                                  [](const Entry& x, Id value) { return x.id < value; });
            if (e == entries_.end() || e->id != id || !fits(*e)) return nullptr;
            hint = static_cast<std::size_t>(e - entries_.begin());
            return &*e;
        }
        auto e = FirstNotLess(ids_.begin(), ids_.end(), id,
                              [](const IdEntry& x, Id value) { return x.id < value; });
        for (; e != ids_.end() && e->id == id; ++e)
            if (fits(entries_[e->order])) return &entries_[e->order];
        return nullptr;
    }

    // Where the entry's pile is in the list: its entry's place less the holes before it, so at
    // most MaxHoles back.
    std::size_t Position(const Entry& e, const RecordList<JunkPile>& junk) const {
        std::size_t order = static_cast<std::size_t>(&e - entries_.data());
        for (std::size_t i = std::min(order, junk.size() - 1);; --i) {
            if (&junk[i] == e.pile) return i;
            if (i == 0) break;
        }
        return junk.size();
    }

#ifndef NDEBUG
    // Describes the same piles as a fresh build: the same entries less the holes, the same free
    // piles in each cell in any order, the same units.
    bool Matches(const JunkGrid& fresh) const {
        // A kept grid may go on below the size a fresh build starts one at.
        if (fresh.live_ != live_ || fresh.units_ != units_ || fresh.finite_ != finite_ ||
            fresh.boxCounts_ != boxCounts_ || fresh.idCounts_ != idCounts_ ||
            (fresh.placed_ && !placed_))
            return false;
        if (fresh.placed_ && (fresh.occupied_ != occupied_ || fresh.columns_ != columns_))
            return false;
        std::size_t k = 0;
        for (const Entry& e : entries_) {
            if (!e.pile) continue;
            const Entry& f = fresh.entries_[k++];
            if (f.pile != e.pile || f.id != e.id || f.box != e.box || f.weight != e.weight)
                return false;
        }
        for (std::size_t c = 0; c < Cells; ++c) {
            auto key = [](const std::vector<Entry>& entries, const Spot& s) {
                return std::make_tuple(entries[s.order].pile, s.x, s.y, s.weight);
            };
            std::vector<decltype(key(entries_, Spot{}))> mine, theirs;
            for (const Spot& s : cells_[c]) mine.push_back(key(entries_, s));
            for (const Spot& s : fresh.cells_[c]) theirs.push_back(key(fresh.entries_, s));
            std::sort(mine.begin(), mine.end());
            std::sort(theirs.begin(), theirs.end());
            if (mine != theirs) return false;
        }
        return true;
    }
#endif

    // Cells of the ground where junk lands; a pile off it counts in the nearest edge cell, which
    // keeps every bound below true.
    static constexpr int Cols = 16, Rows = 12;
    static constexpr std::size_t Cells = Cols * Rows;
    static constexpr float Left = 0, Top = 150, CellW = 20, CellH = 20;
    static constexpr float Far = 1e30f;
    static constexpr std::size_t Buckets = 1024;

    static std::size_t Bucket(Id id) {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(id) % Buckets);
    }
    static bool Finite(float x, float y) { return std::fabs(x) < Far && std::fabs(y) < Far; }
    static int Column(float x) {
        float c = (x - Left) * (1.0f / CellW);
        return c >= 0 ? (c < Cols - 1 ? static_cast<int>(c) : Cols - 1) : 0;
    }
    static int Row(float y) {
        float r = (y - Top) * (1.0f / CellH);
        return r >= 0 ? (r < Rows - 1 ? static_cast<int>(r) : Rows - 1) : 0;
    }
    static std::uint32_t Cell(float x, float y) {
        return static_cast<std::uint32_t>(Row(y) * Cols + Column(x));
    }

    // A distance that no pile outside the cells within r of (pc, pr) comes closer than, less a
    // margin for the rounding of the cell edges and of each Gap; infinite when no cell is left.
    float Beyond(Point from, int pc, int pr, int r) const {
        float bound = INFINITY;
        if (pc - r > 0)
            bound = std::min(bound, from.x - (Left + static_cast<float>(pc - r) * CellW));
        if (pc + r < Cols - 1)
            bound = std::min(bound, Left + static_cast<float>(pc + r + 1) * CellW - from.x);
        if (pr - r > 0)
            bound = std::min(bound, from.y - (Top + static_cast<float>(pr - r) * CellH));
        if (pr + r < Rows - 1)
            bound = std::min(bound, Top + static_cast<float>(pr + r + 1) * CellH - from.y);
        if (bound == INFINITY) return bound;
        return bound - (1e-3f + 1e-4f * std::fabs(bound));
    }

    // A distance that no pile in the cell comes closer than, less the same margin; an edge cell
    // reaches out to infinity, as it holds the piles beyond it.
    static float CellGap(Point from, int row, int col) {
        float x0 = col > 0 ? Left + static_cast<float>(col) * CellW : -INFINITY;
        float x1 = col < Cols - 1 ? Left + static_cast<float>(col + 1) * CellW : INFINITY;
        float y0 = row > 0 ? Top + static_cast<float>(row) * CellH : -INFINITY;
        float y1 = row < Rows - 1 ? Top + static_cast<float>(row + 1) * CellH : INFINITY;
        float dx = std::max(0.0f, std::max(x0 - from.x, from.x - x1));
        float dy = std::max(0.0f, std::max(y0 - from.y, from.y - y1));
        float d = std::sqrt(dx * dx + dy * dy);
        return d - (1e-3f + 1e-4f * d);
    }

    // Piles removed from the table that are still in the list, and their places there.
    struct Leaving {
        std::size_t at;
        JunkPile* pile;
    };
    bool deferring_ = false;
    std::vector<Leaving> leaving_;
    std::vector<std::size_t> positions_;

    const RecordList<JunkPile>* list_ = nullptr;
    std::uint64_t at_ = 0;   // the list's count of changes the table describes
    bool kept_ = false;      // built, and not dropped since
    bool placed_ = false;    // the free piles are in the cells
    bool ascending_ = true;  // the entries are in order of id
    bool finite_ = true;     // every pile lies at a finite place
    std::size_t live_ = 0;   // entries that are not holes: the list's size
    std::size_t holes_ = 0;
    long long units_ = 0;
    std::vector<Entry> entries_;  // in list order
    mutable IdHints<256> hints_;  // entries found before
    std::vector<IdEntry> ids_;    // by id, then list position, unless ascending_
    std::array<std::vector<Spot>, Cells> cells_;
    static_assert(Cols <= 31);
    std::array<std::uint32_t, Rows> occupied_{};  // bit c of row r: cell (r, c) holds a spot
    static_assert(Rows <= 31);
    std::array<std::uint32_t, Cols> columns_{};  // bit r of column c: the same
    std::vector<std::pair<int, int>> freeWeights_;  // how many free piles in the cells weigh w
    std::array<std::uint32_t, Buckets> boxCounts_{};  // live piles by their box's bucket
    std::array<std::uint32_t, Buckets> idCounts_{};   // and by their own id's
};

}  // namespace Zorvello
